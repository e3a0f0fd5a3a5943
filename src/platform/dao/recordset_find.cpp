// FindFirst / FindNext / FindPrevious / FindLast over the rows in memory. When the
// criteria require a field that leads an index of the base table to equal a literal, the
// table's index gives the candidate rows and only those are evaluated.

#include "platform/dao/criteria.h"
#include "platform/dao/recordset.h"
#include "platform/dao/recordset_state.h"

#include <sqlite3.h>

#include <algorithm>
#include <optional>

namespace dao {
namespace detail {
namespace {

const Criteria& criteriaOf(RecordsetState& s, const QString& text)
{
    if (!s.criteria || s.criteriaText != text) {
        s.criteria = std::make_shared<Criteria>(text, s.cols);
        s.criteriaText = text;
    }
    return *s.criteria;
}

void learnIndexes(RecordsetState& s)
{
    s.leadsIndex.assign(s.cols.names.size(), false);
    QStringList leading =
        namesFrom(*s.conn,
                  QStringLiteral("SELECT ii.name FROM pragma_index_list(?) il, pragma_index_info(il.name) ii"
                                 " WHERE ii.seqno = 0 AND il.partial = 0"),
                  s.table);
    leading.append(rowidAliasOf(*s.conn, s.table));
    for (qsizetype c = 0; c < s.cols.baseNames.size(); ++c)
        s.leadsIndex[static_cast<size_t>(c)] = !s.cols.baseNames.at(c).isEmpty() &&
                                               leading.contains(s.cols.baseNames.at(c), Qt::CaseInsensitive);
    s.leadsIndexKnown = true;
}

// An equality the table's index answers with the same or more rows than the criteria:
// a number against a numeric field, a text against a text field (compared by JETTEXT).
std::optional<Criteria::Equality> indexedEquality(RecordsetState& s, const Criteria& criteria)
{
    if (s.table.isEmpty())
        return std::nullopt; // a snapshot's rows are its own copies
    if (!s.leadsIndexKnown)
        learnIndexes(s);
    for (const Criteria::Equality& e : criteria.requiredEqualities()) {
        const size_t c = static_cast<size_t>(e.column);
        const int type = e.value.typeId();
        const bool numeric =
            type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Double;
        const Affinity affinity = s.cols.affinity[c];
        const bool sameKind = (numeric && (affinity == Affinity::Integer || affinity == Affinity::Real)) ||
                              (type == QMetaType::QString && affinity == Affinity::Text);
        if (s.leadsIndex[c] && sameKind && !s.cols.boolean[c])
            return e;
    }
    return std::nullopt;
}

// Positions (ascending) of the rows whose row id the index gives for the equality.
std::vector<qsizetype> candidates(RecordsetState& s, const Criteria::Equality& e)
{
    if (s.positionsVersion != s.rows.version()) {
        s.positionById.clear();
        s.positionById.reserve(s.rows.size());
        for (qsizetype at = 0; at < s.rows.size(); ++at)
            s.positionById.insert(s.rows[at].id, at);
        s.positionsVersion = s.rows.version();
    }
    const size_t c = static_cast<size_t>(e.column);
    const QString collate =
        s.cols.affinity[c] == Affinity::Text ? QStringLiteral(" COLLATE JETTEXT") : QString();
    const std::shared_ptr<Statement> statement = s.conn->prepare(
        QStringLiteral("SELECT rowid FROM ") + quoteIdentifier(s.table) + QStringLiteral(" WHERE ") +
        quoteIdentifier(s.cols.baseNames.at(e.column)) + QStringLiteral("=?") + collate);
    s.conn->checkTableLocks(*statement);
    StatementUse use(statement->handle);
    bindValue(statement->handle, 1, e.value);
    std::vector<qsizetype> found;
    int rc;
    while ((rc = s.conn->step(statement->handle)) == SQLITE_ROW) {
        const auto it = s.positionById.constFind(sqlite3_column_int64(statement->handle, 0));
        if (it != s.positionById.constEnd())
            found.push_back(*it);
    }
    if (rc != SQLITE_DONE)
        s.conn->raise(rc);
    std::sort(found.begin(), found.end());
    return found;
}

void moveTo(RecordsetState& s, std::optional<qsizetype> at)
{
    s.noMatch = !at;
    if (at) {
        s.pos = *at;
        s.currentDeleted = false;
    }
}

// Searches from `from` in steps of `step`; moves there on a hit, else leaves the
// position alone and sets NoMatch.
void find(RecordsetState& s, const QString& text, qsizetype from, int step)
{
    const Criteria& criteria = criteriaOf(s, text);
    const qsizetype size = s.rows.size();
    if (const auto equality = indexedEquality(s, criteria)) {
        std::vector<qsizetype> found = candidates(s, *equality);
        if (step < 0)
            std::reverse(found.begin(), found.end());
        for (const qsizetype at : found) {
            const bool ahead = step > 0 ? at >= from : at <= from;
            if (ahead && criteria.matches(s.rows[at].values))
                return moveTo(s, at);
        }
        return moveTo(s, std::nullopt);
    }
    for (qsizetype i = from; i >= 0 && i < size; i += step)
        if (criteria.matches(s.rows[i].values))
            return moveTo(s, i);
    moveTo(s, std::nullopt);
}

} // namespace
} // namespace detail

void Recordset::findFirst(const QString& criteria)
{
    detail::find(withRows(), criteria, 0, 1);
}

void Recordset::findLast(const QString& criteria)
{
    detail::RecordsetState& s = withRows();
    detail::find(s, criteria, s.rows.size() - 1, -1);
}

void Recordset::findNext(const QString& criteria)
{
    detail::RecordsetState& s = withRows();
    detail::find(s, criteria, s.currentDeleted ? s.pos : std::max<qsizetype>(s.pos + 1, 0), 1);
}

void Recordset::findPrevious(const QString& criteria)
{
    detail::RecordsetState& s = withRows();
    detail::find(s, criteria, std::min<qsizetype>(s.pos, s.rows.size()) - 1, -1);
}

} // namespace dao
