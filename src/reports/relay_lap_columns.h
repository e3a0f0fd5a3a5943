#pragma once
// The lap area of a relay heat-result row: the label row (columns 46 to 53), one lap line
// per leg (54 to 85, eight columns each, right-aligned) holding the leg's splits measured
// from the leg's own start, and the team's running time at the end of each leg (86 to 89).
// The stored splits run from the race start; legs 2 to 4 subtract the previous leg's end.

#include "reports/source_row.h"

#include <QString>

namespace reports {

// Fills 46..113 of a relay team row for the layout code from ラップ1, ラップ2, the
// disqualified leg 失格泳者 and the status 事由入力ステータス. The disqualified leg and the
// legs after it print nothing; a status other than normal or open swim withholds the
// finish time. A code without a relay lap layout leaves every column empty.
void setRelayLaps(int code, const SourceRow& src, WorkRow& row);

} // namespace reports

// The time from `earlier` to `later` (8-character time texts) right-aligned in 8
// characters, or 8 blanks when either holds no time, a seconds part is not a number, or
// `earlier` is not before `later`. A time of 100 minutes or more comes back unaligned.
QString FNC_LapTimeDiff(const QString& later, const QString& earlier);

// Cell `index` + 1 (0-based `index`) of the lap text minus the previous leg's end, for
// printing.
QString FNC_LegLapGet(const QString& laps, int index, const QString& prev);
