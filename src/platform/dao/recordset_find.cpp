// FindFirst / FindNext / FindPrevious / FindLast over the rows in memory.

#include "platform/dao/criteria.h"
#include "platform/dao/recordset.h"
#include "platform/dao/recordset_state.h"

namespace dao {
namespace {

// Searches from `from` in steps of `step`; moves there on a hit, else leaves the
// position alone and sets NoMatch.
void find(detail::RecordsetState& s, const QString& text, qsizetype from, int step)
{
    const detail::Criteria criteria(text, s.cols);
    const qsizetype size = s.rows.size();
    for (qsizetype i = from; i >= 0 && i < size; i += step) {
        if (criteria.matches(s.rows[i].values)) {
            s.pos = i;
            s.currentDeleted = false;
            s.noMatch = false;
            return;
        }
    }
    s.noMatch = true;
}

} // namespace

void Recordset::findFirst(const QString& criteria) { find(state(), criteria, 0, 1); }

void Recordset::findLast(const QString& criteria)
{
    detail::RecordsetState& s = state();
    find(s, criteria, s.rows.size() - 1, -1);
}

void Recordset::findNext(const QString& criteria)
{
    detail::RecordsetState& s = state();
    find(s, criteria, s.currentDeleted ? s.pos : std::max<qsizetype>(s.pos + 1, 0), 1);
}

void Recordset::findPrevious(const QString& criteria)
{
    detail::RecordsetState& s = state();
    find(s, criteria, std::min<qsizetype>(s.pos, s.rows.size()) - 1, -1);
}

} // namespace dao
