/*
 * Turns the staged qualifiers into the rows of a printed list and sets the heading values of its
 * report. The fill reads the staging rows in category order, numbers each run of equal codes as a
 * group and completes every row from the team or swimmer register, chosen by a leading T in the
 * number. A group is recognised only by comparing a row with the one before it, so the numbering
 * depends on the sort order of the query.
 */
#include "records/qualifier_list.h"

#include "common/conversion.h"
#include "common/settings_getters.h"
#include "common/time_text.h"
#include "common/vocabulary.h"
#include "platform/dao/database.h"
#include "platform/report/report_control.h"

#include <QTime>

namespace records {

namespace {

QString fixed(const QVariant& value, int n) { return FNC_FieldConv(value, kFieldFixedText, n).toString(); }

QString listTime(const QVariant& best)
{
    return FNC_TimeTextConv(7, FNC_TimeTextConv(3, fixed(best, 9)));
}

} // namespace

int fillQualifierList(dao::Database& temp, dao::Database& print, dao::Database& meet,
                      const std::function<void(int value, int maximum)>& progress)
{
    print.execute(QStringLiteral("DELETE FROM 標準突破者印刷"));
    // One row comes back per number and category, with the smallest time text: a swimmer staged at
    // 1:02.50 and 1:01.90 for one event is listed once, at 1:01.90. The category columns lead the
    // order so that equal codes stand together.
    dao::Recordset rs = temp.openRecordset(
        QStringLiteral("SELECT 選手番号, 性別, 種目, 距離, クラス, Min(タイム) AS 突破タイム FROM ＫＤＷＳＹＳ出"
                       " GROUP BY 選手番号, 性別, 種目, 距離, クラス"
                       " ORDER BY 性別, 種目, 距離, クラス, Min(タイム), 選手番号 DESC"),
        dao::RecordsetType::Snapshot);
    dao::Recordset swimmers = meet.openRecordset(QStringLiteral("選手マスター"), dao::RecordsetType::Dynaset);
    dao::Recordset teams = meet.openRecordset(QStringLiteral("チームマスター"), dao::RecordsetType::Dynaset);
    dao::Recordset settings = meet.openRecordset(QStringLiteral("大会設定"), dao::RecordsetType::Table);
    const int count = rs.recordCount();
    // Moving to the first row fails on an empty staging table (no current record), so a list
    // with nothing in it is reported as not printed rather than printed blank.
    rs.moveFirst();
    // Holds the sex, stroke, distance and class last compared. It starts empty, so leading rows
    // whose four codes are all empty stay in group 0 and get no category texts.
    std::array<QString, 4> previous;
    int group = 0, lines = 0, value = 0;
    for (; !rs.eof(); rs.moveNext()) {
        if (progress)
            progress(++value, count + 10);
        const QString number = fixed(rs.field(0), 5);
        // A blank number is passed over before the comparison, so it cannot open a group and use
        // up its category texts.
        if (number.trimmed().isEmpty())
            continue;
        bool changed = false;
        // The loop has no early exit: afterwards `previous` holds all four codes of the current
        // row, and the texts and the relay test below read them from there.
        for (size_t i = 0; i < previous.size(); ++i) {
            const QString part = FNC_FieldConv(rs.field(int(i) + 1), kFieldValueOrEmpty, 0).toString();
            if (part != previous[i]) {
                previous[i] = part;
                changed = true;
            }
        }
        group += changed ? 1 : 0;
        QVariantList row(13);
        row[0] = group;
        // Only the first line of a group carries the category texts; the following lines repeat
        // just the group number.
        if (changed) {
            row[1] = FNC_CodeText(3, FNC_StrToInt(previous[0]));
            row[2] = FNC_CodeText(2, FNC_StrToInt(previous[1]));
            row[3] = FNC_CodeText(4, FNC_StrToInt(previous[2]));
            row[5] = クラス名取得(FNC_StrToInt(previous[3]));
        }
        const QString time = listTime(rs.field(5));
        if (number.startsWith(QLatin1Char('T'))) {
            const int team = FNC_StrToInt(number.right(4));
            teams.findFirst(QStringLiteral("チーム番号 = ") + QString::number(team));
            // When the register has no such team, the line is still inserted and counted, with its
            // group but without number, name and time.
            if (!teams.noMatch()) {
                row[8] = team;
                row[9] = fixed(teams.field(QStringLiteral("チーム名")), 30);
                row[11] = fixed(teams.field(QStringLiteral("学校")), 4);
                row[12] = time;
            }
        } else {
            const int swimmer = FNC_StrToInt(number);
            swimmers.findFirst(QStringLiteral("選手番号 = ") + QString::number(swimmer));
            if (!swimmers.noMatch()) {
                QString school;
                const QVariant schoolField = swimmers.field(QStringLiteral("学校"));
                if (!FNC_FieldConv(schoolField, kFieldIsBlank, 0).toBool()) {
                    school = fixed(schoolField, 2) + QLatin1Char(' ');
                    const QVariant year = swimmers.field(QStringLiteral("学年"));
                    if (FNC_FieldConv(year, kFieldInteger, 0).toInt() != 0)
                        school += fixed(year, 1);
                }
                row[8] = swimmer;
                row[9] = fixed(swimmers.field(QStringLiteral("氏名")), 30).trimmed();
                row[10] = FNC_SenshuShozokuGet(settings, swimmers);
                row[11] = school;
                // Strokes 6 and 7 are the relays. The goal staged for a relay swimmer is the
                // team's time, so the swimmer's line shows 99:99.99 instead.
                row[12] = FNC_StrToInt(previous[1]) < 6 ? time : QStringLiteral("99:99.99");
            }
        }
        print.execute(QStringLiteral("INSERT INTO 標準突破者印刷 (フィールド1, フィールド2, フィールド3, フィールド4, フィールド5,"
                                     " フィールド6, フィールド7, フィールド8, フィールド9, フィールド10, フィールド11, フィールド12,"
                                     " フィールド13) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      row);
        ++lines;
    }
    return lines;
}

void setQualifierFormulas(report::ReportControl& control, bool tenths, dao::Database& meet)
{
    dao::Recordset settings = meet.openRecordset(QStringLiteral("大会設定"), dao::RecordsetType::Table);
    // The end check comes first because without a settings row there is no field to read; the flag
    // guards the heading loop below in the same way.
    const bool printed = !settings.eof() && FNC_FieldConv(settings.field(QStringLiteral("大会名印刷")), kFieldInteger, 0).toInt() == 1;
    const auto quoted = [](const QString& name, const QString& value) {
        return name + QStringLiteral("=\"") + value + QLatin1Char('"');
    };
    control.setFormulas(0, quoted(QStringLiteral("Time"), QTime::currentTime().toString(QStringLiteral("HH:mm"))));
    control.setFormulas(1, quoted(QStringLiteral("印刷対象"), tenths ? QStringLiteral("判定対象 　1/10秒まで")
                                                                      : QStringLiteral("判定対象　1/100秒まで")));
    const std::array<const char*, 3> names{"大会名1", "大会名2", "開催地"};
    for (int i = 0; i < 3; ++i) {
        const QString value = printed ? fixed(settings.field(QString::fromUtf8(names[size_t(i)])), 50) : QStringLiteral(" ");
        control.setFormulas(2 + i, quoted(QStringLiteral("Header") + QString::number(i + 1), value));
    }
}

} // namespace records
