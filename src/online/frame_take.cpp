/*
 * Turns a frame from the timing console into changes of the heat's model and view. A frame first
 * passes the length, reset and repeat tests, then its lane and kind are decoded, the cell is
 * chosen from the lane's lapNo, and one of three branches writes it: a lane with a reason, a goal
 * or a split. Each branch moves lapNo on, so the frames must come in the order of the touches.
 * frameState and lastFrame carry the reset and the previous frame from one call to the next.
 * Saving, the event ranking and going offline are left to the hooks.
 */
#include "online/frame_take.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/record_marks.h"
#include "common/swgene.h"
#include "online/pending_touch.h"
#include "online/placing_list.h"
#include "platform/ui/message_box.h"
#include "results/reasons.h"
#include "results/result_entry.h"

#include <algorithm>

namespace online {

namespace {

const QChar kStx(QChar(2));

struct Touch {
    int lane = 0;
    bool goal = false;
    int cell = 0; // the split cell the touch writes (0 for a reason lane's goal)
    QString place;
    QString time;
};

// Moves the red to the lane that is first at a distance. Highlighted lanes standing at another
// distance lose it, so with lane 4 first at 50 and lane 5 then first at 100, lane 4 goes back to
// normal. The caller must have written the lane's new distance already. With colourLane false the
// lane itself is not made red.
void leaderStep(OnlineHeat& heat, int lane, const QString& place, bool colourLane)
{
    if (place == QStringLiteral(" 1")) {
        for (int i = 1; i <= kLanes; ++i)
            if (heat.view[i].highlight && heat.view[i].distance != heat.view[lane].distance)
                heat.view[i].red = false;
        if (colourLane)
            heat.view[lane].red = true;
    }
    heat.view[lane].highlight = place == QStringLiteral(" 1");
}

// The touch moves the lane's distance and stores its time, but its place is not kept, nothing is
// saved and no ranking line is added.
void takeReasonLane(OnlineHeat& heat, const Touch& t)
{
    results::LaneModel& m = heat.model();
    LaneView& v = heat.view[t.lane];
    if (t.goal) {
        v.distance = QStringLiteral("Goal");
        v.counter = metresText(heat.lengthCount * heat.lapLength) + QLatin1Char('m');
        v.slider = heat.lengthCount;
        m.mGoal[t.lane] = t.time + QLatin1Char(' ');
        judgeGoal(heat, t.lane);
        m.mBoardMark[t.lane] = results::reasonBoardCode(m.mJiyu[t.lane]);
        v.comboIndex = m.mJiyu[t.lane];
        v.lapNo = static_cast<short>(heat.splitCount + 1);
    } else {
        v.distance = v.counter = metresText(t.cell * heat.lapLength) + QLatin1Char('m');
        v.slider = t.cell - 1;
        m.mLapCell[t.lane][t.cell] = t.time + QLatin1Char(' ');
        v.lapNo = static_cast<short>(t.cell + 1);
    }
    leaderStep(heat, t.lane, t.place, false);
}

void takeSplit(OnlineHeat& heat, const Touch& t)
{
    LaneView& v = heat.view[t.lane];
    heat.model().mLapCell[t.lane][t.cell] = t.time + QLatin1Char(' ');
    v.distance = metresText(t.cell * heat.lapLength);
    v.counter = v.distance + QLatin1Char('m');
    v.place = t.place;
    v.lapTime = t.time;
    if (!isOpenLane(heat, t.lane))
        v.comboIndex = 0;
    v.slider = t.cell - 1;
    v.lapNo = static_cast<short>(t.cell + 1);
    // This sweep goes by lapNo, which must already be moved on; leaderStep, called afterwards,
    // goes by the distance text.
    if (t.place == QStringLiteral(" 1")) {
        for (int i = 1; i <= kLanes; ++i)
            if (heat.view[i].highlight && heat.view[i].lapNo != v.lapNo)
                heat.view[i].red = false;
        v.red = true;
    }
}

void takeGoal(OnlineHeat& heat, const Touch& t, const FrameHooks& hooks)
{
    results::LaneModel& m = heat.model();
    LaneView& v = heat.view[t.lane];
    m.mGoal[t.lane] = t.time + QLatin1Char(' ');
    m.mLapCell[t.lane][t.cell] = t.time + QLatin1Char(' ');
    v.distance = QStringLiteral("Goal");
    v.counter = metresText(heat.lengthCount * heat.lapLength) + QLatin1Char('m');
    v.place = t.place;
    v.goalBox = v.lapTime = t.time;
    if (isOpenLane(heat, t.lane)) {
        m.mGoalMark[t.lane] = QString(8, QLatin1Char(' '));
        m.mBoardMark[t.lane] = results::reasonBoardCode(m.mJiyu[t.lane]);
        v.comboIndex = m.mJiyu[t.lane];
    } else {
        judgeGoal(heat, t.lane);
    }
    v.slider = heat.lengthCount;
    // A goal also brings a lane not in use alive, before the save and the ranking below.
    if (!m.inUse(t.lane)) {
        SUB_LaneSplitReset(heat, t.lane);
        if (hooks.laneEnabled)
            hooks.laneEnabled(t.lane);
    }
    v.lapNo = static_cast<short>(heat.splitCount + 1);
    // Saved before the ranking line, because that line may set off rankEvent, which on the screen
    // reads the ranking from the database.
    if (hooks.saveLane)
        hooks.saveLane(t.lane);
    SUB_RankingLineAdd(heat, t.lane, hooks.rankEvent);
    leaderStep(heat, t.lane, t.place, true);
}

} // namespace

// Turns the order string round, from position to digit into digit to position: in 9876543210 the
// digit 9 gets 1 and 0 gets 10. Of a repeated digit the first position counts.
LaneOrderIndex currentLaneOrderIndex()
{
    const QString laneOrder = FNC_FieldConv(swgene::gSysd[34], kFieldFixedText, 10).toString();
    LaneOrderIndex index{};
    for (int pos = 1; pos <= std::min<int>(laneOrder.size(), kLanes); ++pos) {
        const QChar c = laneOrder.at(pos - 1);
        if (c.isDigit() && index[static_cast<size_t>(c.digitValue())] == 0)
            index[static_cast<size_t>(c.digitValue())] = static_cast<short>(pos);
    }
    return index;
}

// The body must be 14 characters long, which SUB_TimingFrameTake has made sure of. With the order
// 1234567890, a 4 at index 2 and a 0 at index 3 give lane 4 and place 10.
ConsoleTouch consoleTouch(const QString& body, const LaneOrderIndex& order)
{
    ConsoleTouch t;
    t.place = QLatin1Char(' ') + body.mid(3, 1);
    if (t.place == QStringLiteral(" 0"))
        t.place = QStringLiteral("10");
    const short digit = FNC_StrToInt(body.mid(2, 1));
    t.lane = digit >= 0 && digit <= 9 ? order[static_cast<size_t>(digit)] : 0;
    if (t.lane == 0)
        t.lane = 10;
    t.kind = body.at(13);
    t.time = body.mid(5, 8);
    return t;
}

void judgeGoal(OnlineHeat& heat, int lane)
{
    results::judgeGoal(heat.model(), lane);
    showMarkItem(heat, lane);
}

void showMarkItem(OnlineHeat& heat, int lane)
{
    const results::LaneModel& m = heat.model();
    LaneView& v = heat.view[lane];
    const bool marked = !m.mGoalMark[lane].trimmed().isEmpty();
    if (hasReason(heat, lane)) {
        if (marked)
            v.comboMark = m.mGoalMark[lane].trimmed();
        return;
    }
    v.comboMark = marked ? m.mGoalMark[lane].trimmed() : QString();
    v.comboIndex = marked ? static_cast<short>(results::reasonItems(m.ev.relay()).size()) : short(0);
}

void SUB_LaneSplitReset(OnlineHeat& heat, int lane)
{
    results::LaneModel& m = heat.model();
    m.setInUse(lane, true);
    for (int k = 1; k <= results::kCells; ++k) {
        if (k > heat.splitCount)
            m.mLapCell[lane][k] = results::kBlank9;
        else if (!results::holdsTime(m.mLapCell[lane][k]))
            m.mLapCell[lane][k] = results::kEmptyCellText;
    }
}

bool SUB_TimingFrameTake(OnlineHeat& heat, const QString& frame, const FrameHooks& hooks)
{
    if (frame.size() != 15)
        return true;
    const QString body = frame.mid(1);
    if (body.at(1) == QLatin1Char('R')) {
        if (!heat.lastFrame.isEmpty())
            heat.frameState = 2;
        return true;
    }
    if (heat.frameState == 2) {
        if (DbProcedure::waitHoldsATransaction())
            return false;
        if (ui::msgBox(QStringLiteral("データの取り込みを継続しますか？"), ui::MsgButtons::YesNo, ui::MsgIcon::Question, QString())
            == ui::MsgAnswer::No) {
            heat.frameState = 3;
            // The STX is put back so that the parked frame has its 15 characters again.
            parkTouch(kStx + body);
            if (hooks.goOffline)
                hooks.goOffline();
            return true;
        }
        heat.frameState = 1;
        SUB_RankingClear(heat);
        for (int lane = 1; lane <= kLanes; ++lane)
            heat.view[lane].red = false;
    }
    if (body == heat.lastFrame)
        return true;
    const QString previousFrame = heat.lastFrame;
    // Remembered even when the lane or kind is then rejected, so a repeat of it is dropped too.
    heat.lastFrame = body;

    const ConsoleTouch touch = consoleTouch(body, heat.laneOrderIndex);
    if (touch.lane > heat.laneCount() || !touch.touchKind())
        return true;
    Touch t;
    t.lane = touch.lane;
    t.place = touch.place;
    t.time = touch.time;
    LaneView& v = heat.view[t.lane];
    // An L after the last split is the goal as well: with splitCount 3, lapNo is 4 after the third
    // split, and cell 4 takes the time unless the lane has a reason.
    t.goal = touch.kind == QLatin1Char('G') || v.lapNo > heat.splitCount;
    const bool reasonLane = hasReason(heat, t.lane);
    t.cell = t.goal ? (reasonLane ? 0 : heat.splitCount + 1) : v.lapNo;
    // Tested before the lane is written to; a goal with 60 splits would need cell 61.
    if (t.cell > results::kCells) {
        // Nothing of the frame is kept, so the same touch can come again.
        heat.lastFrame = previousFrame;
        throw FrameRefused("the touch is beyond the last split cell of the lane");
    }
    if (reasonLane)
        takeReasonLane(heat, t);
    else if (t.goal)
        takeGoal(heat, t, hooks);
    else {
        takeSplit(heat, t);
        leaderStep(heat, t.lane, t.place, true);
    }
    return true;
}

} // namespace online
