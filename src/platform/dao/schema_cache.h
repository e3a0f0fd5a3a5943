#pragma once
// What one connection has learned of its database's schema: which tables exist and the
// fields of each index a table recordset asked for. Kept while the schema cookie stays
// the same; every change of the schema, by any connection, changes the cookie.
// Internal to the layer.

#include "platform/dao/column_facts.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace dao::detail {

struct IndexColumns {
    QStringList names;
    ColumnFacts<bool> descending;
};

class SchemaCache {
public:
    SchemaCache() = default;
    // Moved only: the index last found points into its own hash.
    SchemaCache(SchemaCache&&) = default;
    SchemaCache& operator=(SchemaCache&&) = default;

    // Forgets everything when `cookie` is not the one the cache was filled under;
    // true when it was not.
    bool sync(int cookie);
    // The cookie the cache was filled under; none before the first sync.
    std::optional<int> cookie() const { return cookie_; }

    std::optional<bool> tableExists(const QString& table) const;
    void noteTable(const QString& table, bool exists);
    const IndexColumns* index(const QString& table, const QString& name) const;
    void noteIndex(const QString& table, const QString& name, const IndexColumns& columns);

private:
    std::optional<int> cookie_;
    QHash<QString, bool> tables_;
    // By table, then by the name asked for: looked up without a key made for it, as every
    // table open that chooses an index asks.
    QHash<QString, QHash<QString, IndexColumns>> indexes_;
    // The index last found: a table opened again and again chooses the same index. It stays
    // in place until an index is noted or the cache emptied.
    mutable QString lastTable_;
    mutable QString lastIndex_;
    mutable const IndexColumns* last_ = nullptr;
};

} // namespace dao::detail
