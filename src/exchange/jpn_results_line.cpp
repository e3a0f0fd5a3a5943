/*
 * Turns the seats of one event into the comma-joined lines of the result file.
 * readResultsEventLines reads the event first, then its swimmers and, for a relay, its teams, so
 * that composeLine fills a seat's record by looking up numbers in maps. A record is checked by
 * resultsItemRefusal before it is joined; only the first refusal is kept, and the caller decides
 * what follows from it. Items are numbered from 1 in captions and in the file layout but from 0 in
 * the array, so item 11 is items[10].
 */
#include "exchange/jpn_results_line.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/settings_values.h"
#include "exchange/jpn_item_check.h"
#include "exchange/jpn_results_people.h"
#include "platform/dao/database.h"
#include "platform/sjis/text_input.h"

#include <map>
#include <utility>

namespace exchange {

namespace {

// The values shared by all lines of an event, converted once from its programme row. heats and
// lanes are the upper limits that decide which seats get a line.
struct EventRow {
    QString items1to4[4];
    bool relay = false;
    int distance = 0;
    int heats = 0;
    short lanes = 0;
    QString date;
};

std::optional<EventRow> readEventRow(dao::Database& db, const ResultsMeetSettings& settings, int eventNo)
{
    auto rs = db.openRecordset(QStringLiteral("SELECT * FROM プログラム WHERE 競技番号 = ?"),
                               dao::RecordsetType::Snapshot, 0, {eventNo});
    if (rs.eof())
        return std::nullopt;
    EventRow e;
    const QString stroke = FNC_FieldConv(rs.field(QStringLiteral("種目")), kFieldFixedText, 14).toString();
    const QString distance = FNC_FieldConv(rs.field(QStringLiteral("距離")), kFieldFixedText, 5).toString();
    const QString round = FNC_FieldConv(rs.field(QStringLiteral("予決")), kFieldFixedText, 10).toString();
    const short strokeCode = FNC_ResultsCodeGet(kCodeStroke, stroke);
    const short roundCode = FNC_ResultsCodeGet(kCodeRound, round);
    // Only the last digit is kept, so the sex item is one character wide.
    e.items1to4[0] = QString::number(FNC_FieldConv(rs.field(QStringLiteral("性別")), kFieldInteger, 3).toInt()).right(1);
    e.items1to4[1] = QString::number(strokeCode);
    e.items1to4[2] = QString::number(FNC_ResultsCodeGet(kCodeDistance, distance));
    e.items1to4[3] = QString::number(roundCode);
    e.relay = isRelayStrokeCode(strokeCode);
    e.distance = resultsDistance(distance);
    e.heats = FNC_FieldConv(rs.field(QStringLiteral("組")), kFieldInteger, 0).toInt();
    // The lane limit depends on the round code, so the round has to be converted before this step.
    e.lanes = lanesOfRound(settings, roundCode);
    e.date = rs.field(QStringLiteral("日付")).toString();
    return e;
}

QString integerText(const QVariant& value)
{
    return QString::number(FNC_FieldConv(value, kFieldInteger, 0).toInt());
}

// first is the 1-based number of the item that takes the code; the other three follow it. With
// first 11 the swimmer fills items[10] to items[13], that is items 11 to 14.
void setSwimmerItems(TResultsRecord& r, int first, const ResultsSwimmer& s)
{
    r.items[first - 1] = s.newCode;
    r.items[first] = s.sex;
    r.items[first + 1] = s.name;
    r.items[first + 2] = s.birthDate;
}

// For a relay with status 2 the item names the disqualified leg instead of the status: leg 1 gives
// "5" and leg 4 gives "8". A blank leg reads as 1 and so gives "5". Any other status is written as
// its number, as is status 2 of an individual event.
QString statusItem(const dao::Recordset& seat, bool relay)
{
    const int status = FNC_FieldConv(seat.field(QStringLiteral("事由入力ステータス")), kFieldInteger, 0).toInt();
    if (relay && status == 2) {
        const int leg = FNC_FieldConv(seat.field(QStringLiteral("失格泳者")), kFieldInteger, 1).toInt();
        return QString::number(leg + 4).right(1);
    }
    return QString::number(status);
}

TResultsRecord composeLine(const dao::Recordset& seat, const EventRow& e, const ResultsMeetSettings& settings,
                           const std::map<int, ResultsSwimmer>& swimmers, const std::map<int, ResultsTeam>& teams)
{
    // Items that nothing below sets stay empty but keep their place between the commas. An
    // individual line, for example, leaves item 9 and items 15 to 26 empty.
    TResultsRecord r;
    for (int i = 0; i < 4; ++i)
        r.items[i] = e.items1to4[i];
    r.items[4] = FNC_BytePadLeft(integerText(seat.field(QStringLiteral("組"))), 3);
    r.items[5] = FNC_BytePadLeft(integerText(seat.field(QStringLiteral("水路"))), 2);
    r.items[6] = statusItem(seat, e.relay);
    r.items[7] = settings.classDivision ? integerText(seat.field(QStringLiteral("クラス番号"))) : QStringLiteral("0");
    const int number = FNC_FieldConv(seat.field(QStringLiteral("選手番号")), kFieldInteger, 0).toInt();
    if (e.relay) {
        // In a relay 選手番号 holds a team number, so it is looked up among the teams, never among the
        // swimmers. A number without a team leaves these items empty and the line is still
        // written.
        if (const auto team = teams.find(number); team != teams.end()) {
            r.items[8] = team->second.name;
            r.items[9] = team->second.affiliation;
            r.items[26] = team->second.schoolCode;
            r.items[30] = team->second.bodyNumber;
        }
        for (int leg = 0; leg < 4; ++leg) {
            // The legs take four items each, starting at items 11, 15, 19 and 23.
            const QVariant legNo = seat.field(QStringLiteral("第%1泳者").arg(leg + 1));
            const auto swimmer = swimmers.find(FNC_FieldConv(legNo, kFieldInteger, 0).toInt());
            // A blank leg reads as 0, so a swimmer stored under number 0 must not be taken for it.
            if (swimmer != swimmers.end() && swimmer->first != 0)
                setSwimmerItems(r, 11 + 4 * leg, swimmer->second);
        }
    } else if (const auto swimmer = swimmers.find(number); swimmer != swimmers.end()) {
        r.items[9] = swimmer->second.affiliation;
        setSwimmerItems(r, 11, swimmer->second);
        r.items[26] = swimmer->second.schoolCode;
        r.items[27] = swimmer->second.grade;
        r.items[30] = swimmer->second.oldCode;
    }
    r.items[28] = e.date;
    r.items[35] = resultsTimeText(seat.field(QStringLiteral("ゴール")).toString());
    r.items[36] = resultsTimeText(seat.field(QStringLiteral("中間記録")).toString());
    r.items[37] = FNC_ByteMid(seat.field(QStringLiteral("新記録印刷マーク")).toString(), 1, 10);
    r.items[38] = FNC_ByteMid(seat.field(QStringLiteral("中間新記録マーク")).toString(), 1, 10);
    QString laps;
    // The three fields carry 20 cells of 9 each, 180 in all. They must be joined in this order
    // because SUB_ResultsSplitSet finds a lap by position alone: lap 21 begins at offset 180, the
    // start of the second field.
    for (const char* field : {"ラップ1", "ラップ2", "ラップ3"})
        laps += FNC_ByteMid(seat.field(QString::fromUtf8(field)).toString(), 1, 180);
    SUB_ResultsSplitSet(r.splits, laps, e.distance, settings.lapLength);
    return r;
}

} // namespace

// Codes 3 to 5 share the lanes of the finals. Any other code, such as the 0 of a blank round,
// takes the largest of the three settings, so that seats are not dropped because the round is
// unknown: 8, 9 and 10 lanes give 10.
short lanesOfRound(const ResultsMeetSettings& settings, short roundCode)
{
    switch (roundCode) {
    case 1: return settings.lanesPreliminary;
    case 2: return settings::timedFinalLanes(settings.lanesPreliminary, settings.lanesTimedFinal);
    case 3:
    case 4:
    case 5: return settings.lanesFinal;
    default: return FNC_Max3(settings.lanesPreliminary, settings.lanesTimedFinal, settings.lanesFinal);
    }
}

QString resultsLineText(const TResultsRecord& record)
{
    // 40 items and 60 splits make the 100 items of a line; the line end is added when the volume
    // is written.
    QStringList items(record.items.begin(), record.items.end());
    items.append(QStringList(record.splits.begin(), record.splits.end()));
    return items.join(u',');
}

namespace {

// The item's name in a refusal, by its place in the line (1-based).
QString itemCaption(int item)
{
    switch (item) {
    case 9: return QStringLiteral("チーム名");
    case 10: return QStringLiteral("所属名");
    case 31: return QStringLiteral("日水連コード");
    default: break;
    }
    // The 16 items are four swimmers of four items each, so the remainder picks the caption: item
    // 17 gives (17 - 11) % 4 = 2, the name.
    if (item >= 11 && item <= 26) {
        const char* const perSwimmer[] = {"新日水連コード", "性別", "氏名", "生年月日"};
        return QString::fromUtf8(perSwimmer[(item - 11) % 4]);
    }
    return QStringLiteral("項目%1").arg(item);
}

} // namespace

// Reports the first offending item in line order. Heat and lane in the message come from items 5
// and 6, so the record must already be composed. The multi-argument arg fills all places in one
// pass, which keeps a stored text containing "%6" from being taken for a placeholder.
QString resultsItemRefusal(const TResultsRecord& record, int eventNo)
{
    for (size_t i = 0; i < record.items.size(); ++i) {
        const QString forbidden = forbiddenInItem(record.items[i]);
        if (forbidden.isEmpty())
            continue;
        // The line named by its event, heat and lane, the item by its name and stored text.
        return QStringLiteral("競技No.%1の%2組%3水路の%4「%5」に%6は使用できません。")
            .arg(QString::number(eventNo), record.items[4].trimmed(), record.items[5].trimmed(),
                 itemCaption(int(i) + 1), sjis::withoutPadding(record.items[i]), forbidden);
    }
    return {};
}

std::optional<ResultsEventLines> readResultsEventLines(dao::Database& db, const ResultsMeetSettings& settings,
                                                       int eventNo)
{
    const auto event = readEventRow(db, settings, eventNo);
    if (!event)
        return std::nullopt;
    // The order by heat and lane here is the order of the lines in the file.
    auto seats = db.openRecordset(QStringLiteral("SELECT * FROM 記録マスター WHERE 競技番号 = ? ORDER BY 組, 水路"),
                                  dao::RecordsetType::Snapshot, 0, {eventNo});
    ResultsEventLines out;
    const auto swimmers = readEventSwimmers(db, eventNo);
    const auto teams = event->relay ? readEventTeams(db, eventNo) : std::map<int, ResultsTeam>{};
    for (; !seats.eof(); seats.moveNext()) {
        // Counted before the filter below, so rowCount can exceed the number of lines; the writer
        // sizes its free-space check and progress range by it.
        ++out.rowCount;
        const int heat = seats.field(QStringLiteral("組")).toInt();
        const int lane = seats.field(QStringLiteral("水路")).toInt();
        const int number = FNC_FieldConv(seats.field(QStringLiteral("選手番号")), kFieldInteger, 0).toInt();
        // Seats outside the event's heats and lanes, and seats without a number, get no line. With
        // 3 heats and 8 lanes, heat 4, lane 9 and lane 0 are all passed over.
        if (heat < 1 || heat > event->heats || lane < 1 || lane > event->lanes || number == 0)
            continue;
        const TResultsRecord record = composeLine(seats, *event, settings, swimmers, teams);
        // A later refusal does not replace the first, and the loop goes on to count the remaining
        // rows.
        if (out.refusal.isEmpty())
            out.refusal = resultsItemRefusal(record, eventNo);
        out.lines.push_back(resultsLineText(record));
    }
    return out;
}

} // namespace exchange
