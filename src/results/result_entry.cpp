#include "results/result_entry.h"

#include "common/byte_text.h"
#include "common/time_text.h"
#include "common/value_text.h"
#include "results/entrant_records.h"
#include "results/reasons.h"

namespace results {

namespace {

// The box text of a checked time: the empty box text for no time.
QString shownTime(const QString& normalised)
{
    return holdsTime(normalised) ? normalised : kEmptyBoxText;
}

} // namespace

void judgeGoal(LaneModel& m, int lane)
{
    QString goalMarks = m.mPrintMark[lane][0];
    QString splitMarks = m.mPrintMark[lane][1];
    QString board = m.mBoardMark[lane];
    // The judge reads only the first 8 bytes of the goal.
    SUB_ShinkirokuHantei(m.mGoal[lane], blankText(8), goalMarks, splitMarks, board,
                         m.mSchool[lane], m.recordsFor(lane), m.ev.stroke);
    m.mPrintMark[lane][0] = goalMarks.left(24);
    m.mPrintMark[lane][1] = splitMarks.left(24);
    m.mBoardMark[lane] = board;
    // The first 8 bytes, as the heat load reads them: the first mark alone, never the
    // start of a second one after a full-width name.
    m.mGoalMark[lane] = FNC_ByteLeft(m.mPrintMark[lane][0], 8).leftJustified(8, QLatin1Char(' '));
}

TimeEntry confirmSplit(LaneModel& m, int lane, int cell, const QString& boxText)
{
    const TimeInputResult check = checkTimeInput(boxText);
    if (!check.ok)
        return {TimeEntry::Outcome::Invalid, boxText, check.message};
    const QString shown = shownTime(check.time);
    m.mLapCell[lane][cell] = shown + QLatin1Char(' ');
    return {TimeEntry::Outcome::Stored, shown, {}};
}

TimeEntry confirmGoal(LaneModel& m, int lane, const QString& boxText)
{
    const bool open = m.isOpenLane(lane);
    if (m.mJiyu[lane] != 0 && !open)
        return {TimeEntry::Outcome::Refused, {}, {}};
    const TimeInputResult check = checkTimeInput(boxText);
    if (!check.ok)
        return {TimeEntry::Outcome::Invalid, boxText, check.message};
    const QString shown = shownTime(check.time);
    m.mLapCell[lane][m.mSplitCount + 1] = shown + QLatin1Char(' ');
    m.mGoal[lane] = m.mLapCell[lane][m.mSplitCount + 1];
    const bool time = holdsTime(m.mGoal[lane]);
    if (open || !time) {
        m.mGoalMark[lane] = QString(8, QLatin1Char(' '));
        m.mBoardMark[lane] = reasonBoardCode(m.mJiyu[lane]);
        return {TimeEntry::Outcome::Stored, shown, {}, !(open && time)};
    }
    judgeGoal(m, lane);
    if (!m.inUse(lane))
        openLane(m, lane);
    return {TimeEntry::Outcome::Stored, shown, {}, true};
}

bool applyReason(LaneModel& m, int lane, int position)
{
    if (position < 0)
        return false;
    if (m.mJiyu[lane] == kJiyuDisqualifiedLegUnknown && position > m.ev.highestReason())
        return false;
    const short reason = position > m.ev.highestReason() ? short(0) : static_cast<short>(position);
    m.mJiyu[lane] = reason;
    if (position == 0)
        m.mGoalMark[lane] = QString(8, QLatin1Char(' '));
    if (reason > 0) {
        m.setInUse(lane, true);
        m.mBoardMark[lane] = reasonBoardCode(reason);
    }
    return true;
}

void openLane(LaneModel& m, int lane)
{
    m.setInUse(lane, true);
    m.mEntrant[lane] = EntrantRecord::blank();
    for (int k = 1; k <= kCells; ++k) {
        QString& cell = m.mLapCell[lane][k];
        if (k > m.mSplitCount)
            cell = kBlank9;
        else
            cell = holdsTime(cell) ? cell.left(8).leftJustified(8, QLatin1Char(' ')) + QLatin1Char(' ') : kEmptyCellText;
    }
}

bool openEmptyLane(LaneModel& m, int lane)
{
    if (m.inUse(lane))
        return false;
    openLane(m, lane);
    return true;
}

} // namespace results
