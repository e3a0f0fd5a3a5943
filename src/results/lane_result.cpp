#include "results/lane_result.h"

#include "common/time_text.h"
#include "common/value_text.h"
#include "results/entrant_records.h"
#include "results/reasons.h"

#include <algorithm>

namespace results {

namespace {

const QString kNoResultGoal = QStringLiteral("99:99.99 ");

// The blank fields a lane's save writes, shared rather than made again for every lane.
const QString kBlank8(8, QLatin1Char(' '));
const QString kBlank10(10, QLatin1Char(' '));
const QString kBlank30(30, QLatin1Char(' '));

// A cell as its field holds it: 9 characters, blank without a time.
QString fieldCell(const QString& cell, bool time)
{
    return time ? cell.leftJustified(9, QLatin1Char(' '), true) : kBlank9;
}

QString cellWithTime(const QString& cell)
{
    return fieldCell(cell, holdsTime(cell));
}

// The 800 m cell of 1500 m freestyle by the lap length of the pads.
int cellOf800m(short touchPad)
{
    switch (touchPad) {
    case 1:
    case 4:
        return 16;
    case 2:
        return 8;
    case 3:
        return 32;
    default:
        return 0; // no lap length: no intermediate time
    }
}

// The lane's cells, 9 characters each, 20 to a field of 180; a field past the last lap is
// blank (most events fill only the first). Each cell is written into its place in a copy of
// the blank field: no field grows by appending.
std::array<QString, 3> splitFields(const LaneModel& m, int lane, bool goalHoldsTime)
{
    constexpr int kCellsAField = 20;
    constexpr int kCellWidth = 9;
    std::array<QString, 3> fields;
    fields.fill(blankText(kCellsAField * kCellWidth));
    for (int k = 1; k <= m.mLapCount; ++k) {
        const QString cell = k == m.mLapCount ? fieldCell(m.mGoal[lane], goalHoldsTime) : cellWithTime(m.mLapCell[lane][k]);
        QString& field = fields[static_cast<size_t>((k - 1) / kCellsAField)];
        std::copy(cell.cbegin(), cell.cend(), field.begin() + ((k - 1) % kCellsAField) * kCellWidth);
    }
    return fields;
}

} // namespace

QString intermediateTime(const LaneModel& m, int lane)
{
    int cell = 0;
    if (m.ev.relay())
        cell = m.mLapCount / 4;
    else if (m.ev.stroke == 1 && m.ev.distanceCode == 7)
        cell = cellOf800m(m.ev.touchPad);
    return cell >= 1 && cell <= kCells ? cellWithTime(m.mLapCell[lane][cell]) : kBlank9;
}

LaneResult laneResult(const LaneModel& m, int lane)
{
    const bool relay = m.ev.relay();
    const short jiyu = m.mJiyu[lane];
    const StoredReason stored = storedReason(jiyu, relay);
    const bool goalHoldsTime = holdsTime(m.mGoal[lane]);
    LaneResult r;
    r.status = stored.status;
    r.entrant = m.mEntrant[lane].number();
    if (relay)
        r.failedLeg = stored.leg > 0 ? QVariant(stored.leg) : QVariant();
    r.chukan = intermediateTime(m, lane);
    const bool noResult = stored.status >= 1 && stored.status <= 3;
    r.goal = noResult ? kNoResultGoal : goalHoldsTime ? FNC_TimeTextConv(2, m.mGoal[lane]) : kBlank9;
    r.goalMarks = r.splitMarks = kBlank30;
    r.boardMark = m.mBoardMark[lane];
    if (jiyu == 0) {
        const QString goalToJudge = goalHoldsTime ? m.mGoal[lane] : kBlank9;
        const bool judgeSplit = relay ? holdsTime(r.chukan) : goalHoldsTime;
        SUB_ShinkirokuHantei(goalToJudge, judgeSplit ? r.chukan : kBlank9, r.goalMarks, r.splitMarks, r.boardMark,
                             m.mSchool[lane], m.recordsFor(lane), m.ev.stroke);
        r.reasonPrint = r.reasonBoard = kBlank10;
        r.recordBoard = r.boardMark + kBlank8;
    } else {
        r.reasonPrint = reasonPrintWord(jiyu) + QStringLiteral("  ");
        r.reasonBoard = reasonBoardCode(jiyu) + kBlank8;
        r.recordBoard = kBlank10;
    }
    r.laps = splitFields(m, lane, goalHoldsTime);
    return r;
}

StoredLane writtenLane(const LaneResult& r, bool relay)
{
    StoredLane s;
    s.row = true;
    s.entrant = r.entrant;
    s.status = r.status;
    s.leg = relay ? r.failedLeg.toInt() : 0;
    s.goal = r.goal;
    s.chukan = r.chukan;
    for (size_t f = 0; f < 3; ++f)
        s.laps[f] = r.laps[f];
    s.reasonMarks = {r.reasonPrint, r.reasonBoard};
    s.recordMarks = {r.recordBoard, r.goalMarks, r.splitMarks};
    return s;
}

} // namespace results
