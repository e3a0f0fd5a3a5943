#pragma once
// Class-grouped heat results, for meets where one heat holds swimmers of several classes:
// consecutive lanes of one class form a group ("1組", "2組", ...), each swimmer is placed
// within the class, and a line of hyphens closes every group another group follows. The
// rows are written in print order: group by number, then status, place and lane.

#include "reports/row_fields.h"

#include <vector>

namespace report {
class ReportControl;
}

namespace reports {

// Results of lanes 1..10 of one heat whose swimmer exists, with the seat's class, in lane
// order: one query.
std::vector<MapRow> classHeatResults(int event, int heat);

// The work rows of the heat in print order (at most ten, places over every row).
std::vector<WorkRow> classHeatRows(const std::vector<MapRow>& results, int layout,
                                   const MemberBodyLookup& memberBody = {});

} // namespace reports

// "身組個１.rpt" for template kind 2 (one lap line), "身組個記.rpt" for any other.
void SUB_PrtClassRptSet(report::ReportControl& control, int nKind);

// Fills 組別結果印刷 with the class-grouped results of one heat; false when the heat has no
// swimmer rows or after a reported error.
bool FNC_PrtKumiClassSet(const QVariant& vEvent, const QVariant& vHeat, short nLayout);
