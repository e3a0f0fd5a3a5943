#pragma once
// Reading and writing pool-condition readings, one row per day and time. Database
// errors are thrown (dao::DaoError).

#include "setup/pool_rules.h"

#include <optional>
#include <vector>

namespace common {
class UnreadOverwrite;
} // namespace common

namespace dao {
class Database;
class Workspace;
} // namespace dao

namespace setup {

std::vector<StoredReading> readReadings(dao::Database& db); // by day, then time
std::optional<StoredReading> readReading(dao::Database& db, const QString& date, const QString& time);

// Adds the reading, or overwrites the one of the same day and time, in one transaction. A
// stored reading passes the screen's guard first: one the screen could not read is asked
// about (3197).
void saveReading(dao::Workspace& ws, dao::Database& db, const PoolRow& row, common::UnreadOverwrite& guard);
bool deleteReading(dao::Database& db, const QString& date, const QString& time);

// The meet period as the screen keeps it: two texts of exactly 10 bytes (blanks when unset).
std::pair<QString, QString> readPeriod(dao::Database& db);

} // namespace setup
