#pragma once
// Individual heat results: the saved results of one heat turned into the rows of
// 組別結果印刷, one per swimmer of lanes 1 to 10 in lane order (at most ten), each carrying
// the report heading, the place, the swimmer, the goal and the 800 m split with their record
// marks, and the lap area of the layout code. Column positions are 0-based.

#include "reports/row_fields.h"

#include <vector>

namespace reports {

// Results of lanes 1..10 of one heat whose swimmer exists, in lane order: one query.
std::vector<MapRow> individualHeatResults(int event, int heat);

// The work rows of the heat's results: places count every row, at most ten rows are kept.
// `heatText` is the heat as the caller passed it (the heat label of preliminaries).
std::vector<WorkRow> individualHeatRows(const std::vector<MapRow>& results, const QString& heatText,
                                        int layout, const MemberBodyLookup& memberBody = {});

} // namespace reports

// Fills 組別結果印刷 with the individual results of one heat (the heading gPrtHead and
// gPrtTime loaded for the event); false when the heat has no result rows or after a
// reported error.
bool FNC_PrtKumiKojinSet(const QVariant& vEvent, const QVariant& vHeat, short nLayout);
