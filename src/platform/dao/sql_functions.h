#pragma once
// What every connection gets at open: the JETTEXT collation and the engine's functions
// and LIKE that the programs' SQL uses.

struct sqlite3;

namespace dao::detail {

void registerJetFunctions(sqlite3* db);

} // namespace dao::detail
