#pragma once
// The workspace: the databases of the run and the transactions over all of them. A transaction begins a
// level on every database the workspace holds; a nested level is a savepoint, so an inner rollback undoes
// only the work of its own level. No database joins the workspace while a transaction is open: opening,
// creating or taking one in is refused then (3996) before anything is opened, and the transaction goes
// on (joined, its first inner level would begin it alone, committing it beyond the outer rollback).
// A workspace transaction writes ONE of its databases: once one has been written in it, a write to another
// (a script too) is refused (3998) before it changes anything, and the transaction goes on; a level rolled
// back takes its writes out of the count. Each database is a connection of its own, and two connections
// cannot commit two files as one: a later commit failing (a reader given up, the engine's own rollback)
// would leave the earlier database committed. Work that writes two databases runs one transaction on each.
// Transactions are begun only through `Transaction`, so that every level ends with the scope that began
// it: committed, or rolled back on any error, exception or lock not obtained. The outermost level takes
// each database's write lock before anything is read, waiting through the process's lock waiter
// (lock_wait.h) while another user holds it.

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

    int transactionLevel() const { return level_; }

private:
    friend class Transaction;
    // All or nothing: a database that cannot begin leaves none begun.
    void beginTrans();
    // A failed commit leaves the level rolled back on every database.
    void commitTrans();
    void rollback();
    std::vector<std::shared_ptr<Database>> openDatabases();
    std::vector<std::weak_ptr<Database>> databases_;
    int level_ = 0;
};

// A transaction level as a scope object: begins on construction (or throws with nothing
// begun), rolls back on destruction unless committed. On a workspace it spans every database
// the workspace holds; on a database, that database alone.
class Transaction {
public:
    explicit Transaction(Workspace& workspace);
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(Transaction&& other) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    Transaction& operator=(Transaction&&) = delete;

    // Ends the level; when the commit fails the level is rolled back and the error thrown.
    void commit();
    void rollback();
    bool active() const { return active_; }

private:
    void end(bool keep);
    Workspace* workspace_ = nullptr;
    Database* database_ = nullptr;
    bool active_ = true;
};

} // namespace dao
