#pragma once
// The meet database as the programs open it. Other terminals write it beside this one, so
// every write to it runs inside a transaction: the database layer refuses any other.

#include <QString>

#include <memory>

namespace dao {
class Database;
class Workspace;
} // namespace dao

namespace common {

// Opens the meet database at `path` into `workspace`, shared or exclusively.
std::shared_ptr<dao::Database> openMeetDatabase(dao::Workspace& workspace, const QString& path,
                                                bool exclusive = false);

} // namespace common
