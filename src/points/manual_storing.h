#pragma once
// What the manual point entry writes: the recalculation, which stores every listed
// subtotal and rebuilds the listed targets' totals from all their subtotals, and the
// registration, which stores the rows as they stand. Each runs as one transaction: a
// failure (reported) leaves the meet as it was.

#include "points/manual_rows.h"
#include "points/total_recompute.h"

#include <vector>

namespace points {

// How the manual entry writes totals rebuilt from subtotals.
TotalStyle manualTotalStyle(const ManualSettings& settings);

// Stores the subtotals of `rows` as they stand (blank: the empty text), rebuilds each
// listed target's totals (class 0 and, with class division, the event's class) into the
// rows, and marks the event calculated under the settings code. False after a reported
// failure, when nothing was written.
bool SUB_PointRecalc(std::vector<QString>& rows, const ManualEvent& event, const ManualSettings& settings);

// Stores every row's subtotal and totals as they stand; after hand-edited values the event
// first loses its point system and calculated marks. False after a reported failure, when
// nothing was written.
bool SUB_PointDataToroku(const std::vector<QString>& rows, const ManualEvent& event, const ManualSettings& settings,
                         bool valuesEdited);

} // namespace points
