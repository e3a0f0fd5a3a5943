#pragma once
// The workspace: the databases of the run and the transactions over all of them.
// BeginTrans begins a level on every database the workspace holds; a nested level is a
// savepoint, so an inner Rollback undoes only the work of its own level.

#include "platform/dao/database.h"

#include <memory>
#include <vector>

namespace dao {

class Workspace {
public:
    Workspace() = default;
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    std::shared_ptr<Database> openDatabase(const QString& path, bool exclusive = false,
                                           bool readOnly = false);
    std::shared_ptr<Database> createDatabase(const QString& path);
    // Takes a database opened elsewhere into the workspace's transactions.
    void adopt(const std::shared_ptr<Database>& database);

    void beginTrans();
    void commitTrans();
    void rollback();
    int transactionLevel() const { return level_; }

private:
    std::vector<std::shared_ptr<Database>> openDatabases();
    std::vector<std::weak_ptr<Database>> databases_;
    int level_ = 0;
};

// A transaction level as a scope object: begins on construction, rolls back on
// destruction unless committed.
class Transaction {
public:
    explicit Transaction(Workspace& workspace);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool active() const { return active_; }

private:
    Workspace& workspace_;
    bool active_ = true;
};

} // namespace dao
