/*
 * Turns the lane model into plain view values and works out focus moves, leaving the model
 * unchanged. One shared test of lane state and reason decides both whether split cells can be
 * edited and which of them can take the focus, so the two agree. The caller passes in the reason
 * list as it stands because its present items affect the result, while the goal text comes from
 * the model.
 */
#include "results/lane_view.h"

#include "common/text_trim.h"
#include "results/reasons.h"

namespace results {

namespace {

bool cellsEditable(const LaneModel& m, int lane)
{
    return m.inUse(lane) && (m.mJiyu[lane] == 0 || m.isOpenLane(lane));
}

bool splitCellEnabled(const LaneModel& m, int lane, int cell)
{
    return lane <= m.mLaneCount && cell >= 1 && cell <= m.mSplitCount && cellsEditable(m, lane);
}

// The item of a relay disqualified on an unknown leg, listed after the relay's eight items.
const QString kLegUnknownItem = QStringLiteral("失格　　");

} // namespace

ReasonList filledReasonList(bool relay)
{
    return {reasonItems(relay), 0};
}

LaneView laneView(const LaneModel& m, int lane, const ReasonList& shown)
{
    LaneView v;
    v.reasonItems = shown.items;
    v.reasonPosition = shown.position;
    if (!m.inUse(lane))
        return v;
    v.enabled = true;
    v.cellsEditable = cellsEditable(m, lane);
    const bool relay = m.ev.relay();
    const short jiyu = m.mJiyu[lane];
    // This code is not a list position, so its item is appended and selected by index: after the
    // relay's eight items it sits at position 8.
    if (jiyu == kJiyuDisqualifiedLegUnknown) {
        v.goalText = QString(8, QLatin1Char(' '));
        v.reasonItems = reasonItems(relay) << kLegUnknownItem;
        v.reasonPosition = static_cast<int>(v.reasonItems.size()) - 1;
        return v;
    }
    const QStringList standard = reasonItems(relay);
    // The extra item can remain from an earlier refresh, just past the standard ones; it is
    // dropped once the lane has another code.
    if (relay && v.reasonItems.value(static_cast<int>(standard.size())) == kLegUnknownItem)
        v.reasonItems = standard;
    v.reasonPosition = jiyu;
    if (jiyu != 0 && !m.isOpenLane(lane)) {
        v.goalText = QString(8, QLatin1Char(' '));
        return v;
    }
    if (!holdsTime(m.mGoal[lane]))
        return v;
    v.goalText = m.mGoal[lane].left(8);
    const QString mark = trimHalfWidthBlanks(m.mGoalMark[lane]);
    if (jiyu == 0 && !mark.isEmpty()) {
        // Starting again from the standard items keeps repeated refreshes from piling up mark
        // items. In an individual event the mark lands at position 5.
        v.reasonItems = standard;
        v.reasonItems << mark;
        v.reasonPosition = static_cast<int>(v.reasonItems.size()) - 1;
    }
    return v;
}

LaneView laneView(const LaneModel& m, int lane)
{
    return laneView(m, lane, filledReasonList(m.ev.relay()));
}

PageView pageView(const LaneModel& m, int page)
{
    PageView v;
    for (int c = 1; c <= kColumns; ++c) {
        // Page 1, column 3 is cell 11; with a lap length of 50 its header reads " 550m".
        const int cell = page * kColumns + c;
        if (cell <= m.mSplitCount)
            v.header[c] = QString::number(cell * m.mLapLength).rightJustified(4, QLatin1Char(' ')) + QLatin1Char('m');
        for (int lane = 1; lane <= m.mLaneCount; ++lane) {
            CellView& cv = v.cells[lane][c];
            cv.visible = cell <= m.mSplitCount;
            cv.enabled = cv.visible && cellsEditable(m, lane);
            cv.text = cv.enabled ? m.mLapCell[lane][cell].left(8) : QString(cv.visible ? 8 : 0, QLatin1Char(' '));
        }
    }
    return v;
}

int nextSplitLane(const LaneModel& m, int fromLane, int cell, bool down)
{
    for (int step = 1; step < kLanes; ++step) {
        // Lanes count from 1, hence the shift around the remainder: down from 10 gives (9 + 1) %
        // 10 + 1 = 1. Going up, kLanes is added so the remainder cannot turn negative: from 1 it
        // gives 10.
        const int lane = down ? (fromLane - 1 + step) % kLanes + 1 : (fromLane - 1 - step + kLanes) % kLanes + 1;
        if (splitCellEnabled(m, lane, cell))
            return lane;
    }
    return fromLane;
}

int nextGoalLane(const LaneModel& m, int fromLane, bool down)
{
    for (int step = 1; step < kLanes; ++step) {
        const int lane = down ? (fromLane - 1 + step) % kLanes + 1 : (fromLane - 1 - step + kLanes) % kLanes + 1;
        if (lane <= m.mLaneCount && m.inUse(lane))
            return lane;
    }
    return fromLane;
}

} // namespace results
