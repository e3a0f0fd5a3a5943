// The statements behind Update and Delete: reading one row again, inserting, updating
// and deleting by row id, each prepared once per recordset. Insert and update give the
// row back as stored (RETURNING), so a write is one statement.

#include "platform/dao/dao_error.h"
#include "platform/dao/jet_text.h"
#include "platform/dao/recordset_state.h"

#include <sqlite3.h>

#include <functional>

namespace dao::detail {

QStringList namesFrom(Connection& conn, const QString& sql, const QString& argument)
{
    QStringList names;
    const std::shared_ptr<Statement> statement = conn.prepare(sql);
    StatementUse use(statement->handle);
    bindValue(statement->handle, 1, argument);
    while (sqlite3_step(statement->handle) == SQLITE_ROW)
        names.append(columnValue(statement->handle, 0, false).toString());
    return names;
}

namespace {

// The columns that tell the rows of `table` apart: its primary key, else its first
// unique index; none for a table with neither.
QStringList keyOf(Connection& conn, const QString& table)
{
    const QStringList key =
        namesFrom(conn, QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"), table);
    if (!key.isEmpty())
        return key;
    const QStringList unique = namesFrom(conn,
                                         QStringLiteral("SELECT il.name FROM pragma_index_list(?) il"
                                                        " WHERE il.[unique] = 1 AND il.partial = 0 ORDER BY il.seq"),
                                         table);
    if (unique.isEmpty())
        return {};
    return namesFrom(conn, QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), unique.first());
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
        fetchStatement = conn->prepare(QStringLiteral("SELECT ") + baseColumns() + QStringLiteral(" FROM ")
                                       + quoteIdentifier(table) + QStringLiteral(" WHERE rowid=?"));
    sqlite3_stmt* s = fetchStatement->handle;
    StatementUse use(s);
    sqlite3_bind_int64(s, 1, id);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE)
        return false;
    if (rc != SQLITE_ROW)
        conn->raise(rc);
    values.resize(cols.names.size());
    for (size_t c = 0; c < values.size(); ++c)
        values[c] = columnValue(s, static_cast<int>(c), cols.boolean[c]);
    return true;
}

bool RecordsetState::sameIdentity(const std::vector<QVariant>& now, const std::vector<QVariant>& read)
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
    if (!identityColumns.empty()) {
        for (const int c : identityColumns)
            if (!sameAt(now, read, static_cast<size_t>(c)))
                return false;
        return true;
    }
    for (size_t c = 0; c < now.size(); ++c)
        if (!cols.baseNames.at(static_cast<qsizetype>(c)).isEmpty() && !sameAt(now, read, c))
            return false;
    return true;
}

namespace {

// Runs a write that returns the row (row id first, then every field) and reads it.
Row runReturning(RecordsetState& s, const std::shared_ptr<Statement>& statement, const QVariantList& values)
{
    sqlite3_stmt* handle = statement->handle;
    StatementUse use(handle);
    for (int i = 0; i < values.size(); ++i)
        bindValue(handle, i + 1, values.at(i));
    Row row;
    int rc = sqlite3_step(handle);
    if (rc == SQLITE_ROW) {
        row.id = sqlite3_column_int64(handle, 0);
        row.values.resize(s.cols.names.size());
        for (size_t c = 0; c < row.values.size(); ++c)
            row.values[c] = columnValue(handle, static_cast<int>(c) + 1, s.cols.boolean[c]);
        rc = sqlite3_step(handle);
    }
    if (rc != SQLITE_DONE)
        s.conn->raise(rc);
    return row;
}

// The statement for the fields marked in `fields`, built when the shape changes.
const std::shared_ptr<Statement>& cachedWrite(RecordsetState& s, RecordsetState::CachedWrite& cache,
                                              const std::vector<bool>& fields, const std::function<QString()>& build)
{
    if (!cache.statement || cache.fields != fields) {
        cache.statement = s.conn->prepare(build());
        cache.fields = fields;
    }
    return cache.statement;
}

} // namespace

Row RecordsetState::insertBuffer(bool allFields)
{
    std::vector<bool> fields(buffer.size(), false);
    QVariantList values;
    for (size_t c = 0; c < buffer.size(); ++c) {
        fields[c] = (dirty[c] || allFields) && !cols.baseNames.at(static_cast<qsizetype>(c)).isEmpty()
                    && !buffer[c].isNull();
        if (fields[c])
            values.append(buffer[c]);
    }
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
                                             : QStringLiteral(" (") + names.join(QLatin1Char(','))
                                                   + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(','))
                                                   + QLatin1Char(')');
        return into + what + QStringLiteral(" RETURNING rowid,") + baseColumns();
    });
    return runReturning(*this, statement, values);
}

Row RecordsetState::updateBuffer(qint64 id)
{
    QVariantList values;
    for (size_t c = 0; c < buffer.size(); ++c)
        if (dirty[c])
            values.append(buffer[c]);
    values.append(id);
    const auto& statement = cachedWrite(*this, updateCache, dirty, [&] {
        QStringList sets;
        for (size_t c = 0; c < dirty.size(); ++c)
            if (dirty[c])
                sets.append(quoteIdentifier(cols.baseNames.at(static_cast<qsizetype>(c))) + QStringLiteral("=?"));
        return QStringLiteral("UPDATE ") + quoteIdentifier(table) + QStringLiteral(" SET ") + sets.join(QLatin1Char(','))
               + QStringLiteral(" WHERE rowid=? RETURNING rowid,") + baseColumns();
    });
    return runReturning(*this, statement, values);
}

void RecordsetState::deleteRow(qint64 id)
{
    if (!deleteStatement)
        deleteStatement = conn->prepare(QStringLiteral("DELETE FROM ") + quoteIdentifier(table) + QStringLiteral(" WHERE rowid=?"));
    StatementUse use(deleteStatement->handle);
    sqlite3_bind_int64(deleteStatement->handle, 1, id);
    const int rc = sqlite3_step(deleteStatement->handle);
    if (rc != SQLITE_DONE)
        conn->raise(rc);
}

} // namespace dao::detail
