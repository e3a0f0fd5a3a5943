#pragma once
// The operator's entries on one heat, as changes of the lane model: a confirmed split cell,
// a confirmed goal (with its record test), a reason picked for a lane, and an empty lane
// opened by hand. Nothing here touches the database; the save writes the lanes in use.
#include "results/lane_model.h"

#include <QString>

namespace results {

// What a confirmed time box shows afterwards, or why it was refused.
struct TimeEntry {
    enum class Outcome { Stored, Invalid, Refused };
    Outcome outcome = Outcome::Stored;
    QString shown;   // the box text after a stored entry
    QString message; // the check's message of an invalid entry
    // A stored goal refills the lane's reason list (dropping a stale record-mark item),
    // except a time in an open-swim lane, which leaves the list as it stands.
    bool reasonListRefilled = false;
};

// Enter on split cell `cell` (1 to the split count) of a lane: the typed text checked and
// normalised; a time of no length stored as the empty cell text.
TimeEntry confirmSplit(LaneModel& model, int lane, int cell, const QString& boxText);

// The record test of the lane's goal against its records: its goal and split marks, its
// board code and the first mark as the lane's print mark.
void judgeGoal(LaneModel& model, int lane);

// Enter on a lane's goal box. A lane with a reason other than open swim takes no goal. A goal
// with a time and no reason is judged against the lane's records (its marks and board code
// set) and opens an empty lane.
TimeEntry confirmGoal(LaneModel& model, int lane, const QString& boxText);

// A position picked in a lane's reason list. A position past the reasons (the record-mark
// item) is no reason; a negative one (typed text that is no item) changes nothing, and
// neither does picking the shown disqualification of a relay whose leg is unknown. True when
// the lane's reason was set.
bool applyReason(LaneModel& model, int lane, int position);

// Makes an empty lane a lane in use without entrant, its cells up to the split count empty
// cells; a click on the lane number does this for an empty lane only (true when it did).
void openLane(LaneModel& model, int lane);
bool openEmptyLane(LaneModel& model, int lane);

} // namespace results
