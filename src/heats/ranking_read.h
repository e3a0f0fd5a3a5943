#pragma once
// A preliminary ranking as a final seeding read it, kept so that the registration can read
// it again inside its own transaction and tell what changed meanwhile. Pure functions
// besides the one read.

#include "heats/final_composition.h"
#include "heats/preliminary_ranking.h"

#include <vector>

namespace dao {
class Database;
}

namespace heats {

struct RankingRead {
    PreliminaryQuery query;
    int linesWanted = 0;
    std::vector<int> withdrawn;
    std::vector<PreliminaryResult> results; // every valid result, best first
    std::vector<RankingLine> lines;         // ranked from them
};

// Reads the valid results and ranks them.
RankingRead readRanking(dao::Database& db, const PreliminaryQuery& query, int linesWanted,
                        const std::vector<int>& withdrawn);

// The same reading again, as the results stand now.
RankingRead readAgain(dao::Database& db, const RankingRead& before);

// The entrants ranked in either reading whose result differs between them (present in one
// only, or another time, heat, lane, legs or class), by number; empty when the ranking is
// the same. Where the ranking differs and no ranked result does, the entrants whose line
// differs.
std::vector<PreliminaryResult> changedResults(const RankingRead& before, const RankingRead& now);

// The lines a seating kept against a changed ranking is written with: the lines of `now`,
// and for a seated entrant no longer ranked the line he was seated by.
std::vector<RankingLine> seatingLines(const std::vector<RankingLine>& now,
                                      const std::vector<RankingLine>& before,
                                      const FinalComposition& composition);

} // namespace heats
