#pragma once
// One final seeding written as a whole: the A final (or single final), the B final, the
// reserve list and, in automatic mode, the swim-offs of ties across a boundary, all in one
// transaction, so that a failure leaves the heat sheets and the programme as they were.

#include "heats/heat_rows.h"
#include "heats/ranking_read.h"
#include "heats/swim_off.h"

#include <optional>

namespace dao {
class Database;
}

namespace heats {

struct FinalSeeding {
    int aFinal = 0;                     // event number of the A final or single final
    int bFinal = 0;                     // event number of the B final, 0 without one
    FinalLaneSettings finalLanes;       // lanes of the finals; bFinal set with a B final
    FinalLaneSettings preliminaryLanes; // lanes of a swim-off
    std::vector<RankingLine> ranking;
    FinalComposition composition;
    bool swimOffs = true;               // automatic mode: ties across a boundary swim again
    bool relay = false;                 // seats hold relay teams, with their legs
    int runClass = 0;                   // class of the reserve rows, 0 without class division
    SwimOffEvent preliminary;           // the programme facts a swim-off takes over (number unused)
    // The ranking a manual seating was composed against: read again before anything is
    // written, and nothing written when it changed.
    std::optional<RankingRead> rankingRead;
};

enum class SwimOffProblem { None, NoProgramme, NoSeats };

struct SwimOffNotice {
    int eventNo = 0;
    bool bFinalBoundary = false;
};

// A number the run would seat that its register does not hold.
struct UnregisteredSeat {
    SeatPlace place; // column None: a seat of a swim-off only
    int leg = 0;     // 1..4 for a relay leg of the seat, 0 for the seat itself
    int number = 0;
    bool team = false;
    bool operator==(const UnregisteredSeat&) const = default;
};

struct FinalSeedingResult {
    std::vector<SwimOffNotice> swimOffs; // in the order they were created
    SwimOffProblem problem = SwimOffProblem::None;
    // Nothing was written: the run would clear a result stored after the operator agreed.
    bool resultsChanged = false;
    // Nothing was written: the ranking changed since `rankingRead`; the ranking as it is now.
    std::optional<RankingRead> rankingNow;
    // Nothing was written: a number to seat is not registered (any more).
    std::optional<UnregisteredSeat> unregistered;
};

// Writes it all, clearing no stored result but those `agreed`, when the ranking is still the
// one read and every number it seats (a lane, a reserve place, a relay leg, a swim-off seat)
// is registered; database errors are thrown and the caller holds the transaction.
FinalSeedingResult writeFinalSeeding(dao::Database& db, const FinalSeeding& seeding, const ClearedResults& agreed);

// The caption of the final seeding screen, under which its errors and messages are shown.
QString finalSeedingCaption();

// The stored results the run would clear, read on swgene::gDB under the database-error
// convention; false after a reported failure.
bool readFinalResultsCleared(const FinalSeeding& seeding, ClearedResults& cleared);

enum class FinalWrite { Written, Failed, ResultsChanged, RankingChanged, Unregistered };

// Writes it all on swgene::gDB in one transaction under the database-error convention,
// clearing no stored result but those `agreed`. Failed after a reported failure and
// ResultsChanged when a result to clear was stored meanwhile, RankingChanged when the
// preliminary's ranking changed since it was read, Unregistered when a number to seat is
// not registered: nothing stays written.
FinalWrite SUB_KesshoHangumiWrite(const FinalSeeding& seeding, const ClearedResults& agreed, FinalSeedingResult& result);

// Tells the operator the swim-offs that were set, or why one could not be.
void tellSwimOffs(const FinalSeedingResult& result, bool bFinal);

} // namespace heats
