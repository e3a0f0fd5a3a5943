#pragma once
// The automatic point calculation of one event: rank its results over all heats, book each
// target's points of the event, add them to the totals and mark the event calculated, after
// taking back what an earlier calculation of the event booked under the same settings code.

#include <functional>

// Calculates `event` with point system `pointSystem`; `sex`, `stroke` and `classNo` are the
// event's codes. The event is read and written in one transaction: the take-back, the
// booking, the totals and the mark are written together or not at all, from what is stored
// when the transaction begins, and another terminal's change waits until they are. Settings
// come from gSysd (1, 42, 44, 46). Errors are shown under the calculation's caption. True
// when the event was booked and marked; false also when the point system has no row.
bool SUB_PointAutoCalc(short event, short pointSystem, short sex, short stroke, short classNo);

namespace points {

// Called inside the event's transaction after the event has been worked out and before it
// is written (tests start a second terminal there). An empty function removes it.
void setBeforeWriteHook(std::function<void()> hook);

} // namespace points
