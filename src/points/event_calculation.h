#pragma once
// The automatic point calculation of one event: rank its results over all heats, book each
// target's points of the event, add them to the totals and mark the event calculated, after
// taking back what an earlier calculation of the event booked under the same settings code.

#include <functional>

// Calculates `event` with point system `pointSystem`; `sex`, `stroke` and `classNo` are the
// event's codes. The take-back, the booking, the totals and the mark are written together or
// not at all; a row another terminal changed meanwhile asks whether to overwrite (Yes works
// the event out again from the data as it now stands). Settings come from gSysd (1, 42, 44,
// 46). Errors are shown under the calculation's caption. True when the event was booked and
// marked; false also when the point system has no row.
bool SUB_PointAutoCalc(short event, short pointSystem, short sex, short stroke, short classNo);

namespace points {

// Called after the event has been worked out and before it is written (tests put a second
// terminal's change there). An empty function removes it.
void setBeforeWriteHook(std::function<void()> hook);

} // namespace points
