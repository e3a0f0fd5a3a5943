// Step 11 of the restore: the results. The goal is the seat's last carried split cell of
// the race, the intermediate time the 800 m split of a 1500 m freestyle or the lead-off
// leg of a relay; both are judged again against the restored records.

#include "transfer/restore_steps.h"
#include "transfer/result_records.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/record_marks.h"
#include "common/time_text.h"
#include "common/vocabulary.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "results/record_tables.h"

#include <cmath>
#include <map>

namespace transfer {

namespace {

constexpr int kCarriedCells = 30;
constexpr int kRelayCells = 16;

// The school level a record is judged for: the last two characters of `学校`, 童 as 学.
std::map<int, QString> schoolKeys(dao::Database& meet, const QString& sql)
{
    std::map<int, QString> keys;
    auto rs = meet.openRecordset(sql, dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        keys[rs.field(0).toInt()] =
            FNC_FieldConv(rs.field(1), kFieldFixedText, 4).toString().right(2).replace(QStringLiteral("童"), QStringLiteral("学"));
    return keys;
}

// Pads the two-character level to four places: a relay gets it once with two blanks, a swimmer
// gets it twice. A number without a row gives four blanks.
QString schoolOf(const std::map<int, QString>& keys, int number, bool relay)
{
    const auto it = keys.find(number);
    if (it == keys.end())
        return QString(4, QLatin1Char(' '));
    return relay ? it->second + QStringLiteral("  ") : it->second + it->second;
}

// Carried cell k (1-based) as a stored time; blanks past the cells the record carries.
QString cellTime(const TransferRecord& record, int k, bool relay)
{
    // An event with more cells than the record carries gets a blank time here instead of
    // characters from the fields behind the cells.
    if (k < 1 || k > (relay ? kRelayCells : kCarriedCells))
        return QString(8, QLatin1Char(' '));
    return FNC_TimeTextConv(1, FNC_TimeTextConv(11, record.text(7 + 8 * (k - 1), 8)));
}

// A stored time with its mark back in the eighth place; a blank time stays blank.
QString storedTime(const QString& time)
{
    // Empty and blank are kept apart: an empty text stays empty, while blanks become nine blanks,
    // the width of a stored time.
    if (time.trimmed().isEmpty())
        return time.isEmpty() ? QString() : QString(9, QLatin1Char(' '));
    return FNC_TimeTextConv(2, time) + QLatin1Char(' ');
}

// Brings the eight carried characters to the nine of a stored seed time. A half-width middle dot
// (U+FF65) in the eighth place becomes a blank, and a blank field gives an empty text.
QString seedTime(const QString& carried)
{
    if (carried.trimmed().isEmpty())
        return QString();
    QString time = carried.leftJustified(8, QLatin1Char(' '), true);
    if (time.at(7) == QChar(0xFF65))
        time[7] = QLatin1Char(' ');
    return time + QLatin1Char(' ');
}

// Gives the print text and the two-character board text of a status. A status outside 1 to 3 gets
// blanks of the same widths, counting a full-width character as two: six for print, two for the
// board.
std::pair<QString, QString> statusMarks(int status)
{
    switch (status) {
    case 1: return {QStringLiteral("棄権  "), QStringLiteral("DS")};
    case 2: return {QStringLiteral("失格  "), QStringLiteral("DQ")};
    case 3: return {QStringLiteral("途中棄"), QStringLiteral("DF")};
    default: return {QString(6, QLatin1Char(' ')), QStringLiteral("  ")};
    }
}

} // namespace

// Collects by event number what judging and storing a result needs. The distance text serves
// twice: its first four characters are read as metres, and the whole text is turned into a
// distance code. If an event number came twice, the later row would win.
std::map<int, EventFacts> readEventFacts(dao::Database& meet)
{
    std::map<int, EventFacts> events;
    auto rs = meet.openRecordset(QStringLiteral("SELECT 競技番号, 性別, 種目, 距離, 予決, クラス番号 FROM プログラム"),
                                 dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        const QString distance = rs.field(3).toString();
        events[rs.field(0).toInt()] = {rs.field(1).toInt(), FNC_TextCode(2, rs.field(2).toString()),
                                       distance.left(4).trimmed().toInt(), FNC_TextCode(4, distance),
                                       FNC_TextCode(1, rs.field(4).toString()), rs.field(5).toInt()};
    }
    return events;
}

SchoolKeys readSchoolKeys(dao::Database& meet)
{
    return {schoolKeys(meet, QStringLiteral("SELECT 選手番号, 学校 FROM 選手マスター")),
            schoolKeys(meet, QStringLiteral("SELECT チーム番号, 学校 FROM チームマスター"))};
}

// Metres covered by one split cell for a touch pad setting; a setting other than 2 or 3 counts as
// 50 m.
int lapLength(int touchPads)
{
    switch (touchPads) {
    case 2: return 100;
    case 3: return 25;
    default: return 50;
    }
}

// Builds the values of one result row. The goal and intermediate times come straight from the
// record's cells, the other seat fields through readResultRecord, and the record marks from
// judging both times anew. The carried transfer number is used as the swimmer's or team's number
// in the restored meet, both for the school lookup and in the row.
QVariantList restoredSeat(const StagedResult& staged, const EventFacts& ev, const SchoolKeys& schools,
                          const RecordTimeTable& records, int lap)
{
    const TransferRecord& record = staged.record;
    const bool relay = ev.stroke > 5;
    // The goal lies in the cell where the distance ends: 200 m with 50 m cells gives cell 4. A 25
    // m race with 50 m cells gives 0.5, which rounds to 0, so the lower bound of 1 is needed to
    // reach its only cell.
    const int cells = std::max(1, int(std::nearbyint(double(ev.distance) / lap)));
    const QString goal = cellTime(record, cells, relay);
    QString intermediate;
    if (relay) {
        // The distance is that of the whole relay, so a quarter of it is the lead-off leg: 400 m
        // with 50 m cells gives 100 / 50 = cell 2. A leg shorter than one cell, such as 50 m with
        // 100 m cells, gives 0 and no intermediate time.
        const int m = (ev.distance / 4) / lap;
        intermediate = m >= 1 ? cellTime(record, m, relay) : QString();
    } else if (ev.stroke == 1 && ev.distance == 1500) {
        // With 50 m cells, cell 16 ends at 16 x 50 = 800 m. Without a goal time the intermediate
        // time is left blank.
        intermediate = FNC_StrToInt(goal) != 0 ? cellTime(record, 16, relay) : QString(8, QLatin1Char(' '));
    }
    const ResultSeat seat = readResultRecord(record, relay, false);
    const QString school = relay ? schoolOf(schools.teams, seat.transferNumber, true)
                                 : schoolOf(schools.swimmers, seat.transferNumber, false);
    QString goalMarks, intermediateMarks, boardMark;
    // Fills the three mark texts, so it has to run before the row is put together.
    SUB_ShinkirokuHantei(goal, intermediate, goalMarks, intermediateMarks, boardMark, school, records, short(ev.stroke));
    const auto [statusPrint, statusBoard] = statusMarks(seat.status);
    // A relay record made by resultRecord holds blanks at 247, so its seed comes out empty.
    const QString seed = seedTime(record.text(247, 8));
    // The record has one seed field for both uses. In the finals, codes 3 to 5, it is the prelim
    // time; in the earlier rounds it is the entry time. The other column stays empty.
    const bool afterPrelims = ev.roundCode > 2;
    // The 23 values stand in the order of the column list in restoreResults; a change to one needs
    // the same change to the other.
    return {staged.event, staged.heat, staged.lane, seat.status, storedTime(goal), storedTime(intermediate),
            seat.transferNumber, seat.legs[0], seat.legs[1], seat.legs[2], seat.legs[3],
            FNC_ByteLeft(goalMarks, 30), FNC_ByteLeft(boardMark, 30),
            FNC_ByteLeft(statusPrint, 10), FNC_ByteLeft(statusBoard, 10),
            FNC_ByteLeft(intermediateMarks, 30), afterPrelims ? QString() : seed,
            afterPrelims ? seed : QString(), relay ? seat.disqualifiedLeg : 0, seat.laps[0], seat.laps[1],
            seat.laps[2], ev.classNumber};
}

// Inserts one row for each marked seat of the set. The programme, the swimmers and the teams are
// looked up in the meet itself, so they must be restored before this step runs.
void restoreResults(dao::Database& meet, RestoreContext& c)
{
    const std::map<int, EventFacts> events = readEventFacts(meet);
    const SchoolKeys schools = readSchoolKeys(meet);
    const int lap = lapLength(c.read.settings.touchPads);
    // No event is loaded yet; -1 makes the first seat with a known event load its record times.
    int loadedEvent = -1;
    RecordTimeTable records;
    for (const StagedResult& staged : c.set.results) {
        // A seat without the mark was empty in the copied meet; it is passed over and not counted
        // as left out.
        if (staged.record.text(1, 1) != QLatin1String("*"))
            continue;
        // A seat is read by its own event's stroke and distance; without them it cannot be,
        // and the completion message counts it.
        const auto facts = events.find(staged.event);
        if (facts == events.end()) {
            ++c.resultsLeftOut;
            continue;
        }
        const EventFacts& ev = facts->second;
        // The record times are kept while the event stays the same, so seats staged event by event
        // cost one load per event. Another order would still be correct but load more often.
        if (staged.event != loadedEvent) {
            loadedEvent = staged.event;
            results::SUB_ShinkirokuLoad(meet, short(ev.sex), short(ev.stroke), short(ev.distanceCode),
                                        short(ev.classNumber), records);
        }
        meet.execute(QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路, 事由入力ステータス, ゴール, 中間記録, 選手番号, "
                                    "第1泳者, 第2泳者, 第3泳者, 第4泳者, 新記録印刷マーク, 新記録電光マーク, 棄権印刷マーク, "
                                    "棄権電光マーク, 中間新記録マーク, エントリータイム, 予選タイム, 失格泳者, ラップ1, ラップ2, "
                                    "ラップ3, クラス番号) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     restoredSeat(staged, ev, schools, records, lap));
    }
}

} // namespace transfer
