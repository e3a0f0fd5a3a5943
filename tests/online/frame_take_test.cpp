/*
 * Plays timing frames into a loaded heat and checks what they leave in the lane model, the lane
 * view and the database. A table of scripts covers the ordinary rules: the event is adjusted, the
 * heat loaded and prepared, the answers queued and the frames taken, and then one lane is compared
 * as a single line of text. The tests after it look at what that line cannot show, such as the
 * parked frame, the stored lap fields, a touch with no cell left and the change of leader.
 */
#include "online_fixture.h"

#include "common/swgene.h"
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

#include <functional>

using namespace online;
using namespace onlinetest;

namespace {

// lap counter | split 1 | split 2 | goal | Lap/Goal | counter | place | red, leader | combo
QString snapshot(const OnlineHeat& heat, int lane)
{
    // Times are cut to their eight visible characters, without the ninth that the stored form
    // carries. An untouched lane in use reads "1|     .  |     .  |     .  ||||--|0": the lap
    // counter starts at 1 and the captions and place are empty.
    const results::LaneModel& m = heat.model();
    const LaneView& v = heat.view[lane];
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8%9|%10%11")
        .arg(v.lapNo)
        .arg(m.mLapCell[lane][1].left(8), m.mLapCell[lane][2].left(8), m.mGoal[lane].left(8), v.distance, v.counter, v.place)
        .arg(v.red ? QStringLiteral("R") : QStringLiteral("-"), v.highlight ? QStringLiteral("H") : QStringLiteral("-"))
        .arg(v.comboIndex)
        .arg(v.comboMark.isEmpty() ? QString() : QLatin1Char(':') + v.comboMark);
}

const char L = 'L', G = 'G';

// One run of the table. The event function changes the spec before the heat is loaded, and prepare
// changes the loaded heat before the first frame. The saved list holds lanes in the order of their
// saves, so two goals in lane 1 give {1, 1}.
struct Script {
    const char* name;
    std::function<void(resultstest::EventSpec&)> event;
    std::function<void(OnlineHeat&)> prepare;
    QStringList frames;
    QList<ui::MsgAnswer> answers;
    int lane;
    const char* expected;
    QList<int> saved;
};

} // namespace

TEST(FrameTake, ScriptsLeaveTheLaneAsExpected)
{
    // A generic lambda, so the same do-nothing step fits both the event and the prepare function.
    const auto none = [](auto&) {};
    // Three neighbouring rules meet here. A repeat of the last frame is dropped, so the counter
    // stands at 2 and not 3. A reset after data makes the next frame ask, while a reset before any
    // data does not. A withdrawn lane (reason 1) shows its goal but is not saved, whereas an open
    // lane (reason 4) is saved, though 1:04.90 against a record of 1:05.00 earns it no mark.
    const Script scripts[] = {
        {"split then goal", none, none, {frame('1', '2', "31.50", L), frame('1', '1', "1:05.20", G)}, {}, 1,
         "2|   31.50| 1:05.20| 1:05.20|Goal| 100m| 1|RH|0", {1}},
        {"a repeated split counts once", none, none, {frame('1', '2', "31.50", L), frame('1', '2', "31.50", L)}, {}, 1,
         "2|   31.50|     .  |     .  |  50|  50m| 2|--|0", {}},
        {"a reset before any data changes nothing", none, none, {resetFrame(), frame('1', '3', "31.50", L)}, {}, 1,
         "2|   31.50|     .  |     .  |  50|  50m| 3|--|0", {}},
        {"Yes to the question takes the frame", none, none,
         {frame('1', '1', "31.50", L), resetFrame(), frame('2', '2', "32.10", L)}, {ui::MsgAnswer::Yes}, 2,
         "2|   32.10|     .  |     .  |  50|  50m| 2|--|0", {}},
        {"Yes drops a repeat of the last frame", none, none,
         {frame('1', '2', "31.50", L), resetFrame(), frame('1', '2', "31.50", L)}, {ui::MsgAnswer::Yes}, 1,
         "2|   31.50|     .  |     .  |  50|  50m|  |--|0", {}},
        {"No leaves the lane alone", none, none, {frame('1', '1', "31.50", L), resetFrame(), frame('2', '2', "32.10", L)},
         {ui::MsgAnswer::No}, 2, "1|     .  |     .  |     .  ||||--|0", {}},
        {"14 and 16 characters are not frames", none, none,
         {frame('1', '1', "31.50", L).left(14), frame('1', '1', "31.50", L) + QLatin1Char(' ')}, {}, 1,
         "1|     .  |     .  |     .  ||||--|0", {}},
        {"lane digit 0 is lane 10", [](auto& e) { e.laneCount = 10; }, none, {frame('0', '0', "1:01.00", G)}, {}, 10,
         "2|     .  | 1:01.00| 1:01.00|Goal| 100m|10|--|0", {10}},
        {"lane 9 of 8 lanes is ignored", none, none, {frame('9', '1', "1:01.00", G)}, {}, 9,
         "1|        |        |        ||||--|0", {}},
        {"an L frame is the goal of 50 m", [](auto& e) { e.lapCount = 1; e.distanceCode = 2; }, none,
         {frame('1', '1', "28.40", L)}, {}, 1, "1|   28.40|        |   28.40|Goal|  50m| 1|RH|0", {1}},
        {"a second goal overwrites the first", none, [](OnlineHeat& h) { h.model().mRecord[0][1] = QStringLiteral(" 1:05.00"); },
         {frame('1', '2', "1:05.20", G), frame('1', '1', "1:04.90", G)}, {}, 1,
         "2|     .  | 1:04.90| 1:04.90|Goal| 100m| 1|RH|5:日本新", {1, 1}},
        {"a withdrawn lane counts laps but keeps its reason", none, [](OnlineHeat& h) { h.model().mJiyu[1] = 1; },
         {frame('1', '1', "31.50", L)}, {}, 1, "2|   31.50|     .  |     .  |  50m|  50m||-H|0", {}},
        {"a withdrawn lane's goal is not saved", none, [](OnlineHeat& h) { h.model().mJiyu[1] = 1; },
         {frame('1', '1', "31.50", L), frame('1', '1', "1:05.20", G)}, {}, 1,
         "2|   31.50|     .  | 1:05.20|Goal| 100m||-H|1", {}},
        {"an open lane's goal carries no record mark", none,
         [](OnlineHeat& h) { h.model().mJiyu[1] = 4; h.model().mRecord[0][1] = QStringLiteral(" 1:05.00"); },
         {frame('1', '1', "1:04.90", G)}, {}, 1, "2|     .  | 1:04.90| 1:04.90|Goal| 100m| 1|RH|4", {1}},
    };
    for (const Script& s : scripts) {
        SCOPED_TRACE(s.name);
        resultstest::EventSpec spec;
        if (s.event)
            s.event(spec);
        resultstest::setRecordNames();
        // A new database and heat for each script, so no lap counter, last frame or reset state
        // carries over.
        OnlineHeatFixture f(spec);
        s.prepare(f.heat);
        ui::ScriptedMessageBoxes boxes;
        for (ui::MsgAnswer a : s.answers)
            boxes.push(a);
        f.take(s.frames);
        EXPECT_EQ(snapshot(f.heat, s.lane), QString::fromUtf8(s.expected));
        EXPECT_EQ(f.savedLanes, s.saved);
        // The count must match in both directions: a script without answers also proves that no
        // question was asked.
        EXPECT_EQ(boxes.shown().size(), static_cast<size_t>(s.answers.size()));
    }
}

