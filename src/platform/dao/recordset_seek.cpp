// Index and Seek of table recordsets. The rows are kept in the order of the current
// index (texts by the JETTEXT rules), so Seek is a binary search in memory; before the
// rows are read, a Seek for equal keys is one query through the table's index.

#include "platform/dao/dao_error.h"
#include "platform/dao/jet_text.h"
#include "platform/dao/recordset.h"
#include "platform/dao/recordset_state.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace dao {
namespace detail {
namespace {

QVariantList query(Connection& conn, const QString& sql)
{
    QVariantList rows;
    const std::shared_ptr<Statement> statement = conn.prepare(sql);
    sqlite3_stmt* s = statement->handle;
    StatementUse use(s);
    int rc;
    while ((rc = conn.step(s)) == SQLITE_ROW) {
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
IndexColumns findIndex(Connection& conn, const QString& table, const QString& name)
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

// As found under the schema the recordset's open saw (the cache is checked there).
const IndexColumns& resolveIndex(Connection& conn, const QString& table, const QString& name)
{
    SchemaCache& schema = conn.schema();
    if (const IndexColumns* known = schema.index(table, name))
        return *known;
    schema.noteIndex(table, name, findIndex(conn, table, name));
    return *schema.index(table, name);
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
    // Rows added in key order go to the end: one comparison tells.
    if (rows.empty() || !indexLess(row, rows[rows.size() - 1]))
        return rows.size();
    return rows.partitionPoint([this, &row](const Row& r) { return !indexLess(row, r); });
}

qsizetype RecordsetState::positionOf(const Row& row) const
{
    const qsizetype first = keyColumns.empty() ? 0 : rows.partitionPoint([&](const Row& r) { return indexLess(r, row); });
    for (qsizetype at = first; at < rows.size(); ++at) {
        if (rows[at].id == row.id)
            return at;
        if (!keyColumns.empty() && indexLess(row, rows[at]))
            break;
    }
    return first; // gone meanwhile: where it would stand
}

void RecordsetState::sortByIndex()
{
    if (keyColumns.empty())
        return;
    std::vector<Row> all = rows.takeAll();
    std::stable_sort(all.begin(), all.end(), [this](const Row& a, const Row& b) { return indexLess(a, b); });
    rows.assign(std::move(all));
}

void RecordsetState::resolveKeyColumns()
{
    const IndexColumns& index = resolveIndex(*conn, table, indexName);
    std::vector<int> columns;
    for (const QString& column : index.names)
        columns.push_back(cols.require(column));
    keyColumns = std::move(columns);
    keyDescending = index.descending;
}

bool RecordsetState::probeSeek(const QVariantList& keys)
{
    for (qsizetype k = 0; k < keys.size(); ++k) {
        const size_t column = static_cast<size_t>(keyColumns[static_cast<size_t>(k)]);
        const Affinity affinity = cols.affinity[column];
        // Only where SQL compares as the engine does: a number with a numeric column,
        // a text with a text column.
        const int type = keys.at(k).typeId();
        const bool numeric = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double;
        const bool text = type == QMetaType::QString;
        const bool comparable = (numeric && (affinity == Affinity::Integer || affinity == Affinity::Real))
                                || (text && affinity == Affinity::Text);
        if (!comparable || cols.boolean[column])
            return false;
    }
    const QString* sql = cols.probeText(indexName, keys.size());
    if (sql == nullptr) {
        QStringList where;
        QStringList order;
        for (size_t k = 0; k < keyColumns.size(); ++k) {
            const size_t column = static_cast<size_t>(keyColumns[k]);
            if (cols.baseNames.at(static_cast<qsizetype>(column)).isEmpty())
                return false;
            const QString name = quoteIdentifier(cols.baseNames.at(static_cast<qsizetype>(column)));
            const QString collate = cols.affinity[column] == Affinity::Text ? QStringLiteral(" COLLATE JETTEXT") : QString();
            order.append(name + collate + (keyDescending[k] ? QStringLiteral(" DESC") : QString()));
            if (k < static_cast<size_t>(keys.size()))
                where.append(name + QStringLiteral("=?") + collate);
        }
        sql = &cols.keepProbe({indexName, keys.size(),
                               QStringLiteral("SELECT rowid,* FROM ") + quoteIdentifier(table) + QStringLiteral(" WHERE ")
                                   + where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ")
                                   + order.join(QLatin1Char(',')) + QStringLiteral(",rowid LIMIT 1")});
    }
    const std::shared_ptr<Statement> statement = conn->prepare(*sql);
    requireReadable(*statement);
    sqlite3_stmt* s = statement->handle;
    StatementUse use(s);
    bindAll(s, keys);
    const int rc = conn->step(s);
    if (!ranUnderDescribedSchema(rc)) {
        describeAfresh(); // the caller takes the keys to the index as it is now
        return false;
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        conn->raise(rc);
    firstRowRead();
    probe.reset();
    probeMissed = rc == SQLITE_DONE;
    if (rc == SQLITE_ROW)
        probe = tableRow(s);
    noMatch = probeMissed;
    currentDeleted = false;
    return true;
}

} // namespace detail

using detail::RecordsetState;

void Recordset::setIndex(const QString& name)
{
    RecordsetState& s = state();
    if (s.type != RecordsetType::Table)
        throw DaoError(err::NotSupported);
    // An index the schema cache holds is taken on trust with the description: the first
    // statement tells whether the schema changed since. One it must ask the file about is asked
    // under the schema as it is now, as is one the trusted description cannot give.
    if (s.describedUnder && !s.conn->schema().index(s.table, name))
        s.confirmDescriptionNow();
    const QString previous = std::exchange(s.indexName, name);
    try {
        try {
            s.resolveKeyColumns();
        } catch (const DaoError&) {
            if (!s.describedUnder)
                throw;
            s.confirmDescriptionNow();
            s.resolveKeyColumns();
        }
    } catch (...) {
        s.indexName = previous;
        throw;
    }
    if (!s.rowsRead) {
        // The first row of the new order is current once the rows are read; a table that
        // holds none stays at its end.
        if (s.probe || !s.emptyWhenOpened) {
            s.probe.reset();
            s.probeMissed = false;
        }
        return;
    }
    s.sortByIndex();
    s.pos = 0;
    s.currentDeleted = false;
}

QString Recordset::index() const { return state().indexName; }

void Recordset::seek(const QString& comparison, const QVariantList& keys)
{
    RecordsetState& s = state();
    if (s.type != RecordsetType::Table)
        throw DaoError(err::NotSupported);
    const QString op = comparison.trimmed();
    QVariantList wanted;
    // The keys go to the index as it is when the table is read: a first read that finds the
    // table changed since the open takes them again.
    for (int described = -1; described != s.descriptions;) {
        described = s.descriptions;
        if (s.keyColumns.empty())
            throw DaoError(err::NoCurrentIndex);
        if (keys.isEmpty() || keys.size() > static_cast<qsizetype>(s.keyColumns.size()))
            throw DaoError(err::TypeMismatch);
        // The caller's own keys, shared, unless one of them must change.
        wanted = keys;
        for (qsizetype k = 0; k < keys.size(); ++k)
            if (std::optional<QVariant> key =
                    detail::coerced(keys.at(k), s.cols.affinity[static_cast<size_t>(s.keyColumns[static_cast<size_t>(k)])]))
                wanted[k] = std::move(*key);
        // A few look-ups cost a query each; a caller that keeps seeking is better served by
        // every row in memory, one read for all.
        constexpr int kQueriedSeeks = 8;
        if (!s.rowsRead && op == QStringLiteral("=") && ++s.queriedSeeks <= kQueriedSeeks && s.probeSeek(wanted))
            return;
        if (described == s.descriptions)
            s.ensureRows();
    }
    const qsizetype size = s.rows.size();
    // The first row at or after the keys, or the first after them: each a binary search,
    // run only for the comparisons that need it.
    const auto lower = [&] { return s.rows.partitionPoint([&](const detail::Row& r) { return s.compareKey(r, wanted) < 0; }); };
    const auto upper = [&] { return s.rows.partitionPoint([&](const detail::Row& r) { return s.compareKey(r, wanted) <= 0; }); };
    qsizetype found = -1;
    if (op == QStringLiteral("=")) {
        const qsizetype at = lower();
        found = at < size && s.compareKey(s.rows[at], wanted) == 0 ? at : -1;
    } else if (op == QStringLiteral(">=")) {
        const qsizetype at = lower();
        found = at < size ? at : -1;
    } else if (op == QStringLiteral(">")) {
        const qsizetype at = upper();
        found = at < size ? at : -1;
    } else if (op == QStringLiteral("<")) {
        found = lower() - 1;
    } else if (op == QStringLiteral("<=")) {
        found = upper() - 1;
    } else {
        throw DaoError(err::SyntaxError, comparison);
    }
    s.currentDeleted = false;
    s.noMatch = found < 0;
    s.pos = found < 0 ? size : found;
}

} // namespace dao
