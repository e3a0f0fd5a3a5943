/*
 * Reads an event's result rows together with the names they need, and formats them as ranking
 * lines. loadEventResults does all the database work; the other functions work on the loaded rows
 * alone, so a change of display option needs no new query. rankingList gives places by walking the
 * rows once and depends on the order the query sorted them in.
 */
#include "board/ranking_lines.h"

#include "board/heat_result_list.h"
#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/time_text.h"
#include "online/event_ranking.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

namespace board {

namespace {

QString fixed(const QVariant& value, int bytes)
{
    return FNC_FieldConv(value, kFieldFixedText, bytes).toString();
}

int whole(const QVariant& value, int blank)
{
    return FNC_FieldConv(value, kFieldInteger, blank).toInt();
}

} // namespace

QString resultNameBlock(const EventResultRow& row, bool relay, int defaultAffiliation)
{
    // An unregistered number still yields a full-width blank block, so the columns after it stay
    // in place.
    if (!row.found)
        return relay ? teamNameBlock({}, {}) : swimmerNameBlock({}, {}, true, {}, {});
    if (relay)
        return teamNameBlock(row.name, row.kana);
    const int shown = shownAffiliation(row, defaultAffiliation);
    const bool withAffiliation = shown >= 1 && shown <= 3;
    // Slot 0 of the affiliation arrays is never filled; it serves as a valid index when no
    // affiliation is shown.
    const auto k = withAffiliation ? static_cast<size_t>(shown) : 0;
    return swimmerNameBlock(row.name, row.kana, withAffiliation, row.affiliation[k], row.affiliationKana[k]);
}

int shownAffiliation(const EventResultRow& row, int defaultAffiliation)
{
    return row.mainAffiliation == 4 ? defaultAffiliation : row.mainAffiliation;
}

std::vector<EventResultRow> loadEventResults(dao::Database& db, const EventResultQuery& query)
{
    // One query names every row: the register row is joined by number.
    const QString names = query.relay
        ? QStringLiteral("n.チーム名, n.ヨミガナ, NULL, NULL, NULL, NULL, NULL, NULL, NULL, n.チーム番号 "
                         "FROM 記録マスター k LEFT JOIN チームマスター n ON n.チーム番号 = k.選手番号 ")
        : QStringLiteral("n.氏名, n.カナ, n.主所属, n.所属名称1, n.所属名称2, n.所属名称3, n.所属名称1カナ, "
                         "n.所属名称2カナ, n.所属名称3カナ, n.選手番号 "
                         "FROM 記録マスター k LEFT JOIN 選手マスター n ON n.選手番号 = k.選手番号 ");
    // The eight result columns are fields 0 to 7, and both name lists supply fields 8 to 17. The
    // relay list fills 10 to 16 with NULL so that the register number is field 17 either way.
    QString sql = QStringLiteral("SELECT k.選手番号, k.ゴール, k.組, k.水路, k.事由入力ステータス, k.失格泳者, "
                                 "k.新記録電光マーク, k.棄権電光マーク, ")
        + names + QStringLiteral("WHERE k.競技番号 = ?");
    // Values are bound by position, so each condition added below must append its value in the
    // same step.
    QVariantList params{query.event};
    if (query.classNo > 0) {
        sql += QStringLiteral(" AND k.クラス番号 = ?");
        params << query.classNo;
    }
    // Tests whether a heat was given, not its value, so a heat of 0 still filters; a class number
    // of 0 means no filter.
    if (query.heat) {
        sql += QStringLiteral(" AND k.組 = ?");
        params << *query.heat;
    }
    // Place counting needs equal times next to each other and the normal finishers first; heat and
    // lane only settle the order within a tie.
    sql += QStringLiteral(" ORDER BY k.事由入力ステータス, k.ゴール, k.組, k.水路");
    auto rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, 0, params);
    std::vector<EventResultRow> rows;
    for (; !rs.eof(); rs.moveNext()) {
        EventResultRow row;
        row.entrant = whole(rs.field(0), 0);
        row.goal = fixed(rs.field(1), 9);
        row.heat = whole(rs.field(2), 0);
        row.lane = whole(rs.field(3), 0);
        row.status = whole(rs.field(4), 0);
        row.failedLeg = whole(rs.field(5), 0);
        row.recordMark = fixed(rs.field(6), 10);
        row.reasonMark = fixed(rs.field(7), 10);
        row.name = FNC_FieldConv(rs.field(8), kFieldValueOrEmpty, 0).toString();
        row.kana = FNC_FieldConv(rs.field(9), kFieldValueOrEmpty, 0).toString();
        // A blank main affiliation, as in every relay row, becomes 4.
        row.mainAffiliation = whole(rs.field(10), 4);
        for (size_t k = 1; k <= 3; ++k) {
            // Fields 11 to 13 hold the three names and 14 to 16 their readings.
            row.affiliation[k] = FNC_FieldConv(rs.field(static_cast<int>(10 + k)), kFieldValueOrEmpty, 0).toString();
            row.affiliationKana[k] = FNC_FieldConv(rs.field(static_cast<int>(13 + k)), kFieldValueOrEmpty, 0).toString();
        }
        // The left join keeps results whose number has no register row; their joined number is
        // NULL.
        row.found = row.entrant > 0 && !rs.field(17).isNull();
        rows.push_back(row);
    }
    return rows;
}

int displayLimit(int option, const QString& limitText)
{
    if (option != kShowPlacesUpTo && option != kShowFirstLines)
        return 990;
    const int n = FNC_StrToInt(limitText);
    return n < 1 ? 990 : n;
}

RankingList rankingList(const std::vector<EventResultRow>& rows, bool relay, int defaultAffiliation, int option,
                        const QString& limitText)
{
    RankingList list;
    const int limit = displayLimit(option, limitText);
    int counter = 0;
    QString previousTime, placeText;
    for (const auto& row : rows) {
        const QString time = online::comparedTime(row.goal);
        // Skipped before the counter rises, so rows without an entrant or time take up no place.
        if (row.entrant < 1 || FNC_StrToInt(time) < 1)
            continue;
        ++counter;
        if (time != previousTime) {
            placeText = QString::number(counter).rightJustified(2, QLatin1Char(' ')).right(2);
            previousTime = time;
        }
        if (option == kShowPlacesUpTo && FNC_StrToInt(placeText) > limit) {
            // The current row is already counted but lies beyond the limit. With a limit of 3 and
            // places 1, 2, 3, 3, 5, the fifth row ends the list and 4 is kept.
            list.placeLimitLines = counter - 1;
            break;
        }
        if (option == kShowFirstLines && counter > limit)
            break;
        const bool normal = row.status == 0;
        // The heat number stands where the single heat's list has the lane, because this list
        // spans all heats.
        const QString line = (normal ? placeText : QStringLiteral("  ")) + QLatin1Char(' ')
            + resultNameBlock(row, relay, defaultAffiliation) + QLatin1Char(' ')
            + QString::number(row.heat).rightJustified(2, QLatin1Char(' ')) + QStringLiteral("  ")
            + (normal ? FNC_TimeTextConv(3, row.goal.left(8)).left(8) : QString(8, QLatin1Char(' ')))
            + QLatin1Char(' ') + FNC_ByteLeft(normal ? row.recordMark : row.reasonMark, 2);
        list.lines << FNC_ByteLeft(line, 66);
    }
    return list;
}

} // namespace board
