#pragma once
// What the two scoreboard screens (the heat board and the event board) share with the
// online heat screen in their own variants: the record list, and the current event taken
// from the programme without a caption or a second event check.
#include "results/event_choice.h"
#include "common/record_marks.h"

class QListWidget;

namespace online {

// Refills a record list with the goal records of the table (10 lines, or 20 for a class of
// 1 or more) and puts the record kind chosen for the top line (新記録上段) at its top,
// selected. A kind the list has no line for (a class kind of an event without a class)
// leaves the list as filled.
void showRecordList(QListWidget& list, const RecordTimeTable& table, short classNo);

// The scoreboard screens' current-event step for an event that the event check found:
// swgene::gKyogiInfo from the programme row, element 6 the screen's box text unchanged, and
// the record names of the event's class. True when the record names could not be read
// (the screen's ProgramNone), after the message when the record editing holds them.
bool boardKyogiInfoSet(const results::ProgrammeEvent& event, const QString& boxText);

} // namespace online
