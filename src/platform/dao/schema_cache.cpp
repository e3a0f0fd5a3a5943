/*
 * Remembers what one connection has learned about tables and indexes, each answer valid only for
 * the schema cookie last given to sync, which empties everything when the cookie differs.
 */
#include "platform/dao/schema_cache.h"

namespace dao::detail {

bool SchemaCache::sync(int cookie)
{
    if (cookie_ == cookie)
        return false;
    cookie_ = cookie;
    tables_.clear();
    last_ = nullptr;
    indexes_.clear();
    return true;
}

std::optional<bool> SchemaCache::tableExists(const QString& table) const
{
    const auto it = tables_.constFind(table);
    if (it == tables_.constEnd())
        return std::nullopt;
    return *it;
}

void SchemaCache::noteTable(const QString& table, bool exists) { tables_.insert(table, exists); }

const IndexColumns* SchemaCache::index(const QString& table, const QString& name) const
{
    // A repeat of the last lookup is answered by two string comparisons, without hashing either
    // name.
    if (last_ != nullptr && lastIndex_ == name && lastTable_ == table)
        return last_;
    const auto ofTable = indexes_.constFind(table);
    if (ofTable == indexes_.constEnd())
        return nullptr;
    const auto it = ofTable->constFind(name);
    if (it == ofTable->constEnd())
        return nullptr;
    lastTable_ = table;
    lastIndex_ = name;
    last_ = &*it;
    return last_;
}

void SchemaCache::noteIndex(const QString& table, const QString& name, const IndexColumns& columns)
{
    // The insert can move or overwrite the entry the remembered pointer refers to, so the pointer
    // is dropped first.
    last_ = nullptr;
    indexes_[table].insert(name, columns);
}

} // namespace dao::detail
