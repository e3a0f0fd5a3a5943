#pragma once
// What the entry screen shows of the lane model: each lane's goal box and reason list, one
// page of split cells with its distance headers, and where the focus goes next. The screen
// only copies these into its controls.
#include "results/lane_model.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace results {

// A lane's reason list as it stands: its items and the selected position.
struct ReasonList {
    QStringList items;
    int position = 0;
};

// The list as the screen fills it for the event: the standard items, the blank one selected.
ReasonList filledReasonList(bool relay);

struct LaneView {
    bool enabled = false;
    std::optional<QString> goalText; // nullopt: the goal box keeps its text
    QStringList reasonItems;
    int reasonPosition = 0;
    bool cellsEditable = false;
};

// The lane as the refresh shows it, from its reason list as it stands: an empty lane disabled
// and its list left alone; a reason other than open swim with a blank goal and the reason
// selected; otherwise the stored goal, and the list rebuilt with the record-mark item (selected)
// while the goal holds a record mark and no reason. Without a mark the list is not rebuilt, so
// a mark item cleared by the blank item stays listed until the list is next filled. A relay
// disqualified without its leg lists and selects a disqualification item of its own, which
// goes once another reason is picked.
LaneView laneView(const LaneModel& model, int lane, const ReasonList& shown);
// The same from a freshly filled list.
LaneView laneView(const LaneModel& model, int lane);

struct CellView {
    bool visible = false;
    bool enabled = false;
    QString text;
};

struct PageView {
    std::array<QString, kColumns + 1> header; // columns 1-8; empty: hidden
    std::array<std::array<CellView, kColumns + 1>, kLanes + 1> cells;
};

// Page p (from 0) of the split cells: cells p*8+1 to p*8+8 of every lane up to the lane count.
PageView pageView(const LaneModel& model, int page);

// The lane whose split cell in page cell `cell` takes the focus after `fromLane` going down
// (or up), round all ten lanes; fromLane itself when no other lane's cell is enabled.
int nextSplitLane(const LaneModel& model, int fromLane, int cell, bool down);

// The next lane whose goal box is enabled, below fromLane to the lane count then from lane 1
// (or above it, then from lane 10 down); fromLane when there is none.
int nextGoalLane(const LaneModel& model, int fromLane, bool down);

} // namespace results
