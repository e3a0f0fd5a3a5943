#pragma once
// Individual heat results: the saved results of one heat turned into the rows of
// 組別結果印刷, one per swimmer of lanes 1 to 10 in lane order (at most ten), each carrying
// the report heading, the place, the swimmer, the goal and the 800 m split with their record
// marks, and the lap area of the layout code. Column positions are 0-based.

#include "reports/row_fields.h"

#include <functional>
#include <vector>

namespace reports {

inline const QString kHeatResultTable = QStringLiteral("組別結果印刷");
constexpr size_t kMaxHeatRows = 10; // one per lane: a second seat on a lane is not printed

// Columns 0 to 17 of a heat row: row number, heat label, heading items, lane and place.
WorkRow heatRowHeading(const SourceRow& src, int number, int place, const QString& heatLabel);

// "組 :" and the heat as passed, right-aligned in 4 bytes, in preliminaries and timed
// finals; empty in the other rounds.
QString heatLabel(const QString& heatText);

// One swimmer's row: columns 0 to 113.
WorkRow individualHeatRow(const SourceRow& src, int number, int place, const QString& heatLabel, int layout,
                          const MemberBodyLookup& memberBody);

// The rows of a heat in lane order, at most ten, each built from its result, row number,
// place among every row of the heat and heat label.
using HeatRowBuilder = std::function<WorkRow(const SourceRow&, int number, int place, const QString& label)>;
std::vector<WorkRow> heatRows(const std::vector<MapRow>& results, const QString& heatText, const HeatRowBuilder& build);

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
