#pragma once
// Swim-offs: when equal preliminary times straddle the boundary of a final, the tied
// swimmers swim again in a new event of round "スイムオフ" at a free event number.
// Finding the ties is a pure function; the writers throw dao::DaoError and the caller
// holds the transaction.

#include "heats/final_composition.h"

#include <optional>
#include <utility>

namespace dao {
class Database;
}

namespace heats {

// Tied lines swim in one swim-off at most.
constexpr int kMaxSwimOffLines = 10;

// One tie across a boundary: the ranking lines (0-based, in ranking order) that swim.
struct SwimOffTie {
    bool bFinalBoundary = false;
    std::vector<int> lines;
};

// The ties at the boundary of the A final (or single final) and, with a B final, of the
// B final; `usableLanes` is the number of lines each final takes. A boundary gives a tie
// only when its first line outside the final shares its tie mark with a line inside.
std::vector<SwimOffTie> swimOffTies(const std::vector<RankingLine>& ranking, int usableLanes, bool bFinal);

// The first `count` (1 or 2) event numbers of 1..999 that neither a programme row nor a
// heat row uses; 0 where there is none.
std::pair<int, int> freeEventNumbers(dao::Database& db, int count);

// The programme facts of the preliminary that a swim-off event takes over.
struct SwimOffEvent {
    int number = 0;
    int printedNo = 0;
    int sex = 0;
    QString stroke;   // 14 bytes
    QString distance; // 5 bytes
    int classNo = 0;
    QString date;     // 10 bytes
};

// Adds the swim-off's programme row with one heat; false when a programme row or a heat row
// holds the number.
bool createSwimOffEvent(dao::Database& db, const SwimOffEvent& event);

// Seats the tied lines in heat 1 of the swim-off, in the centre-lane order of the lanes of
// preliminaries, over the lanes usable for seeding; the other usable lanes get empty seats.
// False when no lane was usable.
bool writeSwimOffSeats(dao::Database& db, int eventNo, const SwimOffTie& tie, const std::vector<RankingLine>& ranking,
                       const FinalLaneSettings& preliminaryLanes);

} // namespace heats
