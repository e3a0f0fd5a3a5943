#pragma once
// The restore of a transfer set into the open meet: the meet held exclusively, every
// diskette read into the staging table first, then the meet emptied and rebuilt in one
// transaction. A Cancel, a refused diskette or a failing step leaves the meet as it was;
// every way out opens it shared again.

#include <QString>

#include <QStringList>

#include <functional>

namespace dao {
class Database;
}

namespace transfer {

class SetReader;

enum class RestoreEnd { Completed, Stopped, Failed };

struct RestoreHooks {
    std::function<void(const QString&)> status1 = [](const QString&) {};
    std::function<void(const QString&)> status2 = [](const QString&) {};
    std::function<void(int maximum, int value)> progress = [](int, int) {};
};

// The tables a restore empties, in their order.
const QStringList& tablesEmptiedByRestore();

// Runs the restore on the meet of swgene::gSwimMdbPath, staging in temp; messages go
// under title.
RestoreEnd runRestore(const QString& title, SetReader& reader, dao::Database& temp, const RestoreHooks& hooks);

} // namespace transfer
