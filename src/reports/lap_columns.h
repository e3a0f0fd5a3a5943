#pragma once
// The lap area of an individual heat-result row: the row of distance labels (columns
// 46 to 53) and the lap cells under it (54 to 113, eight to a printed line), laid out by
// the layout code: hundreds the lap setting (1 automatic, 2 every lap, 3 goal only), tens
// the lap interval (1 every 25 m, 2 every 50 m, 3 every 100 m), units the distance.
// Column positions are 0-based (0 is フィールド1).

#include "reports/source_row.h"

namespace dao {
class Recordset;
}

namespace reports {

constexpr int kLapLabelFirst = 46;
constexpr int kLapCellFirst = 54;
constexpr int kLapCellLast = 113;

// The layout code from the lap setting, the touch-pad setting and the distance text
// (blanks around it ignored); 0 when any of the three is outside its list.
int layoutCode(int lapSetting, int touchBan, const QString& distance);

// Sets columns first..last to the empty text.
void clearLapColumns(WorkRow& row, int first, int last);

// Labels right-aligned in 46..53: `blank` empty columns, then step, 2 step, ...
void setLapLabels(WorkRow& row, int blank, int step);

// `count` cells of one 180-character lap field into columns from `start`: pick 1 every
// cell from the first, 2 every fourth from the fourth, 3 every second from the second.
void setLapCells(const QString& laps, WorkRow& row, int count, int start, int pick);

// True when the lane prints no laps: no goal time, or a reason other than open swim.
bool lapsWithheld(const SourceRow& src);

// Fills 46..113 of the row for the layout code from the lane's ラップ1..3: the labels,
// and the laps unless `noLap`. A code without a lap layout leaves every column empty.
void setIndividualLaps(int code, const SourceRow& src, WorkRow& row, bool noLap);

} // namespace reports

// The layout code of the loaded heading gPrtHead.
short FNC_PrtLayoutCodeGet();
