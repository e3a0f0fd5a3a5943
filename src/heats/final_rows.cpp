#include "heats/final_rows.h"

#include "heats/seat_fill.h"
#include "platform/dao/database.h"

#include <algorithm>
#include <iterator>

namespace heats {

namespace {

const QString kBlank9 = QString(9, QLatin1Char(' '));
const QString kBlank6 = QString(6, QLatin1Char(' '));

// The fields a final's seat sets from its ranking line besides 選手番号 and クラス番号; a new
// seat takes the blank fill for every other field. The legs give way to those of a result
// the entrant brings, which are the legs that swam it.
const char* const kSeatFields[] = {"第1泳者", "第2泳者", "第3泳者", "第4泳者", "予選タイム", "引継タイム1"};
const char* const kLegs[] = {"第1泳者", "第2泳者", "第3泳者", "第4泳者"};

// A row of heat 1 (a lane or a reserve place) from its ranking line; no line is an empty seat.
SeatRow seatRow(int eventNo, int lane, const RankingLine* line, int classNo)
{
    const QVariantList seat = line ? QVariantList{line->legs[0], line->legs[1], line->legs[2], line->legs[3], line->goal,
                                                  line->tieMark}
                                   : QVariantList{0, 0, 0, 0, kBlank9, kBlank6};
    // Where each field of the fill takes its value in `seat`, -1 for the blank fill; found once.
    static const std::vector<int> fromSeat = [] {
        std::vector<int> at;
        for (const FillField& f : resultFill()) {
            const auto* field = std::find_if(std::begin(kSeatFields), std::end(kSeatFields),
                                             [&](const char* name) { return qstrcmp(name, f.name) == 0; });
            at.push_back(field == std::end(kSeatFields) ? -1 : static_cast<int>(field - std::begin(kSeatFields)));
        }
        return at;
    }();
    QVariantList values{line ? line->number : 0, kBlank9, line ? classNo : 0};
    values.reserve(3 + static_cast<int>(fromSeat.size()));
    for (size_t i = 0; i < fromSeat.size(); ++i)
        values << (fromSeat[i] < 0 ? resultFill()[i].value : seat[fromSeat[i]]);
    return {{eventNo, 1, lane}, values, lane < reserveLane(1)};
}

std::vector<SeatRow> finalSeatRows(const FinalSeeding& s)
{
    std::vector<SeatRow> rows;
    const auto seatFinal = [&](int eventNo, const std::array<int, kMaxLanes + 1>& column) {
        for (int lane = 1; lane <= s.finalLanes.lanes; ++lane) {
            const RankingLine* line =
                s.finalLanes.usable(lane) ? findRanked(s.ranking, column[static_cast<size_t>(lane)]) : nullptr;
            rows.push_back(seatRow(eventNo, lane, line, line ? line->classNo : 0));
        }
    };
    seatFinal(s.aFinal, s.composition.aFinal);
    if (s.bFinal > 0)
        seatFinal(s.bFinal, s.composition.bFinal);
    const int reserveEvent = s.bFinal > 0 ? s.bFinal : s.aFinal;
    for (int place = 1; place <= kMaxReserves; ++place)
        if (const RankingLine* line = findRanked(s.ranking, s.composition.reserves[static_cast<size_t>(place)]))
            rows.push_back(seatRow(reserveEvent, reserveLane(place), line, s.runClass));
    return rows;
}

// Heat 1's lanes 1..n of both finals and every reserve row of either (an earlier run
// without a B final kept its reserves under the A final: they go too).
SeatWriter finalSeatWriter(dao::Database& db, const FinalSeeding& s)
{
    QStringList seatFields{QStringLiteral("クラス番号"), QStringLiteral("予選タイム"), QStringLiteral("引継タイム1")};
    QStringList legs;
    for (const char* leg : kLegs)
        legs << QString::fromUtf8(leg);
    return SeatWriter(db,
                      {QStringLiteral("競技番号 IN (?, ?) AND ((組 = 1 AND 水路 BETWEEN 1 AND ?) OR 水路 >= ?)"),
                       {s.aFinal, s.bFinal, s.finalLanes.lanes, reserveLane(1)}},
                      seatFields, legs);
}

} // namespace

ClearedResults finalResultsCleared(dao::Database& db, const FinalSeeding& seeding)
{
    return finalSeatWriter(db, seeding).clearedBy(finalSeatRows(seeding));
}

bool writeFinalSeats(dao::Database& db, const FinalSeeding& seeding, const ClearedResults& agreed)
{
    return finalSeatWriter(db, seeding).write(finalSeatRows(seeding), agreed);
}

} // namespace heats
