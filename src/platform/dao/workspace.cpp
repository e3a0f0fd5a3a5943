/*
 * Runs transaction levels over a group of databases, and ties each level to the life of a
 * Transaction object. The workspace holds its databases weakly and gathers the open ones afresh
 * for each begin, commit and rollback, so one closed or released meanwhile drops out. Its own
 * level count decides whether a begin is the outermost, which waits for locks, and whether a
 * database may still join. A Transaction ends its level once, through end, whichever of commit,
 * rollback or destruction comes first.
 */
#include "platform/dao/workspace.h"

#include "platform/dao/connection.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/lock_wait.h"
#include "platform/dao/transaction_rule.h"

#include <utility>

namespace dao {
namespace {

// No database joins a workspace whose transaction is open.
void refuseJoining(int workspaceLevel, const QString& path)
{
    if (workspaceLevel > 0)
        throw DaoError(err::OpenInsideTransaction, path);
}

} // namespace

Workspace::~Workspace() = default;

std::vector<std::shared_ptr<Database>> Workspace::openDatabases()
{
    std::vector<std::shared_ptr<Database>> open;
    std::erase_if(databases_, [](const std::weak_ptr<Database>& w) { return w.expired(); });
    // The strong pointers returned keep the databases alive while the caller goes through them.
    for (const auto& weak : databases_)
        if (auto db = weak.lock(); db && db->isOpen())
            open.push_back(db);
    return open;
}

std::shared_ptr<Database> Workspace::openDatabase(const QString& path, bool exclusive, bool readOnly)
{
    // Checked before the open, as adopt would refuse only once the file had been opened.
    refuseJoining(level_, path);
    auto db = Database::open(path, exclusive, readOnly);
    adopt(db);
    return db;
}

std::shared_ptr<Database> Workspace::createDatabase(const QString& path)
{
    refuseJoining(level_, path);
    auto db = Database::create(path);
    adopt(db);
    return db;
}

void Workspace::adopt(const std::shared_ptr<Database>& database)
{
    refuseJoining(level_, database->path());
    databases_.push_back(database);
}

void Workspace::beginTrans()
{
    const auto begin = [this] {
        std::vector<std::shared_ptr<Database>> begun;
        try {
            for (const auto& db : openDatabases()) {
                db->beginTrans();
                begun.push_back(db);
            }
        } catch (...) {
            // Undone newest first before the error leaves, so a failed attempt leaves no level on
            // the databases that had already begun.
            for (auto it = begun.rbegin(); it != begun.rend(); ++it)
                (*it)->rollbackQuietly();
            throw;
        }
    };
    if (level_ == 0) {
        // Held for the wait: the connections it is about stay alive.
        const std::vector<std::shared_ptr<Database>> open = openDatabases();
        std::vector<detail::Connection*> waitedOn;
        for (const auto& db : open)
            waitedOn.push_back(db->connection_.get());
        beginWaitingForLock(begin, waitedOn);
        detail::Connection::shareWrites(waitedOn);
    } else {
        begin();
    }
    // Reached only when every begin succeeded; after a throw the level is unchanged.
    ++level_;
}

void Workspace::commitTrans()
{
    if (level_ == 0)
        return;
    // Lowered before the commits, so the workspace level is over even when one of them throws.
    --level_;
    const std::vector<std::shared_ptr<Database>> open = openDatabases();
    for (size_t i = 0; i < open.size(); ++i) {
        if (open[i]->transactionLevel() == 0)
            continue;
        try {
            open[i]->commitTrans();
        } catch (...) {
            // The failing database and those after it are rolled back; with three databases and a
            // failure at index 1, those are 1 and 2, while 0 has already had its commit.
            for (size_t j = i; j < open.size(); ++j)
                open[j]->rollbackQuietly();
            throw;
        }
    }
}

void Workspace::rollback()
{
    if (level_ == 0)
        return;
    --level_;
    for (const auto& db : openDatabases())
        db->rollbackQuietly();
}

Transaction::Transaction(Workspace& workspace) : workspace_(&workspace) { workspace.beginTrans(); }

Transaction::Transaction(Database& database) : database_(&database)
{
    detail::Connection* const waitedOn[] = {database.connection_.get()};
    // Only the outermost level waits for the lock. If a begin throws here, the destructor does not
    // run, as the object was never completed.
    if (database.transactionLevel() == 0)
        beginWaitingForLock([&database] { database.beginTrans(); }, waitedOn);
    else
        database.beginTrans();
}

// The source is made inactive, so that its destructor does not end the level now owned by this
// object.
Transaction::Transaction(Transaction&& other) noexcept
    : workspace_(other.workspace_), database_(other.database_), active_(std::exchange(other.active_, false))
{
}

Transaction::~Transaction()
{
    if (active_)
        end(false);
}

void Transaction::end(bool keep)
{
    // Cleared first: if the commit throws, the destructor that runs during unwinding must not end
    // a level a second time.
    active_ = false;
    if (workspace_ != nullptr) {
        if (keep)
            workspace_->commitTrans();
        else
            workspace_->rollback();
        return;
    }
    if (keep) {
        try {
            database_->commitTrans();
        } catch (...) {
            // Workspace::commitTrans does its own rollback on failure; for a single database it is
            // done here.
            database_->rollbackQuietly();
            throw;
        }
    } else {
        database_->rollbackQuietly();
    }
}

void Transaction::commit()
{
    if (active_)
        end(true);
}

void Transaction::rollback()
{
    if (active_)
        end(false);
}

} // namespace dao
