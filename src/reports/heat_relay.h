#pragma once
// Relay heat results: the saved results of one relay heat turned into the rows of
// 組別結果印刷, one per team of lanes 1 to 10 in lane order (at most ten), each carrying the
// report heading, the place, the team, its four leg swimmers, the goal, the lead-off split and
// the leg lines of the layout code. Column positions are 0-based.

#include "reports/row_fields.h"

#include <map>
#include <vector>

namespace reports {

// Results of lanes 1..10 of one heat whose team exists, in lane order: one query.
std::vector<MapRow> relayHeatResults(int event, int heat);

// The leg swimmers (選手番号, 氏名, カナ, 学校, 学年) named by the seats of one heat, or of the
// whole event when `heat` is 0, by swimmer number: one query.
std::map<int, MapRow> relayLegSwimmers(int event, int heat, int firstLeg = 1, int lastLeg = 4);

// The work rows of the heat's teams: places count every row, at most ten rows are kept.
std::vector<WorkRow> relayHeatRows(const std::vector<MapRow>& results, const std::map<int, MapRow>& legs,
                                   const QString& heatText, int layout);

} // namespace reports

// Fills 組別結果印刷 with the relay results of one heat (the heading gPrtHead and gPrtTime
// loaded for the event); false when the heat has no team rows or after a reported error.
bool FNC_PrtKumiRelaySet(const QVariant& vEvent, const QVariant& vHeat, short nLayout);
