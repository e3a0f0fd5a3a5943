// Index and Seek of table recordsets. The rows are kept in the order of the current
// index (texts by the JETTEXT rules), so Seek is a binary search in memory.

#include "platform/dao/dao_error.h"
#include "platform/dao/jet_text.h"
#include "platform/dao/recordset.h"
#include "platform/dao/recordset_state.h"

#include <sqlite3.h>

#include <algorithm>

namespace dao {
namespace detail {
namespace {

struct IndexColumns {
    QStringList names;
    std::vector<bool> descending;
};

QVariantList query(Connection& conn, const QString& sql)
{
    QVariantList rows;
    const std::shared_ptr<Statement> statement = conn.prepare(sql);
    sqlite3_stmt* s = statement->handle;
    StatementUse use(s);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        QVariantList row;
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            row.append(columnValue(s, c, false));
        rows.append(QVariant(row));
    }
    if (rc != SQLITE_DONE)
        conn.raise(rc);
    return rows;
}

QString literal(const QString& text)
{
    QString q = text;
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

IndexColumns indexColumns(Connection& conn, const QString& index)
{
    IndexColumns result;
    for (const QVariant& v : query(conn, QStringLiteral("SELECT name, desc FROM pragma_index_xinfo(")
                                             + literal(index) + QStringLiteral(") WHERE key = 1 ORDER BY seqno"))) {
        const QVariantList row = v.toList();
        result.names.append(row.at(0).toString());
        result.descending.push_back(row.at(1).toInt() != 0);
    }
    return result;
}

// "PrimaryKey" is an index of that name or the table's primary key; another name is an
// index named so (alone or after the table name and "_"), or else a field of that name.
IndexColumns resolveIndex(Connection& conn, const QString& table, const QString& name)
{
    const QString wanted = jet::fieldKey(name);
    const QString prefixed = jet::fieldKey(table + QLatin1Char('_') + name);
    const bool primary = wanted == jet::fieldKey(QStringLiteral("PrimaryKey"));
    QString pkIndex;
    for (const QVariant& v : query(conn, QStringLiteral("SELECT name, origin FROM pragma_index_list(")
                                             + literal(table) + QLatin1Char(')'))) {
        const QVariantList row = v.toList();
        const QString key = jet::fieldKey(row.at(0).toString());
        if (key == wanted || key == prefixed)
            return indexColumns(conn, row.at(0).toString());
        if (row.at(1).toString() == QStringLiteral("pk"))
            pkIndex = row.at(0).toString();
    }
    IndexColumns result;
    if (primary && !pkIndex.isEmpty())
        return indexColumns(conn, pkIndex);
    const QString columnsSql = QStringLiteral("SELECT name, pk FROM pragma_table_info(") + literal(table)
                               + QStringLiteral(") ORDER BY pk");
    for (const QVariant& v : query(conn, columnsSql)) {
        const QVariantList row = v.toList();
        const bool take = primary ? row.at(1).toInt() > 0 : jet::fieldKey(row.at(0).toString()) == wanted;
        if (take) {
            result.names.append(row.at(0).toString());
            result.descending.push_back(false);
        }
    }
    if (result.names.isEmpty())
        throw DaoError(err::NotAnIndex, name);
    return result;
}

} // namespace

int RecordsetState::compareKey(const Row& row, const QVariantList& keys) const
{
    for (qsizetype k = 0; k < keys.size(); ++k) {
        const size_t column = static_cast<size_t>(keyColumns[static_cast<size_t>(k)]);
        int c = jet::compareValues(row.values[column], keys.at(k));
        if (keyDescending[static_cast<size_t>(k)])
            c = -c;
        if (c != 0)
            return c;
    }
    return 0;
}

bool RecordsetState::indexLess(const Row& a, const Row& b) const
{
    for (size_t k = 0; k < keyColumns.size(); ++k) {
        const size_t column = static_cast<size_t>(keyColumns[k]);
        int c = jet::compareValues(a.values[column], b.values[column]);
        if (keyDescending[k])
            c = -c;
        if (c != 0)
            return c < 0;
    }
    return false;
}

qsizetype RecordsetState::sortedPosition(const Row& row) const
{
    return rows.partitionPoint([this, &row](const Row& r) { return !indexLess(row, r); });
}

} // namespace detail

using detail::RecordsetState;

void Recordset::setIndex(const QString& name)
{
    RecordsetState& s = state();
    if (s.type != RecordsetType::Table)
        throw DaoError(err::NotSupported);
    const detail::IndexColumns index = detail::resolveIndex(*s.conn, s.table, name);
    std::vector<int> columns;
    for (const QString& column : index.names)
        columns.push_back(s.cols.require(column));
    s.indexName = name;
    s.keyColumns = columns;
    s.keyDescending = index.descending;
    std::vector<detail::Row> rows = s.rows.takeAll();
    std::stable_sort(rows.begin(), rows.end(),
                     [&s](const detail::Row& a, const detail::Row& b) { return s.indexLess(a, b); });
    s.rows.assign(std::move(rows));
    s.pos = 0;
    s.currentDeleted = false;
}

QString Recordset::index() const { return state().indexName; }

void Recordset::seek(const QString& comparison, const QVariantList& keys)
{
    RecordsetState& s = state();
    if (s.type != RecordsetType::Table)
        throw DaoError(err::NotSupported);
    if (s.keyColumns.empty())
        throw DaoError(err::NoCurrentIndex);
    if (keys.isEmpty() || keys.size() > static_cast<qsizetype>(s.keyColumns.size()))
        throw DaoError(err::TypeMismatch);
    QVariantList wanted;
    for (qsizetype k = 0; k < keys.size(); ++k)
        wanted.append(detail::coerce(keys.at(k), s.cols.affinity[static_cast<size_t>(s.keyColumns[static_cast<size_t>(k)])]));
    const qsizetype size = s.rows.size();
    const qsizetype lower = s.rows.partitionPoint([&](const detail::Row& r) { return s.compareKey(r, wanted) < 0; });
    const qsizetype upper = s.rows.partitionPoint([&](const detail::Row& r) { return s.compareKey(r, wanted) <= 0; });
    qsizetype found = -1;
    const QString op = comparison.trimmed();
    if (op == QStringLiteral("="))
        found = lower < size && s.compareKey(s.rows[lower], wanted) == 0 ? lower : -1;
    else if (op == QStringLiteral(">="))
        found = lower < size ? lower : -1;
    else if (op == QStringLiteral(">"))
        found = upper < size ? upper : -1;
    else if (op == QStringLiteral("<"))
        found = lower - 1;
    else if (op == QStringLiteral("<="))
        found = upper - 1;
    else
        throw DaoError(err::SyntaxError, comparison);
    s.currentDeleted = false;
    s.noMatch = found < 0;
    s.pos = found < 0 ? size : found;
}

} // namespace dao
