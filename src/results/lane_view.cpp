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

} // namespace

LaneView laneView(const LaneModel& m, int lane)
{
    LaneView v;
    v.reasonItems = reasonItems(m.ev.relay());
    if (!m.inUse(lane))
        return v;
    v.enabled = true;
    v.cellsEditable = cellsEditable(m, lane);
    const bool open = m.isOpenLane(lane);
    if (m.mJiyu[lane] == kJiyuDisqualifiedLegUnknown) {
        v.goalText = QString(8, QLatin1Char(' '));
        v.reasonItems << QStringLiteral("失格　　");
        v.reasonPosition = static_cast<int>(v.reasonItems.size()) - 1;
        return v;
    }
    if (m.mJiyu[lane] != 0 && !open) {
        v.goalText = QString(8, QLatin1Char(' '));
        v.reasonPosition = m.mJiyu[lane];
        return v;
    }
    v.reasonPosition = m.mJiyu[lane];
    if (!holdsTime(m.mGoal[lane]))
        return v;
    v.goalText = m.mGoal[lane].left(8);
    const QString mark = trimHalfWidthBlanks(m.mGoalMark[lane]);
    if (m.mJiyu[lane] == 0 && !mark.isEmpty()) {
        v.reasonItems << mark;
        v.reasonPosition = static_cast<int>(v.reasonItems.size()) - 1;
    }
    return v;
}

PageView pageView(const LaneModel& m, int page)
{
    PageView v;
    for (int c = 1; c <= kColumns; ++c) {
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
