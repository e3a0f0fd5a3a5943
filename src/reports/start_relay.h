#pragma once
// Relay start lists: four rows a lane (one a leg), with the team's organisation, school
// mark and time, each leg swimmer's name and school year, then the reserves of a final.

#include "reports/start_common.h"

namespace report {
class ReportControl;
}

namespace reports {

// The four rows of a team: seated in `lane` of `heat`, or reserve number `lane` (seated
// false). `legs` holds the leg swimmers by number (missing: no swimmer columns).
std::vector<WorkRow> relayTeamRows(const SourceRow& team, const std::map<int, MapRow>& legs,
                                   const StartRequest& request, int heat, int lane, bool seated);
// The four rows of a lane without a team, within the lanes in use or beyond them.
std::vector<WorkRow> relayEmptyRows(const StartRequest& request, int heat, int lane, bool inUse);

} // namespace reports

bool FNC_StartRelayFill(const QVariant& vEvent, const QVariant& vHeat, short nLanes);
bool FNC_StartRelayPrt(report::ReportControl& control, const QVariant& vEvent, const QVariant& vHeat,
                       short nYosenNo);
