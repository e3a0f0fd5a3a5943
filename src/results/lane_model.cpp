/*
 * Builds and resets the in-memory model of a heat and derives from it what a lane shows the
 * operator. currentHeatEvent turns the global event texts into numbers, and resetLaneModel bounds
 * them into counters and blanks the lanes. setLaneEntries stores a lane's visible entries and
 * holdsEntries compares against them later; both rest on timeSeenIn and firstUnseenCell, and a
 * change to what counts as an entry has to reach both.
 */
#include "results/lane_model.h"

#include "common/conversion.h"
#include "common/swgene.h"

#include <algorithm>

namespace results {

HeatEvent currentHeatEvent()
{
    using swgene::gKyogiInfo;
    HeatEvent ev;
    ev.event = FNC_StrToInt(gKyogiInfo[1]);
    ev.heat = FNC_StrToInt(gKyogiInfo[6]);
    ev.sex = FNC_StrToInt(gKyogiInfo[2]);
    ev.distanceCode = FNC_StrToInt(gKyogiInfo[3]);
    ev.stroke = FNC_StrToInt(gKyogiInfo[4]);
    ev.classNo = FNC_StrToInt(gKyogiInfo[7]);
    // Lap and lane counts are kept here without a range check; resetLaneModel bounds the model's
    // own copies.
    ev.lapCount = FNC_StrToInt(gKyogiInfo[8]);
    ev.laneCount = FNC_StrToInt(gKyogiInfo[9]);
    ev.touchPad = static_cast<short>(FNC_FieldConv(swgene::gSysd[3], kFieldInteger, 0).toInt());
    ev.classesInUse = FNC_FieldConv(swgene::gSysd[1], kFieldInteger, 0).toInt() != 0;
    return ev;
}

short lapLengthOf(short touchPad)
{
    switch (touchPad) {
    case 1:
    case 4:
        return 50;
    case 2:
        return 100;
    case 3:
        return 25;
    default:
        return 0;
    }
}

short LaneModel::laneClass(int lane) const
{
    return FNC_StrToInt(mLaneText[lane].right(2));
}

const RecordTimeTable& LaneModel::recordsFor(int lane) const
{
    // With event class 3, a lane of class 5 that has no table gets the empty one, not class 3's
    // records. That table is static so the returned reference outlives the call.
    const short c = laneClass(lane);
    if (ev.classesInUse && c != ev.classNo && c >= 0 && c < 100) {
        static const RecordTimeTable none;
        const auto held = mClassRecord.find(c);
        return held != mClassRecord.end() ? held->second : none;
    }
    return mRecord;
}

LaneModel emptyLaneModel(const HeatEvent& ev)
{
    LaneModel m;
    resetLaneModel(m, ev);
    return m;
}

void resetLaneModel(LaneModel& m, const HeatEvent& ev)
{
    // Shared blanks: every lane's copies are the same few texts.
    static const QString notInUse = QStringLiteral("0");
    static const QString blank8(8, QLatin1Char(' '));
    static const QString blank24(24, QLatin1Char(' '));
    static const QString blank2 = QStringLiteral("  ");
    m.ev = ev;
    // Keeps lane numbers inside the arrays: a count of 0 becomes 3, and 12 becomes 10.
    m.mLaneCount = std::clamp<short>(ev.laneCount, 3, kLanes);
    m.mLapLength = lapLengthOf(ev.touchPad);
    m.mLapCount = std::min<short>(std::max<short>(ev.lapCount, 1), kCells);
    m.mSplitCount = static_cast<short>(m.mLapCount - 1);
    // The last lap is the goal, not a split. 30 laps give 29 splits and (29 + 7) / 8 = 4 pages; a
    // single lap gives 0 splits, raised to one page.
    m.mPageCount = static_cast<short>(std::max(1, (m.mSplitCount + kColumns - 1) / kColumns));
    m.mPage = 0;
    for (int lane = 0; lane <= kLanes; ++lane) {
        blankCells(m.mLapCell[lane], 1);
        m.mLapCell[lane][0] = notInUse;
        m.mGoal[lane] = m.mChukan[lane] = kBlank9;
        m.mJiyu[lane] = 0;
        m.mGoalMark[lane] = blank8;
        m.mPrintMark[lane] = {blank24, blank24};
        m.mBoardMark[lane] = blank2;
        m.mLaneText[lane] = QString();
        m.mSchool[lane] = QString();
        m.mEntrant[lane] = EntrantRecord();
    }
    for (auto& pass : m.mRecord)
        pass.fill(QString());
    m.mClassRecord.clear();
    // Cleared together with the tables: a flag left true would mark a class as cached whose table
    // is gone.
    m.mClassRecordLoaded.fill(false);
}

void blankCells(std::array<QString, kCells + 1>& cells, int first)
{
    // The lower bound keeps a negative start from turning into a huge unsigned index. isSharedWith
    // compares buffers, not letters, so a cell with nine blanks of its own is also replaced by the
    // shared text.
    for (size_t k = static_cast<size_t>(std::max(first, 0)); k < cells.size(); ++k)
        if (!cells[k].isSharedWith(kBlank9))
            cells[k] = kBlank9;
}

namespace {

// What timeSeen makes of the text, as a view into it.
QStringView timeSeenIn(const QString& timeText)
{
    // " 1:23.45 " gives "1:23.45": the ninth character is cut, then the blanks are trimmed. The
    // view points into timeText, which must outlive it.
    return holdsTime(timeText) ? QStringView(timeText).left(8).trimmed() : QStringView();
}

// The first cell that laneEntries leaves empty.
size_t firstUnseenCell(const LaneModel& m)
{
    // With 30 laps, cells 1 to 29 are compared and 30, the finish cell, is the first left out. The
    // minimum of 1 protects the in-use flag in cell 0.
    return static_cast<size_t>(std::max<int>(m.mLapCount, 1));
}

} // namespace

QString timeSeen(const QString& timeText)
{
    return timeSeenIn(timeText).toString();
}

LaneEntries laneEntries(const LaneModel& m, int lane)
{
    LaneEntries e;
    setLaneEntries(e, m, lane);
    return e;
}

void setLaneEntries(LaneEntries& e, const LaneModel& m, int lane)
{
    e.cells[0] = m.mLapCell[lane][0];
    for (int k = 1; k < m.mLapCount; ++k)
        e.cells[k] = timeSeen(m.mLapCell[lane][k]);
    // The entries may come from a heat with more laps; its leftover times would make holdsEntries
    // report a change nobody made.
    for (size_t k = firstUnseenCell(m); k < e.cells.size(); ++k)
        if (!e.cells[k].isNull())
            e.cells[k] = QString();
    e.goal = timeSeen(m.mGoal[lane]);
    e.jiyu = m.mJiyu[lane];
}

bool holdsEntries(const LaneModel& m, int lane, const LaneEntries& e)
{
    // Compares views, so no text is built. An empty view equals an empty or null stored text.
    if (e.jiyu != m.mJiyu[lane] || e.cells[0] != m.mLapCell[lane][0] || e.goal != timeSeenIn(m.mGoal[lane]))
        return false;
    for (int k = 1; k < m.mLapCount; ++k)
        if (e.cells[k] != timeSeenIn(m.mLapCell[lane][k]))
            return false;
    // A time kept past the present last split also counts as a difference, as it would in
    // comparing two whole LaneEntries.
    return std::all_of(e.cells.begin() + static_cast<qsizetype>(firstUnseenCell(m)), e.cells.end(),
                       [](const QString& cell) { return cell.isEmpty(); });
}

// A new per-lane field of LaneModel has to be added here too, or a lane taken from another model
// would mix both. The in-use flag travels with the cells.
void takeLane(LaneModel& to, const LaneModel& from, int lane)
{
    to.mLapCell[lane] = from.mLapCell[lane];
    to.mGoal[lane] = from.mGoal[lane];
    to.mChukan[lane] = from.mChukan[lane];
    to.mJiyu[lane] = from.mJiyu[lane];
    to.mGoalMark[lane] = from.mGoalMark[lane];
    to.mPrintMark[lane] = from.mPrintMark[lane];
    to.mBoardMark[lane] = from.mBoardMark[lane];
    to.mLaneText[lane] = from.mLaneText[lane];
    to.mSchool[lane] = from.mSchool[lane];
    to.mEntrant[lane] = from.mEntrant[lane];
}

bool holdsTime(const QString& timeText)
{
    // Only the leading number counts: 59.10 gives 59 and 1:02.30 gives 1, while 0.95 gives 0 and
    // is treated as no time.
    return FNC_StrToInt(QStringView(timeText).left(8)) >= 1;
}

} // namespace results
