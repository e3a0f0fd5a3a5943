#include "platform/dao/schema_cache.h"

namespace dao::detail {

bool SchemaCache::sync(int cookie)
{
    if (cookie_ == cookie)
        return false;
    cookie_ = cookie;
    tables_.clear();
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
    const auto ofTable = indexes_.constFind(table);
    if (ofTable == indexes_.constEnd())
        return nullptr;
    const auto it = ofTable->constFind(name);
    return it == ofTable->constEnd() ? nullptr : &*it;
}

void SchemaCache::noteIndex(const QString& table, const QString& name, const IndexColumns& columns)
{
    indexes_[table].insert(name, columns);
}

} // namespace dao::detail
