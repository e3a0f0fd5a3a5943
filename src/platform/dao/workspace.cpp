#include "platform/dao/workspace.h"

#include "platform/dao/dao_error.h"

namespace dao {

Workspace::~Workspace() = default;

std::vector<std::shared_ptr<Database>> Workspace::openDatabases()
{
    std::vector<std::shared_ptr<Database>> open;
    std::erase_if(databases_, [](const std::weak_ptr<Database>& w) { return w.expired(); });
    for (const auto& weak : databases_)
        if (auto db = weak.lock(); db && db->isOpen())
            open.push_back(db);
    return open;
}

std::shared_ptr<Database> Workspace::openDatabase(const QString& path, bool exclusive, bool readOnly)
{
    auto db = Database::open(path, exclusive, readOnly);
    adopt(db);
    return db;
}

std::shared_ptr<Database> Workspace::createDatabase(const QString& path)
{
    auto db = Database::create(path);
    adopt(db);
    return db;
}

void Workspace::adopt(const std::shared_ptr<Database>& database) { databases_.push_back(database); }

void Workspace::beginTrans()
{
    for (const auto& db : openDatabases())
        db->beginTrans();
    ++level_;
}

void Workspace::commitTrans()
{
    if (level_ == 0)
        return;
    for (const auto& db : openDatabases())
        if (db->transactionLevel() > 0)
            db->commitTrans();
    --level_;
}

void Workspace::rollback()
{
    if (level_ == 0)
        return;
    for (const auto& db : openDatabases())
        if (db->transactionLevel() > 0)
            db->rollback();
    --level_;
}

Transaction::Transaction(Workspace& workspace) : workspace_(workspace) { workspace_.beginTrans(); }

Transaction::~Transaction()
{
    if (!active_)
        return;
    try {
        workspace_.rollback();
    } catch (const DaoError&) {
    }
}

void Transaction::commit()
{
    workspace_.commitTrans();
    active_ = false;
}

void Transaction::rollback()
{
    if (!active_)
        return;
    active_ = false;
    workspace_.rollback();
}

} // namespace dao
