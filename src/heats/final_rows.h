#pragma once
// The finals written into `記録マスター`: heat 1 of the A final (or single final) and of the
// B final seated lane by lane from the composition, and the reserve list of the reserve
// event. The finals and reserves of one run are one set: a swimmer or team who keeps a
// lane in either final takes his stored result there. Database errors are thrown
// (dao::DaoError); the caller holds the transaction.

#include "heats/final_seeding.h"
#include "heats/heat_rows.h"

namespace dao {
class Database;
}

namespace heats {

// The stored results the run would clear: those of entrants left without a lane in the
// finals (withdrawn, moved to the reserves or out).
ClearedResults finalResultsCleared(dao::Database& db, const FinalSeeding& seeding);

// Seats lanes 1..n of heat 1 of each final: a usable lane holding a ranked number gets that
// line's seat fields, any other lane an empty seat; every reserve row of the finals (lane
// 50 and up, any heat) is replaced by the filled reserve places of heat 1 in the reserve
// event, each with the class of the run. Rows of lanes above n stay as they are. False,
// with nothing written, when it would clear a stored result not among `agreed`.
bool writeFinalSeats(dao::Database& db, const FinalSeeding& seeding, const ClearedResults& agreed);

} // namespace heats
