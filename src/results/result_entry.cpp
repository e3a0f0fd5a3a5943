#include "results/result_entry.h"

#include "common/byte_text.h"
#include "common/time_text.h"
#include "common/value_text.h"
#include "results/entrant_records.h"
#include "results/reasons.h"
#include "platform/dao/blank_text.h"

#include <utility>

namespace results {

namespace {

// A checked time as its box shows it and as its cell holds it (with a ninth blank): the
// empty box text for no time. The normalised text is 8 characters, so whether the cell
// holds a time is whether the normalised text does.
struct CheckedTime {
    bool time = false;
    QString shown;
    QString cell;
};

CheckedTime checkedTime(const QString& normalised)
{
    if (!holdsTime(normalised))
        return {false, kEmptyBoxText, kEmptyCellText};
    return {true, normalised, normalised + QLatin1Char(' ')};
}

// True when the text begins with n blanks: the marks of a lane that breaks no record, kept
// as the shared blanks rather than cut anew.
bool startsWithBlanks(const QString& text, int n)
{
    return text.size() >= n && dao::isAllBlanks(QStringView(text).left(n));
}

QString firstCharacters(const QString& text, int n)
{
    return startsWithBlanks(text, n) ? blankText(n) : text.left(n);
}

} // namespace

void judgeGoal(LaneModel& m, int lane)
{
    QString goalMarks;
    QString splitMarks;
    // The judge reads only the first 8 bytes of the goal.
    SUB_ShinkirokuHantei(m.mGoal[lane], blankText(8), goalMarks, splitMarks, m.mBoardMark[lane], m.mSchool[lane],
                         m.recordsFor(lane), m.ev.stroke);
    m.mPrintMark[lane][0] = firstCharacters(goalMarks, 24);
    m.mPrintMark[lane][1] = firstCharacters(splitMarks, 24);
    // The first 8 bytes, as the heat load reads them: the first mark alone, never the
    // start of a second one after a full-width name.
    const QString& printMark = m.mPrintMark[lane][0];
    m.mGoalMark[lane] =
        startsWithBlanks(printMark, 8) ? blankText(8) : FNC_ByteLeft(printMark, 8).leftJustified(8, QLatin1Char(' '));
}

TimeEntry confirmSplit(LaneModel& m, int lane, int cell, const QString& boxText)
{
    const TimeInputResult check = checkTimeInput(boxText);
    if (!check.ok)
        return {TimeEntry::Outcome::Invalid, boxText, check.message};
    CheckedTime checked = checkedTime(check.time);
    m.mLapCell[lane][cell] = std::move(checked.cell);
    return {TimeEntry::Outcome::Stored, checked.shown, {}};
}

TimeEntry confirmGoal(LaneModel& m, int lane, const QString& boxText)
{
    const bool open = m.isOpenLane(lane);
    if (m.mJiyu[lane] != 0 && !open)
        return {TimeEntry::Outcome::Refused, {}, {}};
    const TimeInputResult check = checkTimeInput(boxText);
    if (!check.ok)
        return {TimeEntry::Outcome::Invalid, boxText, check.message};
    const CheckedTime checked = checkedTime(check.time);
    m.mLapCell[lane][m.mSplitCount + 1] = checked.cell;
    m.mGoal[lane] = checked.cell;
    if (open || !checked.time) {
        m.mGoalMark[lane] = blankText(8);
        m.mBoardMark[lane] = reasonBoardCode(m.mJiyu[lane]);
        return {TimeEntry::Outcome::Stored, checked.shown, {}, !(open && checked.time)};
    }
    judgeGoal(m, lane);
    if (!m.inUse(lane))
        openLane(m, lane);
    return {TimeEntry::Outcome::Stored, checked.shown, {}, true};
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
