#pragma once
// Moving a run of keys up by one to make room for an inserted row.

#include <QString>

namespace dao {
class Database;
}

namespace setup {

// Every row of `table` whose `key` lies in from .. bound-1 gets key + 1, highest first,
// so no two rows ever share a key. Runs inside the caller's transaction.
void shiftRunUp(dao::Database& db, const QString& table, const QString& key, int from, int bound);

} // namespace setup
