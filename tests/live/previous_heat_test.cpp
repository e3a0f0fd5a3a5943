// Touches stored in the heat before: each where its lane's split or goal is still blank, and
// shown to the operator with its lane and time where the place is taken.
#include "live/previous_heat.h"

#include "common/swgene.h"
#include "gui_app.h"
#include "heat_fixture.h"
#include "online_fixture.h"
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

using namespace live;
using onlinetest::frame;

namespace {

// Lane 2 starts blank and takes two touches in turn, so the second call depends on what the first
// one stored. Lane 1 starts full and must refuse its touch. The return value tells the two
// outcomes apart, and each is checked against the database row as well.
TEST(PreviousHeatStore, ATouchFillsTheFirstBlankPlaceOrIsShownWhereTheLaneHasItsGoal)
{
    guiApp();
    resultstest::EventSpec spec; // 100 m in a 50 m pool: one split, then the goal
    // Lane 1's split text holds two nine-character cells, 31.00 and then 1:06.00; lane 2 gets no
    // times at all.
    testsupport::MeetDatabase meet(resultstest::registerSql()
                                   + resultstest::heatRowSql(spec, 1, 101, QStringLiteral("ゴール, ラップ1"),
                                                             QStringLiteral("' 1:06.00 ', '   31.00  1:06.00 '"))
                                   + resultstest::heatRowSql(spec, 2, 102));
    testsupport::OpenedMeet opened(meet.path());
    resultstest::setCurrentEvent(spec);
    swgene::gSysd[34] = QStringLiteral("1234567890");
    const results::HeatEvent ev = results::currentHeatEvent();
    // The frame's first character is cut off before the rest is parsed as a touch.
    const auto touch = [](char lane, const char* time, char kind) {
        return online::consoleTouch(frame(lane, '1', time, kind).mid(1), online::currentLaneOrderIndex());
    };
    // Reads a lane back as swimmer:goal:first split, with a blank or NULL time giving an empty
    // part, so 102::32.00 means no goal yet.
    const auto lane = [&](int n) {
        return meet.value(QStringLiteral("SELECT 選手番号 || ':' || trim(ifnull(ゴール, '')) || ':' || "
                                         "trim(substr(ifnull(ラップ1, ''), 1, 9)) FROM 記録マスター WHERE 水路 = %1").arg(n))
            .toString();
    };
    ui::ScriptedMessageBoxes boxes;

    EXPECT_TRUE(storeTouchInHeat(ev, touch('2', "32.00", 'L'), QStringLiteral("caption")));
    EXPECT_EQ(lane(2), QStringLiteral("102::32.00"));
    EXPECT_TRUE(storeTouchInHeat(ev, touch('2', "1:07.00", 'L'), QStringLiteral("caption")))
        << "a split after the last split cell is the goal";
    // The goal 1:07.00 reads back with # as its last digit, and the earlier split is unchanged.
    EXPECT_EQ(lane(2), QStringLiteral("102:1:07.0#:32.00"));
    EXPECT_TRUE(boxes.shown().empty());

    EXPECT_FALSE(storeTouchInHeat(ev, touch('1', "1:08.00", 'G'), QStringLiteral("caption")));
    EXPECT_EQ(lane(1), QStringLiteral("101:1:06.00:31.00")) << "the goal stored stays";
    // Stops here unless exactly one box was shown, since the next check indexes it.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("前の組（競技No.5 1組）の水路1 に記録できませんでした。\r\nタイム 1:08.00"));
    resultstest::clearCurrentEvent();
}

} // namespace
