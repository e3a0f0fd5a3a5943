#pragma once
// Class-grouped start lists: within each heat, the lanes in runs of swimmers of one class,
// with a marker on the row after which the next run begins.

#include "reports/start_common.h"

#include <array>

namespace report {
class ReportControl;
}

namespace reports {

// Block numbers of lanes 1..10 (index 0 unused): a new block at every change of class in
// lane order; empty lanes 0. `lanesAndClasses` holds (lane, class) in lane order.
std::array<int, 11> classBlocks(const std::vector<std::pair<int, int>>& lanesAndClasses);

// The marker column of lanes 1..rounds: "A" on the row before a new non-empty block, the
// empty text elsewhere; lanes beyond `lanes` get no marker (null).
std::array<QVariant, 11> classMarkers(const std::array<int, 11>& blocks, int lanes, int roundLanes);

} // namespace reports

void SUB_StartClassFormulaSet(report::ReportControl& control);
bool FNC_StartClassFill(const QVariant& vEvent, const QVariant& vHeat, short nLanes, const QString& sRound);
