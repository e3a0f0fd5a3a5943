#pragma once
// Column groups that the result reports share: heading items, blanked columns, the
// organisation pair, the affiliation pair, school and year, the place, the goal and the
// split with their record marks. Each writes into the work row from a column position the
// caller gives (0-based), from the caller's source row and the loaded heading gPrtHead.
// The recordset forms write the current new row of the work recordset; errors reach the
// caller's handler.

#include "reports/source_row.h"

#include <functional>
#include <vector>

namespace dao {
class Recordset;
}

// Heading item 1..14 (8 is the print time); "" for any other number.
QString FNC_PrtHeadGet(short nItem);

void SUB_PrtFieldClear(dao::Recordset& rsPrt, short nCount, short nStart);
void SUB_PrtDantaiSet(const dao::Recordset& rsSrc, dao::Recordset& rsPrt, short nCol);
void SUB_PrtShozokuSet(const dao::Recordset& rsSrc, dao::Recordset& rsPrt, short nCol);
void SUB_PrtGakunenSet(const dao::Recordset& rsSrc, dao::Recordset& rsPrt, short nCol);
// Place of the current row's result among the first nCount rows; the current row is kept.
short FNC_PrtJuniGet(dao::Recordset& rs, short nCount);
void SUB_PrtGoalSet(const dao::Recordset& rsSrc, dao::Recordset& rsPrt, short nCol);
void SUB_PrtSplitSet(const dao::Recordset& rsSrc, dao::Recordset& rsPrt, short nCol);

namespace reports {

// The same rules over plain rows. Columns a rule leaves unchanged are not put in `row`.
void clearFields(WorkRow& row, int count, int start);
// The member body of an individual row is looked up by number (by default one query each).
using MemberBodyLookup = std::function<QString(short)>;
void setDantai(const SourceRow& src, WorkRow& row, int col, const MemberBodyLookup& memberBody = {});
// A swimmer's 氏名 as the result sheets print it: whole (the register takes 30 bytes), blank-
// padded to the 12 bytes the sheets' rows have always carried.
QString swimmerName(const SourceRow& src);
void setShozoku(const SourceRow& src, WorkRow& row, int col);
void setGakunen(const SourceRow& src, WorkRow& row, int col);
void setGoal(const SourceRow& src, WorkRow& row, int col);
void setSplit(const SourceRow& src, WorkRow& row, int col);

// One result as the place counts it.
struct PlaceEntry {
    int status = 0; // 事由入力ステータス
    QString goal;   // ゴール as stored
};
// Place of every entry: 1 + the normal results with a smaller time text (ties share a
// place); 0 for a result that is not normal or has no time. Each time text is converted
// once and the places found by binary search, so an event of n rows costs n log n.
std::vector<int> placesOf(const std::vector<PlaceEntry>& entries);

} // namespace reports