TEST(FrameTake, NoParksTheFrameAndGoesOffline)
{
    OnlineHeatFixture f({});
    ui::ScriptedMessageBoxes boxes;
    boxes.push(ui::MsgAnswer::No);
    // Lane 2's frame follows a reset that came after data, so it raises the question. Answered No,
    // it is parked whole, all 15 characters, and the lane goes without it.
    const QString declined = frame('2', '2', "32.10", L);
    f.take({frame('1', '1', "31.50", L), resetFrame(), declined});
    EXPECT_EQ(swgene::gPendingFrame, declined);
    EXPECT_EQ(swgene::gPendingFrame.size(), 15);
    EXPECT_EQ(f.heat.frameState, 3);
    EXPECT_EQ(f.offlineCalls, 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("データの取り込みを継続しますか？"));
    // Declined, the next frame is taken without asking again.
    f.take({frame('2', '2', "32.30", L)});
    // The counter moves from 1 to 2, so the new split was taken, and the box count is still the 1
    // from before.
    EXPECT_EQ(f.heat.view[2].lapNo, 2);
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST(FrameTake, AGoalIsSavedWithItsLapFields)
{
    OnlineHeatFixture f({});
    f.take({frame('1', '2', "31.50", L), frame('1', '1', "1:05.20", G)});
    EXPECT_EQ(f.stored(1, QStringLiteral("ゴール")), QStringLiteral(" 1:05.2# "));
    // Each lap column is 180 characters, or 20 cells of nine. Two cells are filled here, 18
    // characters, which leaves 162 blanks. The goal is also the last cell, and there it keeps its
    // final 0, while the goal column has # instead.
    EXPECT_EQ(f.stored(1, QStringLiteral("ラップ1")), QStringLiteral("   31.50  1:05.20 ") + QString(162, QLatin1Char(' ')));
    EXPECT_EQ(f.stored(1, QStringLiteral("ラップ2")), QString(180, QLatin1Char(' ')));
    // Lane 2 had no touch, so its goal must still be NULL, not blanks.
    EXPECT_EQ(f.stored(2, QStringLiteral("ifnull(ゴール, '-')")), QStringLiteral("-"));
}

TEST(FrameTake, ATouchBeyondTheLastCellLeavesTheHeatAsItWas)
{
    OnlineHeatFixture f({});
    // The three lap columns hold 540 characters, which is 60 cells. With the counter at 61, the
    // next split has no cell to go to.
    f.heat.lengthCount = 62;
    f.heat.splitCount = 61;
    f.heat.view[1].lapNo = 61;
    const QString before = snapshot(f.heat, 1);
    const QString touch = frame('1', '1', "15:01.00", L);
    EXPECT_THROW(f.take({touch}), FrameRefused);
    EXPECT_EQ(snapshot(f.heat, 1), before);
    // The refusal comes before the frame is remembered. Were it kept as the last frame, sending it
    // again would be dropped silently as a repeat instead of being refused.
    EXPECT_TRUE(f.heat.lastFrame.isEmpty());
    EXPECT_THROW(f.take({touch}), FrameRefused); // not mistaken for a repeat
}

TEST(FrameTake, PlaceOneMakesTheLaneTheOnlyLeader)
{
    OnlineHeatFixture f({});
    // Lane 1 leads after its split in place 1. Lane 2's goal, also in place 1, must take the red
    // mark away from lane 1, so that two lanes never show as leader.
    f.take({frame('1', '1', "31.50", L), frame('2', '2', "31.90", L), frame('2', '1', "1:05.00", G)});
    EXPECT_FALSE(f.heat.view[1].red);
    EXPECT_TRUE(f.heat.view[2].red);
    EXPECT_TRUE(f.heat.view[2].highlight);
}
