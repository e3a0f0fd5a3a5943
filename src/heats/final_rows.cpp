#include "heats/final_rows.h"

#include "heats/heat_rows.h"
#include "heats/seat_fill.h"
#include "platform/dao/database.h"

#include <algorithm>
#include <iterator>

namespace heats {

namespace {

const QString kBlank9 = QString(9, QLatin1Char(' '));
const QString kBlank6 = QString(6, QLatin1Char(' '));

// The seat fields a final writes besides 選手番号 and クラス番号; a new seat takes the blank
// fill for every other field.
const char* const kSeatFields[] = {"第1泳者", "第2泳者", "第3泳者", "第4泳者", "予選タイム", "引継タイム1"};

// A row that keeps its entrant gets its seat fields again and keeps its results.
SeatWriter finalSeatWriter(dao::Database& db, int eventNo)
{
    QStringList staying{QStringLiteral("クラス番号")};
    for (const char* field : kSeatFields)
        staying << QString::fromUtf8(field);
    return SeatWriter(db, eventNo, staying);
}

// 選手番号, the four legs, 予選タイム, 引継タイム1 (the tie mark) and クラス番号 of a seat in
// heat 1; no line is an empty seat.
void writeSeat(SeatWriter& writer, int lane, const RankingLine* line, int classNo)
{
    const QVariantList seat = line ? QVariantList{line->legs[0], line->legs[1], line->legs[2], line->legs[3], line->goal,
                                                  line->tieMark}
                                   : QVariantList{0, 0, 0, 0, kBlank9, kBlank6};
    QVariantList values{line ? line->number : 0, kBlank9, line ? classNo : 0};
    for (const FillField& f : resultFill()) {
        const auto* field = std::find_if(std::begin(kSeatFields), std::end(kSeatFields),
                                         [&](const char* name) { return qstrcmp(name, f.name) == 0; });
        values << (field == std::end(kSeatFields) ? f.value : seat[static_cast<int>(field - std::begin(kSeatFields))]);
    }
    writer.write(1, lane, values);
}

} // namespace

void writeFinalLanes(dao::Database& db, int eventNo, const FinalLaneSettings& lanes,
                     const std::array<int, kMaxLanes + 1>& column, const std::vector<RankingLine>& ranking)
{
    SeatWriter writer = finalSeatWriter(db, eventNo);
    for (int lane = 1; lane <= lanes.lanes; ++lane) {
        const RankingLine* line = lanes.usable(lane) ? findRanked(ranking, column[static_cast<size_t>(lane)]) : nullptr;
        writeSeat(writer, lane, line, line ? line->classNo : 0);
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
    SeatWriter writer = finalSeatWriter(db, eventNo);
    for (int place = 1; place <= kMaxReserves; ++place) {
        const RankingLine* line = findRanked(ranking, reserves[static_cast<size_t>(place)]);
        if (!line)
            continue;
        writeSeat(writer, reserveLane(place), line, runClass);
    }
}

} // namespace heats
