#pragma once
// Whether the numbers a save seats are registered, read as they stand now: every save that
// seats a number asks inside its transaction, so that a number deleted elsewhere meanwhile
// is never seated (whoever is registered under it next would take over the seat).

#include <set>
#include <vector>

namespace dao {
class Database;
}

namespace heats {

// Those of `numbers` registered: relay teams' numbers in チームマスター, else swimmers'
// numbers in 選手マスター. One query for them all.
std::set<int> registeredAmong(dao::Database& db, const std::vector<int>& numbers, bool teams);

} // namespace heats
