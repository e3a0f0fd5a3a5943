#pragma once
// Reading and writing the classes. Database errors are thrown (dao::DaoError).

#include "setup/class_rules.h"
#include "setup/numbering.h"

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

std::vector<StoredClass> readClasses(dao::Database& db);
// How many classes are stored; a refused read throws, so it is never taken for none.
int countClasses(dao::Database& db);
std::optional<StoredClass> readClass(dao::Database& db, int number);

// Adds or overwrites the class of row.number, in one transaction.
// A stored row passes the screen's guard first: one the screen could not read is asked
// about (3197).
void saveClass(dao::Workspace& ws, dao::Database& db, const ClassRow& row, common::UnreadOverwrite& guard);

// Moves the run placement.number .. bound-1 up by one and adds the row at
// placement.number, in one transaction; a refused placement changes nothing.
void insertClass(dao::Workspace& ws, dao::Database& db, const Placement& placement, ClassRow row);

bool deleteClass(dao::Workspace& ws, dao::Database& db, int number);

} // namespace setup
