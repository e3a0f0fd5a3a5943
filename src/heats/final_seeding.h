#pragma once
// One final seeding written as a whole: the A final (or single final), the B final, the
// reserve list and, in automatic mode, the swim-offs of ties across a boundary, all in one
// transaction, so that a failure leaves the heat sheets and the programme as they were.
// The events are looked up in the stored programme inside that transaction: nothing is
// seated into a final another terminal has deleted or changed meanwhile.

#include "heats/final_events.h"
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
    FinalEvent preliminary;             // as the run found it, with the class of the run
    bool classDivision = false;
    // The ranking the seating was composed against: read again before anything is written,
    // and nothing written when it changed. Every seated number is one of its entrants, seated
    // as the stored preliminary results hold him, whether or not his register row is there.
    std::optional<RankingRead> rankingRead;
};

enum class SwimOffProblem { None, NoProgramme, NoSeats };

struct SwimOffNotice {
    int eventNo = 0;
    bool bFinalBoundary = false;
};

struct FinalSeedingResult {
    std::vector<SwimOffNotice> swimOffs; // in the order they were created
    SwimOffProblem problem = SwimOffProblem::None;
    // Nothing was written: the run would clear a result stored after the operator agreed.
    bool resultsChanged = false;
    // Nothing was written: the ranking changed since `rankingRead`; the ranking as it is now.
    std::optional<RankingRead> rankingNow;
    // Nothing was written: an event of the run is deleted or changed in the stored programme.
    std::optional<StaleEvent> staleEvent;
};

// Writes it all, clearing no stored result but those `agreed`, when the stored programme
// still holds the run's events as it found them and the ranking is still the one read;
// database errors are thrown and the caller holds the transaction.
FinalSeedingResult writeFinalSeeding(dao::Database& db, const FinalSeeding& seeding, const ClearedResults& agreed);

// The caption of the final seeding screen, under which its errors and messages are shown.
QString finalSeedingCaption();

// The stored results the run would clear, read on swgene::gDB under the database-error
// convention; false after a reported failure.
bool readFinalResultsCleared(const FinalSeeding& seeding, ClearedResults& cleared);

enum class FinalWrite { Written, Failed, ResultsChanged, RankingChanged, EventStale };

// Writes it all on swgene::gDB in one transaction under the database-error convention,
// clearing no stored result but those `agreed`. Failed after a reported failure and
// ResultsChanged when a result to clear was stored meanwhile, RankingChanged when the
// preliminary's ranking changed since it was read, EventStale when an event of the run is
// deleted or changed: nothing stays written.
FinalWrite SUB_KesshoHangumiWrite(const FinalSeeding& seeding, const ClearedResults& agreed, FinalSeedingResult& result);

// Tells the operator the swim-offs that were set, or why one could not be.
void tellSwimOffs(const FinalSeedingResult& result, bool bFinal);

// Tells the operator that nothing was seated, naming the event deleted or changed.
void tellEventStale(const StaleEvent& event);

} // namespace heats
