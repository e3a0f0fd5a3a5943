/*
 * Builds the event list lines and turns one event's results into numbered work table columns.
 * eventRows drives the second part: it classifies the event, queries the marked results, drops
 * those that do not count for this kind of event and hands each of the rest to putPlain or
 * putIntermediate. Those two fill separate column ranges, 7 to 14 and 15 to 26, while columns 1 to
 * 6 carry the event itself. listLine and lineEvent belong together, since the number written by
 * one is read back by the other.
 */
#include "print/meet_record_rows.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "common/time_text.h"
#include "common/vocabulary.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/report/report_control.h"
#include "reports/work_table.h"

#include <QTime>

#include <array>

namespace print::meetrecords {

using reports::MapRow;
using reports::SourceRow;
using reports::WorkRow;

namespace {

// Three blank marks of 10 bytes each. The query in eventRows compares both mark columns with it to
// leave out results whose marks were stored as spaces.
const QString kNoMarks(30, u' ');

struct EventKind {
    bool relay = false;
    bool intermediate = false; // relays and the 1500 m freestyle print their split
    bool heatAndLane = false;  // heats and timed finals print heat/lane as the seat
};

// The texts are trimmed first because they are compared as a whole. A 自由形 event over 1500m in
// タイム決勝 gets intermediate and heatAndLane but not relay; the same event in any round other than 予選
// or タイム決勝 prints the lane alone.
EventKind eventKind(const SourceRow& programme)
{
    const QString stroke = programme.text(QStringLiteral("種目")).trimmed();
    const QString round = programme.text(QStringLiteral("予決")).trimmed();
    EventKind kind;
    kind.relay = stroke == QStringLiteral("リレー") || stroke == QStringLiteral("メドレーリレー");
    kind.intermediate = kind.relay
                     || (stroke == QStringLiteral("自由形")
                         && programme.text(QStringLiteral("距離")).trimmed() == QStringLiteral("1500m"));
    kind.heatAndLane = round == QStringLiteral("予選") || round == QStringLiteral("タイム決勝");
    return kind;
}

QString timeText(const SourceRow& result, const QString& column)
{
    return FNC_TimeTextConv(3, FNC_TimeTextConv(7, result.fixed(column, 9)));
}

bool blank(const SourceRow& row, const QString& column) { return row.text(column).trimmed().isEmpty(); }

// The three 10-byte marks of a mark column into columns first..first+2.
void putMarks(WorkRow& row, int first, const SourceRow& result, const QString& column)
{
    const QString marks = result.fixed(column, 30);
    // The start position counts from 1, so the marks are taken from bytes 1, 11 and 21. With first
    // = 12 they land in columns 12, 13 and 14.
    for (int i = 0; i < 3; ++i)
        row[first + i] = FNC_ByteMid(marks, 1 + i * 10, 10);
}

struct Person {
    QString name, affiliation, school;
};

// Name, affiliation and school-and-year of a swimmer; all empty when not registered.
Person swimmer(const QVariant& number, const dao::Recordset& settings)
{
    dao::Recordset rs = swgene::gDB->openRecordset(QStringLiteral("SELECT * FROM 選手マスター WHERE 選手番号 = ?"),
                                                   dao::RecordsetType::Snapshot, 0, {FNC_FieldConv(number, kFieldInteger, 0)});
    if (rs.eof())
        return {};
    const reports::RecordsetRow row(rs);
    Person person{row.fixed(QStringLiteral("氏名"), 30).trimmed(), FNC_SenshuShozokuGet(settings, rs), QString()};
    if (!blank(row, QStringLiteral("学校"))) {
        // The school takes 2 bytes, followed by a space and one byte for the year. A year of 0
        // adds no digit, so the text then ends with the space.
        person.school = row.fixed(QStringLiteral("学校"), 2) + u' ';
        if (row.integer(QStringLiteral("学年")) != 0)
            person.school += row.fixed(QStringLiteral("学年"), 1);
    }
    return person;
}

// チーム名 in 30 bytes and 学校 in 4; both empty when the team is not registered.
Person team(const QVariant& number)
{
    const auto rows = reports::readMeetRows(QStringLiteral("SELECT チーム名, 学校 FROM チームマスター WHERE チーム番号 = ?"),
                                            {FNC_FieldConv(number, kFieldInteger, 0)});
    if (rows.empty())
        return {};
    // The middle member, affiliation, is left empty; a relay row uses column 17 for the lead-off
    // swimmer instead.
    return {rows.front().fixed(QStringLiteral("チーム名"), 30), QString(), rows.front().fixed(QStringLiteral("学校"), 4)};
}

// Heat 3, lane 5 gives " 3/ 5" when heat and lane are printed, otherwise "   5". The lane alone is
// right-aligned in 4.
QString seat(const SourceRow& result, const EventKind& kind)
{
    if (kind.heatAndLane)
        return result.rightAligned(QStringLiteral("組"), 2) + u'/' + result.rightAligned(QStringLiteral("水路"), 2);
    return result.rightAligned(QStringLiteral("水路"), 4);
}

void putPlain(WorkRow& row, const SourceRow& result, const EventKind& kind, const dao::Recordset& settings)
{
    const Person person = swimmer(result.value(QStringLiteral("選手番号")), settings);
    row[7] = seat(result, kind);
    row[8] = person.name;
    row[9] = person.affiliation;
    row[10] = person.school;
    row[11] = timeText(result, QStringLiteral("ゴール"));
    putMarks(row, 12, result, QStringLiteral("新記録印刷マーク"));
}

// Fills the intermediate time with its marks and the goal with its marks side by side. For a
// relay, 選手番号 is looked up as a team number, and the swimmer named in brackets is the one from
// 第1泳者. The brackets are written even when that swimmer is not registered.
void putIntermediate(WorkRow& row, const SourceRow& result, const EventKind& kind, const dao::Recordset& settings)
{
    row[15] = seat(result, kind);
    if (kind.relay) {
        const Person relayTeam = team(result.value(QStringLiteral("選手番号")));
        const Person leadOff = swimmer(result.value(QStringLiteral("第1泳者")), settings);
        row[16] = relayTeam.name;
        row[17] = QStringLiteral("（") + byteLeftWithin(leadOff.name, 16, kSwimmerNameBytes) + QStringLiteral("）");
        row[18] = relayTeam.school;
    } else {
        const Person person = swimmer(result.value(QStringLiteral("選手番号")), settings);
        row[16] = person.name;
        row[17] = person.affiliation;
        row[18] = person.school;
    }
    row[19] = timeText(result, QStringLiteral("中間記録"));
    putMarks(row, 20, result, QStringLiteral("中間新記録マーク"));
    row[23] = timeText(result, QStringLiteral("ゴール"));
    putMarks(row, 24, result, QStringLiteral("新記録印刷マーク"));
}

// Blank texts reach the report as Null.
WorkRow withoutBlanks(const WorkRow& row)
{
    // Only the text form is tested, so numbers stay, including 0, which becomes "0". A column
    // missing from the returned row is one that had no visible text.
    WorkRow kept;
    for (const auto& [column, value] : row)
        if (!value.toString().trimmed().isEmpty())
            kept[column] = value;
    return kept;
}

} // namespace

QString listLine(const SourceRow& programme, ListSettings settings)
{
    // The event number must stay right-aligned in the first six places, because lineEvent reads it
    // back from there. Event 12 gives "    12" padded to 9, and lineEvent turns the first six
    // characters into 12 again.
    QString line = FNC_BytePadRight(programme.rightAligned(QStringLiteral("競技番号"), 6), 9);
    if (settings.printNumbers)
        line += FNC_BytePadRight(programme.rightAligned(QStringLiteral("印刷用番号"), 6), 9);
    line += FNC_BytePadRight(FNC_SeibetsuText(short(programme.integer(QStringLiteral("性別")))), 6)
          + programme.fixed(QStringLiteral("種目"), 16) + programme.rightAligned(QStringLiteral("距離"), 5)
          + QStringLiteral("  ") + programme.fixed(QStringLiteral("予決"), 12);
    if (settings.classes)
        line += programme.fixed(QStringLiteral("クラス名称"), 20);
    return line;
}

QString listHeading(ListSettings settings)
{
    // The spacing follows the column widths in listLine, and both must get the same settings.
    // Changing a width there means changing this text too.
    return QStringLiteral("競技番号 ") + (settings.printNumbers ? QStringLiteral("印刷番号 ") : QString())
         + QStringLiteral("性別  種 目           距 離  予 決") + (settings.classes ? QStringLiteral("       クラス") : QString());
}

int lineEvent(const QString& line) { return FNC_StrToInt(line.left(6).trimmed()); }

// The left join keeps events whose class number has no entry in クラス; an inner join would drop them
// from the lists.
std::vector<MapRow> readProgramme()
{
    return reports::readMeetRows(QStringLiteral("SELECT プログラム.*, クラス.クラス名称 FROM プログラム LEFT JOIN クラス"
                                                " ON プログラム.クラス番号 = クラス.番号 ORDER BY プログラム.競技番号"),
                                 {});
}

// Returns rows only for results that have both a time and a mark that count for this event. Lanes
// above the number in use for the round are already left out by the query.
std::vector<WorkRow> eventRows(const SourceRow& programme, bool printNumbers)
{
    const EventKind kind = eventKind(programme);
    const int lanes = 使用水路数取得(1, programme.text(QStringLiteral("予決")));
    // The query takes a result if either mark column is filled, whatever the kind of event, so it
    // can return more than is printed. The loop below applies the stricter test. The four values
    // follow the order of the question marks.
    const auto results = reports::readMeetRows(
        QStringLiteral("SELECT * FROM 記録マスター WHERE 競技番号 = ? AND 水路 <= ?"
                       " AND ((新記録印刷マーク IS NOT NULL AND 新記録印刷マーク <> ?)"
                       "  OR (中間新記録マーク IS NOT NULL AND 中間新記録マーク <> ?))"
                       " ORDER BY 事由入力ステータス, ゴール, 組, 水路"),
        {programme.integer(QStringLiteral("競技番号")), lanes, kNoMarks, kNoMarks});
    // Opened once for the event and passed down, so that swimmer() does not have to open the
    // settings for every result.
    dao::Recordset settings = swgene::gDB->openRecordset(QStringLiteral("大会設定"), dao::RecordsetType::Table);
    const int number = programme.integer(printNumbers ? QStringLiteral("印刷用番号") : QStringLiteral("競技番号"));
    std::vector<WorkRow> rows;
    for (const MapRow& result : results) {
        // Intermediate times and marks count only where the event prints them. A 50m freestyle
        // result whose only mark is an intermediate one passes the query but is skipped here.
        const bool timed = !blank(result, QStringLiteral("ゴール"))
                        || (kind.intermediate && !blank(result, QStringLiteral("中間記録")));
        const bool marked = !blank(result, QStringLiteral("新記録印刷マーク"))
                         || (kind.intermediate && !blank(result, QStringLiteral("中間新記録マーク")));
        if (!timed || !marked)
            continue;
        WorkRow row{{1, number}};
        // The test is on the rows kept so far, not on the position in results, so the heading
        // columns 2 to 6 still appear when the first results were skipped. Later rows carry only
        // the event number in column 1.
        if (rows.empty()) {
            row[2] = FNC_CodeText(3, short(programme.integer(QStringLiteral("性別"))));
            row[3] = programme.fixed(QStringLiteral("距離"), 5).trimmed();
            row[4] = programme.fixed(QStringLiteral("種目"), 14).trimmed();
            row[5] = programme.fixed(QStringLiteral("予決"), 10).trimmed();
            row[6] = クラス名取得(short(programme.integer(QStringLiteral("クラス番号"))));
        }
        if (kind.intermediate)
            putIntermediate(row, result, kind, settings);
        else
            putPlain(row, result, kind, settings);
        rows.push_back(withoutBlanks(row));
    }
    return rows;
}

void setFormulas(report::ReportControl& control)
{
    dao::Recordset settings = swgene::gDB->openRecordset(QStringLiteral("大会設定"), dao::RecordsetType::Table);
    // The end-of-table test comes first, so no field is read when the settings are empty. The
    // names are then treated as not to be printed.
    const bool printed = !settings.eof()
                      && FNC_FieldConv(settings.field(QStringLiteral("大会名印刷")), kFieldInteger, 0).toInt() == 1;
    // The value goes between the quotes as it stands: a quote inside a meet name prints as written.
    const auto quoted = [](const QString& name, const QString& value) { return name + QStringLiteral("=\"") + value + u'"'; };
    control.setFormulas(0, quoted(QStringLiteral("Time"), QTime::currentTime().toString(QStringLiteral("HH:mm"))));
    const std::array<QString, 3> columns{QStringLiteral("大会名1"), QStringLiteral("大会名2"), QStringLiteral("開催地")};
    // Formula 0 is the time, so the headers take 1 to 3. All three are set on each call, with a
    // single space when names are not printed, which keeps a name from an earlier run from staying
    // in the control.
    for (int i = 0; i < 3; ++i) {
        const QString value = printed ? FNC_FieldConv(settings.field(columns[size_t(i)]), kFieldFixedText, 50).toString()
                                      : QStringLiteral(" ");
        control.setFormulas(1 + i, quoted(QStringLiteral("Header") + QString::number(i + 1), value));
    }
}

} // namespace print::meetrecords
