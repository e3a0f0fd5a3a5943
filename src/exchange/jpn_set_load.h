#pragma once
// What the meet-information screen takes from the open meet (its F1): names, venue, year,
// first day and days, course, facility and timing side, classes and pool conditions.

#include "exchange/jpn_games_dat.h"

#include <optional>
#include <utility>
#include <vector>

namespace dao {
class Database;
}

namespace exchange {

struct GamesSystemData {
    TGamesRecord record;  // code and timing system left empty; -1 = no selection
    std::vector<std::pair<int, QString>> classes;  // rows of the class grid
};

// nullopt when the settings table does not hold exactly one row. Each later part that
// cannot be read is left empty.
std::optional<GamesSystemData> loadGamesSystemData(dao::Database& db, bool classDivision);

} // namespace exchange
