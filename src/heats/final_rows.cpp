#include "heats/final_rows.h"

#include "heats/seat_fill.h"
#include "platform/dao/database.h"

namespace heats {

namespace {

const QString kBlank9 = QString(9, QLatin1Char(' '));
const QString kBlank6 = QString(6, QLatin1Char(' '));

// Adds an empty new seat at the key unless a row is there already.
void ensureSeat(dao::Database& db, int eventNo, int lane)
{
    static const QString sql = newSeatSql(true);
    db.execute(sql, QVariantList{eventNo, 1, lane, 0, kBlank9, 0} + fillValues());
}

// 選手番号, the four legs, 予選タイム, 引継タイム1 (the tie mark) and クラス番号 of a seat;
// no line is an empty seat.
void setSeat(dao::Database& db, int eventNo, int lane, const RankingLine* line, int classNo)
{
    static const QString sql = QStringLiteral(
        "UPDATE 記録マスター SET 選手番号 = ?, 第1泳者 = ?, 第2泳者 = ?, 第3泳者 = ?, 第4泳者 = ?, "
        "予選タイム = ?, 引継タイム1 = ?, クラス番号 = ? WHERE 競技番号 = ? AND 組 = 1 AND 水路 = ?");
    if (!line) {
        db.execute(sql, {0, 0, 0, 0, 0, kBlank9, kBlank6, 0, eventNo, lane});
        return;
    }
    db.execute(sql, {line->number, line->legs[0], line->legs[1], line->legs[2], line->legs[3], line->goal,
                     line->tieMark, classNo, eventNo, lane});
}

} // namespace

void writeFinalLanes(dao::Database& db, int eventNo, const FinalLaneSettings& lanes,
                     const std::array<int, kMaxLanes + 1>& column, const std::vector<RankingLine>& ranking)
{
    for (int lane = 1; lane <= lanes.lanes; ++lane) {
        const RankingLine* line = lanes.usable(lane) ? findRanked(ranking, column[static_cast<size_t>(lane)]) : nullptr;
        ensureSeat(db, eventNo, lane);
        setSeat(db, eventNo, lane, line, line ? line->classNo : 0);
    }
}

void clearReserves(dao::Database& db, int eventNo)
{
    db.execute(QStringLiteral("DELETE FROM 記録マスター WHERE 競技番号 = ? AND 水路 >= ?"), {eventNo, reserveLane(1)});
}

void writeReserves(dao::Database& db, int eventNo, const std::array<int, kMaxReserves + 1>& reserves,
                   const std::vector<RankingLine>& ranking, int runClass)
{
    clearReserves(db, eventNo);
    for (int place = 1; place <= kMaxReserves; ++place) {
        const RankingLine* line = findRanked(ranking, reserves[static_cast<size_t>(place)]);
        if (!line)
            continue;
        ensureSeat(db, eventNo, reserveLane(place));
        setSeat(db, eventNo, reserveLane(place), line, runClass);
    }
}

} // namespace heats
