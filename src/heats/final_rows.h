#pragma once
// The finals written into `記録マスター`: heat 1 of a final seated lane by lane from the
// composition, and the reserve list of the reserve event. Database errors are thrown
// (dao::DaoError); the caller holds the transaction.

#include "heats/final_composition.h"

namespace dao {
class Database;
}

namespace heats {

// Seats lanes 1..lanes of heat 1 of the event from one column of the composition. A lane
// that is usable and holds a ranked number gets that line's seat fields; any other lane an
// empty seat. A lane without a row gets a new seat; an existing row keeps its results only
// while its entrant stays: a row given another entrant gets the blank fill of a new seat.
void writeFinalLanes(dao::Database& db, int eventNo, const FinalLaneSettings& lanes,
                     const std::array<int, kMaxLanes + 1>& column, const std::vector<RankingLine>& ranking);

// Deletes every reserve row of the event (lane 50 and up, any heat).
void clearReserves(dao::Database& db, int eventNo);

// Replaces every reserve row of the event (lane 50 and up, any heat) by the filled reserve
// places of heat 1, each with the class of the run.
void writeReserves(dao::Database& db, int eventNo, const std::array<int, kMaxReserves + 1>& reserves,
                   const std::vector<RankingLine>& ranking, int runClass);

} // namespace heats
