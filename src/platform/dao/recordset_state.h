#pragma once
// The inside of a recordset: its rows in memory, the columns, the position and the
// edit buffer. Internal to the layer.

#include "platform/dao/connection.h"
#include "platform/dao/recordset.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace dao::detail {

enum class Affinity { Integer, Real, Text, None };

struct Columns {
    QStringList names;
    QHash<QString, int> byName;      // exact name -> position (the common case, no folding)
    QHash<QString, int> byKey;       // jet::fieldKey(name) -> position
    std::vector<bool> boolean;       // declared as a boolean: read -1/0 as bool
    std::vector<Affinity> affinity;
    QStringList baseNames;           // column of the base table; empty when not writable
    int find(const QString& name) const;
    int require(const QString& name) const; // 3265 when missing
};

struct Row {
    qint64 id = 0;
    std::vector<QVariant> values;
    bool vanished = false; // found deleted by another user at Update
};

struct RecordsetState {
    std::shared_ptr<Connection> conn;
    RecordsetType type = RecordsetType::Snapshot;
    int options = 0;
    QString loadSql; // SQLite SQL; with rowid first when `table` is set
    QVariantList params;
    QString table;   // base table written by edits; empty: not updatable
    Columns cols;
    std::vector<Row> rows;
    qsizetype pos = 0;      // -1 before the first row, rows.size() after the last
    bool currentDeleted = false;
    bool noMatch = false;
    qint64 nextId = 1;      // row ids of recordsets without rowid
    Bookmark lastModified = -1;

    EditMode mode = EditMode::None;
    std::vector<QVariant> buffer;
    std::vector<bool> dirty;
    bool pessimistic = false;
    bool editLockHeld = false;

    QString indexName;
    std::vector<int> keyColumns;
    std::vector<bool> keyDescending;

    QString lockedTable;
    bool tableOpen = false; // marked open in the lock file (closed with the recordset)
    bool deniedRead = false;
    bool deniedWrite = false;

    ~RecordsetState();
    void load();
    void describeColumns(sqlite3_stmt* statement, int firstColumn);
    Row& current();
    const Row& current() const;
    bool hasCurrent() const;
    void requireUpdatable() const;
    void releaseLocks();

    // Seeking and ordering by the current index.
    int compareKey(const Row& row, const QVariantList& keys) const;
    bool indexLess(const Row& a, const Row& b) const;
    qsizetype sortedPosition(const Row& row) const;
    // One row as the table holds it now; false when it is gone.
    bool fetchRow(qint64 id, std::vector<QVariant>& values);
    QString refreshSql() const;
    mutable QString refreshText; // built once: the columns do not change after the first load
};

QVariant coerce(const QVariant& value, Affinity affinity);

} // namespace dao::detail
