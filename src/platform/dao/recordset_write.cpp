// The statements behind Update and Delete: reading one row again, inserting, updating
// and deleting by row id, each prepared once per recordset. After a write the row is
// read back as the table stores it, unless the values written already tell.

#include "platform/dao/dao_error.h"
#include "platform/dao/jet_text.h"
#include "platform/dao/recordset_state.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace dao::detail {

QStringList namesFrom(Connection& conn, const QString& sql, const QString& argument)
{
    QStringList names;
    const std::shared_ptr<Statement> statement = conn.prepare(sql);
    StatementUse use(statement->handle);
    bindValue(statement->handle, 1, argument);
    int rc;
    while ((rc = conn.step(statement->handle)) == SQLITE_ROW)
        names.append(columnValue(statement->handle, 0, false).toString());
    if (rc != SQLITE_DONE)
        conn.raise(rc);
    return names;
}

namespace {

// The columns that tell the rows of `table` apart: its primary key, else its first
// unique index, else the leading columns of its indexes (what a row is looked up by,
// such as the swimmer of an entry); none for a table without an index.
QStringList keyOf(Connection& conn, const QString& table)
{
    const QStringList key = namesFrom(
        conn, QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"), table);
    if (!key.isEmpty())
        return key;
    const QStringList unique =
        namesFrom(conn,
                  QStringLiteral("SELECT il.name FROM pragma_index_list(?) il"
                                 " WHERE il.[unique] = 1 AND il.partial = 0 ORDER BY il.seq"),
                  table);
    if (!unique.isEmpty())
        return namesFrom(conn, QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"),
                         unique.first());
    return namesFrom(
        conn,
        QStringLiteral("SELECT DISTINCT ii.name FROM pragma_index_list(?) il, pragma_index_info(il.name) ii"
                       " WHERE ii.seqno = 0 AND il.partial = 0"),
        table);
}

qsizetype columnOf(const QStringList& baseNames, const QString& column)
{
    for (qsizetype i = 0; i < baseNames.size(); ++i)
        if (baseNames.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool sameAt(const std::vector<QVariant>& a, const std::vector<QVariant>& b, size_t c)
{
    return jet::sameValue(a[c], b[c]);
}

} // namespace

const QString& RecordsetState::baseColumns()
{
    if (columnList.isEmpty()) {
        QStringList columns;
        for (const QString& base : cols.baseNames)
            columns.append(base.isEmpty() ? QStringLiteral("NULL") : quoteIdentifier(base));
        columnList = columns.join(QLatin1Char(','));
    }
    return columnList;
}

bool RecordsetState::fetchRow(qint64 id, std::vector<QVariant>& values)
{
    if (!fetchStatement)
        fetchStatement = conn->prepare(QStringLiteral("SELECT ") + baseColumns() + QStringLiteral(" FROM ") +
                                       quoteIdentifier(table) + QStringLiteral(" WHERE rowid=?"));
    conn->admit(*fetchStatement); // kept from an earlier fetch, past prepare()'s check
    // Never a table's first statement: one left unmarked is marked first, and one marked later
    // than its open is asked whether another holder denied reading it in between.
    if (markScope != nullptr || (type == RecordsetType::Table && !readableWhileOpen))
        requireReadable(*fetchStatement);
    sqlite3_stmt* s = fetchStatement->handle;
    StatementUse use(s);
    sqlite3_bind_int64(s, 1, id);
    const int rc = conn->step(s);
    if (rc == SQLITE_DONE)
        return false;
    if (rc != SQLITE_ROW)
        conn->raise(rc);
    values.resize(cols.names.size());
    for (size_t c = 0; c < values.size(); ++c)
        values[c] = columnValue(s, static_cast<int>(c), cols.boolean[c]);
    return true;
}

QString rowidAliasOf(Connection& conn, const QString& table)
{
    const QStringList alias = namesFrom(
        conn,
        QStringLiteral("SELECT name FROM pragma_table_info(?1) WHERE pk = 1 AND upper(type) = 'INTEGER'"
                       " AND (SELECT count(*) FROM pragma_table_info(?1) WHERE pk > 0) = 1"),
        table);
    return alias.isEmpty() ? QString() : alias.first();
}

int RecordsetState::rowidColumn()
{
    if (rowidField == -2) {
        const QString alias = rowidAliasOf(*conn, table);
        rowidField = alias.isEmpty() ? -1 : static_cast<int>(columnOf(cols.baseNames, alias));
    }
    return rowidField;
}

const std::vector<int>& RecordsetState::identity()
{
    if (!identityKnown) {
        identityColumns.clear();
        for (const QString& column : keyOf(*conn, table)) {
            const qsizetype at = columnOf(cols.baseNames, column);
            if (at < 0) { // the recordset does not hold the whole key
                identityColumns.clear();
                break;
            }
            identityColumns.push_back(static_cast<int>(at));
        }
        identityKnown = true;
    }
    return identityColumns;
}

bool RecordsetState::sameIdentity(const std::vector<QVariant>& now, const std::vector<QVariant>& read)
{
    // Without key fields a row changed by another user cannot be told from another row
    // in its row id: it counts as changed (3197), as before.
    for (const int c : identity())
        if (!sameAt(now, read, static_cast<size_t>(c)))
            return false;
    return true;
}

namespace {

// Runs a write with the values `bindValues` hands to the binder it is given, in the order
// of the statement's parameters: bound where they stand, with no list of them built.
template <typename BindValues>
void runWrite(RecordsetState& s, const std::shared_ptr<Statement>& statement, BindValues&& bindValues)
{
    s.conn->admit(*statement); // kept from an earlier write, past prepare()'s check
    sqlite3_stmt* handle = statement->handle;
    BoundTextRoom texts;
    StatementUse use(handle);
    int next = 1;
    bindValues([&](const QVariant& value) { bindValue(handle, next++, value, &texts); });
    const int rc = sqlite3_step(handle);
    if (rc != SQLITE_DONE)
        s.conn->raise(rc);
}

// The row as stored, read back after a write.
Row readBack(RecordsetState& s, qint64 id)
{
    Row row{id, {}, false};
    s.fetchRow(id, row.values);
    return row;
}

// The statement for the fields marked in `fields`, built when the shape changes.
const std::shared_ptr<Statement>& cachedWrite(RecordsetState& s, RecordsetState::CachedWrite& cache,
                                              const std::vector<bool>& fields,
                                              const std::function<QString()>& build)
{
    if (!cache.statement || cache.fields != fields) {
        cache.statement = s.conn->prepare(build());
        cache.fields = fields;
    }
    return cache.statement;
}

} // namespace

namespace {

// What a field reads back after `value` was written to it, where that is plain from
// the value: a text in a text column, an integer in an integer column, a yes/no in a
// yes/no column, null anywhere. Empty where the column's conversions decide.
std::optional<QVariant> readBackAs(const QVariant& value, Affinity affinity, bool boolean)
{
    if (value.isNull())
        return QVariant();
    switch (value.typeId()) {
    case QMetaType::QString:
        if (affinity == Affinity::Text)
            return value;
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
        if (affinity == Affinity::Integer && !boolean)
            return QVariant(value.toLongLong());
        break;
    case QMetaType::Bool:
        if (boolean)
            return value;
        break;
    default:
        break;
    }
    return std::nullopt;
}

} // namespace

qint64 RecordsetState::insertBuffer(bool allFields)
{
    std::vector<bool>& fields = insertFields;
    fields.assign(buffer.size(), false);
    for (size_t c = 0; c < buffer.size(); ++c)
        fields[c] = (dirty[c] || allFields) && !cols.baseNames.at(static_cast<qsizetype>(c)).isEmpty() &&
                    !buffer[c].isNull();
    const auto& statement = cachedWrite(*this, insertCache, fields, [&] {
        QStringList names;
        QStringList marks;
        for (size_t c = 0; c < fields.size(); ++c) {
            if (!fields[c])
                continue;
            names.append(quoteIdentifier(cols.baseNames.at(static_cast<qsizetype>(c))));
            marks.append(QStringLiteral("?"));
        }
        const QString into = QStringLiteral("INSERT INTO ") + quoteIdentifier(table);
        const QString what = names.isEmpty() ? QStringLiteral(" DEFAULT VALUES")
                                             : QStringLiteral(" (") + names.join(QLatin1Char(',')) +
                                                   QStringLiteral(") VALUES (") +
                                                   marks.join(QLatin1Char(',')) + QLatin1Char(')');
        return into + what;
    });
    runWrite(*this, statement, [&](const auto& bind) {
        for (size_t c = 0; c < buffer.size(); ++c)
            if (fields[c])
                bind(buffer[c]);
    });
    return sqlite3_last_insert_rowid(conn->db());
}

Row RecordsetState::insertedRow(qint64 id)
{
    // The row as stored is known without reading it unless a field left out has a
    // default or a written one converts. The table's columns are looked up only for a
    // field left out.
    const std::vector<bool>& fields = insertCache.fields;
    Row fresh{id, std::vector<QVariant>(buffer.size()), false};
    for (size_t c = 0; c < buffer.size(); ++c) {
        std::optional<QVariant> stored;
        if (fields[c])
            stored = readBackAs(buffer[c], cols.affinity[c], cols.boolean[c]);
        else if (static_cast<int>(c) == rowidColumn())
            stored = QVariant(id);
        else if (!hasDefault(c))
            stored = QVariant();
        if (!stored)
            return readBack(*this, id);
        fresh.values[c] = *stored;
    }
    return fresh;
}

bool RecordsetState::hasDefault(size_t field)
{
    if (!defaultsKnown) {
        const QStringList defaulted = namesFrom(
            *conn, QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE dflt_value IS NOT NULL"),
            table);
        withDefault.assign(buffer.size(), false);
        for (const QString& column : defaulted)
            if (const qsizetype at = columnOf(cols.baseNames, column); at >= 0)
                withDefault[static_cast<size_t>(at)] = true;
        defaultsKnown = true;
    }
    return withDefault[field];
}

namespace {

// Binds the new values of the fields being written, in field order.
template <typename Bind> void bindDirtyValues(const RecordsetState& s, const Bind& bind)
{
    for (size_t c = 0; c < s.buffer.size(); ++c)
        if (s.dirty[c])
            bind(s.buffer[c]);
}

// True when `value` is the whole number `number` as read from the database.
bool holdsInteger(const QVariant& value, qint64 number)
{
    return value.typeId() == QMetaType::LongLong && !value.isNull()
           && *static_cast<const qlonglong*>(value.constData()) == number;
}

QString updateStatementText(const RecordsetState& s, const QString& condition)
{
    QStringList sets;
    for (size_t c = 0; c < s.dirty.size(); ++c)
        if (s.dirty[c])
            sets.append(quoteIdentifier(s.cols.baseNames.at(static_cast<qsizetype>(c))) + QStringLiteral("=?"));
    return QStringLiteral("UPDATE ") + quoteIdentifier(s.table) + QStringLiteral(" SET ") + sets.join(QLatin1Char(',')) +
           QStringLiteral(" WHERE rowid=?") + condition;
}

} // namespace

Row RecordsetState::storedAfterUpdate(qint64 id, const std::vector<QVariant>& before)
{
    // The row as stored afterwards is known without reading it again unless a key
    // field is given a new value (the row id itself may change) or a converting column
    // is written. A record written back whole gives its key the value it had.
    Row fresh{id, before, false};
    const std::vector<int>& key = identity();
    bool known = true;
    for (size_t c = 0; c < buffer.size() && known; ++c) {
        if (!dirty[c])
            continue;
        const std::optional<QVariant> stored = readBackAs(buffer[c], cols.affinity[c], cols.boolean[c]);
        known = stored
                && (std::find(key.begin(), key.end(), static_cast<int>(c)) == key.end()
                    || jet::sameValue(*stored, before[c]));
        if (known)
            fresh.values[c] = *stored;
    }
    if (known)
        return fresh;
    // A new value of an INTEGER PRIMARY KEY is the row's new row id.
    const int rowidField = rowidColumn();
    const bool moved = rowidField >= 0 && dirty[static_cast<size_t>(rowidField)];
    return readBack(*this, moved ? buffer[static_cast<size_t>(rowidField)].toLongLong() : id);
}

Row RecordsetState::updateBuffer(qint64 id, const std::vector<QVariant>& now)
{
    runWrite(*this, cachedWrite(*this, updateCache, dirty, [&] { return updateStatementText(*this, {}); }),
             [&](const auto& bind) {
                 bindDirtyValues(*this, bind);
                 bind(QVariant(id));
             });
    return storedAfterUpdate(id, now);
}

std::optional<Row> RecordsetState::updateIfUnchanged(const Row& row)
{
    // A field without a base column reads back as null: a row holding a value there
    // is told apart by the careful path.
    for (size_t c = 0; c < row.values.size(); ++c)
        if (cols.baseNames.at(static_cast<qsizetype>(c)).isEmpty() && !row.values[c].isNull())
            return std::nullopt;
    // The column that is the row id holds the row id the statement finds the row by: it
    // needs no check of its own, where it was read as that row id.
    const int rowidField = rowidColumn();
    if (rowidField >= 0 && !holdsInteger(row.values[static_cast<size_t>(rowidField)], row.id))
        return std::nullopt;
    const auto checked = [&](size_t c) {
        return static_cast<int>(c) != rowidField && !cols.baseNames.at(static_cast<qsizetype>(c)).isEmpty();
    };
    const auto& statement = cachedWrite(*this, guardedUpdateCache, dirty, [&] {
        // Every other column must still hold exactly what was read: text compared byte
        // for byte, so that a change of letter case counts as a change.
        QString condition;
        for (size_t c = 0; c < row.values.size(); ++c)
            if (checked(c))
                condition += QStringLiteral(" AND ") + quoteIdentifier(cols.baseNames.at(static_cast<qsizetype>(c)))
                             + QStringLiteral(" IS ? COLLATE BINARY");
        return updateStatementText(*this, condition);
    });
    runWrite(*this, statement, [&](const auto& bind) {
        bindDirtyValues(*this, bind);
        bind(QVariant(row.id));
        for (size_t c = 0; c < row.values.size(); ++c)
            if (checked(c))
                bind(row.values[c]);
    });
    if (sqlite3_changes(conn->db()) == 0)
        return std::nullopt;
    return storedAfterUpdate(row.id, row.values);
}

bool RecordsetState::deleteIfSameRow(const Row& row)
{
    const std::vector<int>& key = identity();
    if (!guardedDeleteStatement) {
        QString sql = QStringLiteral("DELETE FROM ") + quoteIdentifier(table) + QStringLiteral(" WHERE rowid=?");
        for (const int c : key)
            sql += QStringLiteral(" AND ") + quoteIdentifier(cols.baseNames.at(c)) + QStringLiteral(" IS ? COLLATE BINARY");
        guardedDeleteStatement = conn->prepare(sql);
    }
    runWrite(*this, guardedDeleteStatement, [&](const auto& bind) {
        bind(QVariant(row.id));
        for (const int c : key)
            bind(row.values[static_cast<size_t>(c)]);
    });
    return sqlite3_changes(conn->db()) > 0;
}

void RecordsetState::deleteRow(qint64 id)
{
    if (!deleteStatement)
        deleteStatement = conn->prepare(QStringLiteral("DELETE FROM ") + quoteIdentifier(table) +
                                        QStringLiteral(" WHERE rowid=?"));
    conn->admit(*deleteStatement);
    StatementUse use(deleteStatement->handle);
    sqlite3_bind_int64(deleteStatement->handle, 1, id);
    const int rc = sqlite3_step(deleteStatement->handle);
    if (rc != SQLITE_DONE)
        conn->raise(rc);
}

} // namespace dao::detail
