/*
 * Collects qualifiers into the staging table from two sources: entries of swimmers and teams
 * picked by number, and results that reach a standard time. Both end in the same row form, with
 * one-digit codes and a class of two places, so that later grouping can treat them alike. Each
 * standard is judged on the goals of its own event and, where the options allow, on the splits of
 * a second one. The count and the failure mark run through the whole collection and are not reset
 * between steps.
 */
#include "records/qualifier_run.h"

#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/time_text.h"
#include "common/vocabulary.h"
#include "platform/dao/database.h"
#include "records/record_rules.h"

namespace records {

namespace {

// Both forms are five characters wide for numbers that fit: swimmer 12 is "   12" and team 12 is
// "T  12". The T is what tells them apart in the staging table.
QString swimmerNumber(int number) { return QString::number(number).rightJustified(5); }
QString teamNumber(int number) { return QStringLiteral("T") + QString::number(number).rightJustified(4); }
QString lastDigit(int code) { return QString::number(code).right(1); }

} // namespace

void recreateStagingTable(dao::Database& temp)
{
    temp.execute(QStringLiteral("DROP TABLE IF EXISTS ＫＤＷＳＹＳ出"));
    temp.execute(QStringLiteral("CREATE TABLE ＫＤＷＳＹＳ出 (選手番号 TEXT COLLATE JETTEXT, 種目 TEXT COLLATE JETTEXT, "
                                "距離 TEXT COLLATE JETTEXT, クラス TEXT COLLATE JETTEXT, タイム TEXT COLLATE JETTEXT, "
                                "性別 TEXT COLLATE JETTEXT)"));
    // The index is not unique, so one number may be staged several times for the same event; the
    // printed list reduces such rows to the best time.
    temp.execute(QStringLiteral("CREATE INDEX メインキー ON ＫＤＷＳＹＳ出 (選手番号, 種目, 距離, クラス, タイム, 性別)"));
}

std::vector<Standard> readStandards(dao::Database& meet, bool classDivision)
{
    const QString where = classDivision ? QStringLiteral("記録区分番号 >= 101") : QStringLiteral("記録区分番号 = 100");
    dao::Recordset rs = meet.openRecordset(QStringLiteral("SELECT * FROM 新記録 WHERE ") + where, dao::RecordsetType::Snapshot);
    std::vector<Standard> standards;
    for (; !rs.eof(); rs.moveNext()) {
        standards.push_back(standardOf(rs.field(QStringLiteral("記録区分番号")).toInt(), rs.field(QStringLiteral("性別")).toInt(),
                                       rs.field(QStringLiteral("種目")).toString(), rs.field(QStringLiteral("距離")).toString(),
                                       rs.field(QStringLiteral("記録")).toString(), classDivision));
    }
    return standards;
}

// Both databases are kept as references and must outlive the run; the options and the title are
// copied.
QualifierRun::QualifierRun(dao::Database& meet, dao::Database& temp, bool classDivision, const JudgeOptions& options,
                           const QString& title)
    : meet_(meet), temp_(temp), classDivision_(classDivision), options_(options), title_(title)
{
}

void QualifierRun::counted(int delta)
{
    count_ += delta;
    if (showCount)
        showCount(count_);
}

void QualifierRun::write(const Row& row)
{
    temp_.execute(QStringLiteral("INSERT INTO ＫＤＷＳＹＳ出 (選手番号, 種目, 距離, クラス, タイム, 性別) VALUES (?, ?, ?, ?, ?, ?)"),
                  {row.number, row.stroke, row.distance, row.cls, row.time, row.sex});
}

QualifierRun::Row QualifierRun::entryRow(const QString& number, const dao::Recordset& entry) const
{
    const QVariant entryTime = entry.field(QStringLiteral("エントリータイム"));
    // An entry without a time is staged as 99:99.99, so the time column of an entry row is not
    // left blank.
    const QString time = FNC_FieldConv(entryTime, kFieldIsBlank, 0).toBool()
                             ? QStringLiteral("99:99.99")
                             : FNC_TimeTextConv(10, entryTime.toString()).left(8);
    const QVariant cls = entry.field(QStringLiteral("クラス番号"));
    // The class takes the form standardOf gives it: class 3 becomes " 3", as category 103 does
    // there. Entry rows and judged rows of one event therefore carry equal codes.
    return {number,
            lastDigit(FNC_TextCode(2, entry.field(QStringLiteral("種目")).toString())),
            lastDigit(FNC_TextCode(4, entry.field(QStringLiteral("距離")).toString())),
            classDivision_ ? QString::number(FNC_FieldConv(cls, kFieldInteger, 0).toInt()).rightJustified(2)
                           : QStringLiteral(" 1"),
            time,
            lastDigit(FNC_FieldConv(entry.field(QStringLiteral("性別")), kFieldInteger, 0).toInt())};
}

int QualifierRun::addSpecialSlots(const std::vector<int>& numbers, const std::function<void(int)>& addOne)
{
    DbProcedure proc(title_);
    proc.setDataLine(dberr::dataLine(QStringLiteral("エントリーデータ")));
    const bool ran = proc.run([&] {
        for (const int number : numbers) {
            // A number is counted once before its rows are written, so a swimmer with five entries
            // adds 1 here, while judged results add 1 per row.
            counted(1);
            if (showNumber)
                showNumber(number);
            addOne(number);
        }
    });
    // The mark is only ever set: a later step that succeeds does not clear an earlier error.
    failed_ = failed_ || !ran;
    return !ran ? -999 : numbers.empty() ? -1 : 0;
}

int QualifierRun::addSpecialSwimmers(const std::vector<int>& numbers)
{
    return addSpecialSlots(numbers, [this](int number) {
        dao::Recordset rs = meet_.openRecordset(QStringLiteral("SELECT * FROM エントリー WHERE 選手番号 = ?"),
                                                dao::RecordsetType::Snapshot, 0, {number});
        // A swimmer without entries is still staged, with the number alone and the other columns
        // null.
        if (rs.eof())
            write({swimmerNumber(number), {}, {}, {}, {}, {}});
        for (int taken = 0; !rs.eof() && taken < 10; rs.moveNext(), ++taken)
            write(entryRow(swimmerNumber(number), rs));
    });
}

int QualifierRun::addSpecialTeams(const std::vector<int>& numbers)
{
    return addSpecialSlots(numbers, [this](int number) {
        dao::Recordset rs = meet_.openRecordset(QStringLiteral("SELECT * FROM チームマスター WHERE チーム番号 = ?"),
                                                dao::RecordsetType::Snapshot, 0, {number});
        if (rs.eof())
            counted(-1); // a team that no longer exists is not counted
        else
            write(entryRow(teamNumber(number), rs));
    });
}

void QualifierRun::judge(const Standard& standard)
{
    if (standard.time.trimmed().isEmpty())
        return;
    DbProcedure proc(title_);
    proc.setDataLine(dberr::dataLine(QStringLiteral("記録データ")));
    const bool ran = proc.run([&] {
        judgePass(standard, standard.key(), false, standard.time);
        // The second pass gets the standard itself along with the other key, because its rows are
        // staged under the standard's codes. An 800 m split taken from a 1500 m race becomes an
        // 800 m row.
        if (const QString second = secondKey(standard, options_); !second.isEmpty())
            judgePass(standard, second, true, standard.time);
    });
    failed_ = failed_ || !ran;
}

void QualifierRun::judgePass(const Standard& standard, const QString& key, bool splitPass, const QString& standardTime)
{
    // The key is read by position: sex at 0, distance at 1, stroke at 2, class at 3 and 4. In "156
    // 1" the stroke is 6.
    const int eventStroke = key.mid(2, 1).toInt();
    QString sql = QStringLiteral(
        "SELECT 記録マスター.事由入力ステータス, 記録マスター.ゴール, 記録マスター.中間記録, 記録マスター.選手番号, "
        "記録マスター.第1泳者, 記録マスター.第2泳者, 記録マスター.第3泳者, 記録マスター.第4泳者, 記録マスター.失格泳者 "
        "FROM プログラム JOIN 記録マスター ON 記録マスター.競技番号 = プログラム.競技番号 "
        "WHERE プログラム.種目 = ? AND プログラム.距離 = ? AND プログラム.性別 = ?");
    // Stroke codes start at 1 but strokeText takes positions from 0, hence the minus one.
    QVariantList params{strokeText(eventStroke - 1), FNC_CodeText(4, short(key.mid(1, 1).toInt())),
                        key.left(1).toInt()};
    // Without class division the key's " 1" is only a filler, so results of every class are read.
    if (classDivision_) {
        sql += QStringLiteral(" AND 記録マスター.クラス番号 = ?");
        params.append(key.mid(3, 2).trimmed().toInt());
    }
    dao::Recordset rs = meet_.openRecordset(sql + QStringLiteral(" ORDER BY 記録マスター.選手番号"),
                                            dao::RecordsetType::Snapshot, 0, params);
    const auto intOf = [&rs](const char* field) { return FNC_FieldConv(rs.field(QString::fromUtf8(field)), kFieldInteger, 0).toInt(); };
    for (; !rs.eof(); rs.moveNext()) {
        const int number = intOf("選手番号");
        if (number < 1)
            continue;
        const QVariant time = rs.field(splitPass ? QStringLiteral("中間記録") : QStringLiteral("ゴール"));
        // A missing time is passed on as nine blanks, so the judgement receives text in either
        // case.
        const Seat seat{intOf("事由入力ステータス"), intOf("失格泳者"),
                        time.isNull() || time.toString().isEmpty() ? QString(9, QLatin1Char(' ')) : time.toString()};
        if (!reachesStandard(seat, eventStroke, splitPass, standardTime, options_))
            continue;
        if (showNumber)
            showNumber(number);
        const QString stored = stagedTime(seat.time);
        const auto rowFor = [&](const QString& who) {
            write({who, standard.stroke, standard.distance, standard.cls, stored, standard.sex});
            counted(1);
        };
        if (eventStroke < 6) {
            rowFor(swimmerNumber(number));
            continue;
        }
        // In a relay the number is the team's. On the goal the team and each named swimmer get a
        // row, so a full relay adds five to the count.
        if (!splitPass)
            rowFor(teamNumber(number));
        for (const char* leg : {"第1泳者", "第2泳者", "第3泳者", "第4泳者"}) {
            if (intOf(leg) > 0)
                rowFor(swimmerNumber(intOf(leg)));
            // The split belongs to the first swimmer, so the loop ends after one leg even when
            // that leg names nobody.
            if (splitPass)
                break;
        }
    }
}

void QualifierRun::collect(const std::vector<int>& swimmers, const std::vector<int>& teams,
                           const std::vector<Standard>& standards)
{
    // An empty selection returns -1 and does not stop the run; only -999 does. An error while
    // judging one standard sets the failure mark, but the next standards are still judged.
    if (addSpecialSwimmers(swimmers) == -999 || addSpecialTeams(teams) == -999)
        return;
    for (const Standard& standard : standards)
        judge(standard);
}

} // namespace records
