/*
 * Timing-console frames are fed to a heat, and the placing lines that come out are compared with a
 * table of expected ones. Reasons are set on the lanes before the frames go in, because both
 * together decide the order of the list. Further tests count the rebuilds of the event ranking and
 * check the lane texts, the caption kept while offline and the ticks at which the alive mark
 * changes.
 */
#include "online/placing_list.h"

#include "online/online_mode.h"
#include "online_fixture.h"
#include "platform/sjis/cp932.h"
#include "results/reasons.h"

#include <gtest/gtest.h>

using namespace online;
using namespace onlinetest;

namespace {

// The place, lane and board mark of every line, in list order.
QStringList placesOf(const OnlineHeat& heat)
{
    QStringList out;
    // The first five characters are the place in two, a blank and the lane in two, so " 2  3" is
    // place 2 on lane 3. A lane without a reason ends in two blanks.
    for (const QString& line : heat.placing)
        out << line.left(5) + QLatin1Char('|') + line.right(2);
    return out;
}

// Fills the place column of an open lane. Its code lies above the 0xA0, 0xFD and 0xFE of the other
// reasons, in step with the expected order, where open lanes come last.
const QString kOpenKey(2, QChar(0xFF));

} // namespace

TEST(PlacingList, PlacesReasonsAndOpenLanes)
{
    struct Case {
        const char* name;
        QList<short> reasons; // lanes 1 to 4
        // A frame names lane, place, time and kind. With lane 1 open, lane 2 arrives with place 2
        // but is expected as place 1.
        QStringList frames;
        QStringList expected;
    } const cases[] = {
        {"ties share a place", {0, 0, 0, 0},
         {frame('1', '1', "1:01.00", 'G'), frame('2', '2', "1:02.00", 'G'), frame('3', '2', "1:02.00", 'G'), frame('4', '4', "1:03.00", 'G')},
         {QStringLiteral(" 1  1|  "), QStringLiteral(" 2  2|  "), QStringLiteral(" 2  3|  "), QStringLiteral(" 4  4|  ")}},
        {"reasons follow the places in their order", {3, 0, 2, 1}, {frame('2', '1', "1:02.00", 'G')},
         {QStringLiteral(" 1  2|  "), QString(2, QChar(0xA0)) + QStringLiteral("  4|DS"),
          QString(2, QChar(0xFD)) + QStringLiteral("  3|DQ"), QString(2, QChar(0xFE)) + QStringLiteral("  1|DF")}},
        {"an open lane is last and not counted", {4, 0, 0, 0},
         {frame('1', '1', "1:01.00", 'G'), frame('2', '2', "1:02.00", 'G'), frame('3', '3', "1:03.00", 'G')},
         {QStringLiteral(" 1  2|  "), QStringLiteral(" 2  3|  "), kOpenKey + QStringLiteral("  1|OP")}},
        {"a place taken only by open lanes shows ??", {4, 4, 0, 0},
         {frame('1', '1', "1:01.00", 'G'), frame('2', '2', "1:02.00", 'G'), frame('3', '2', "1:02.00", 'G')},
         {QStringLiteral("??  3|  "), kOpenKey + QStringLiteral("  1|OP"), kOpenKey + QStringLiteral("  2|OP")}},
        {"a lane touching again rebuilds the list", {0, 0, 2, 0},
         {frame('1', '1', "1:01.00", 'G'), frame('2', '2', "1:02.00", 'G'), frame('2', '1', "1:00.50", 'G')},
         {QStringLiteral(" 1  2|  "), QString(2, QChar(0xFD)) + QStringLiteral("  3|DQ")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resultstest::EventSpec spec;
        spec.lapCount = 1;
        spec.laneCount = 4;
        OnlineHeatFixture f(spec, resultstest::heatRowSql(spec, 3, 101) + resultstest::heatRowSql(spec, 4, 102));
        for (int lane = 1; lane <= 4; ++lane) {
            // The model counts lanes from 1 and the list from 0, so lane 1 takes reasons[0].
            f.heat.model().mJiyu[lane] = c.reasons[lane - 1];
            if (c.reasons[lane - 1] != 0)
                f.heat.model().mBoardMark[lane] = results::reasonBoardCode(c.reasons[lane - 1]);
        }
        f.take(c.frames);
        EXPECT_EQ(placesOf(f.heat), c.expected);
    }
}

TEST(PlacingList, TheEventRankingIsRebuiltOnceEveryLaneInUseIsListed)
{
    resultstest::EventSpec spec;
    spec.lapCount = 1;
    OnlineHeatFixture f(spec);
    f.take({frame('1', '1', "1:01.00", 'G')});
    EXPECT_EQ(f.rankEventCalls, 0);
    // The count is cumulative: the first goal leaves lane 2 outstanding, the second completes the
    // heat.
    f.take({frame('2', '2', "1:02.00", 'G')});
    EXPECT_EQ(f.rankEventCalls, 1);
}

TEST(OnlineModeTest, GoingOfflineTwiceKeepsTheSavedCaption)
{
    OnlineMode mode;
    mode.set(true);
    mode.panelCaption = QStringLiteral("第5組");
    mode.set(false);
    // The second call must not save " OFFLINE MODE " over the caption kept by the first, or going
    // online would bring back the wrong text.
    mode.set(false);
    EXPECT_EQ(mode.panelCaption, QStringLiteral(" OFFLINE MODE "));
    mode.set(true);
    EXPECT_EQ(mode.panelCaption, QStringLiteral("第5組"));
}

TEST(OnlineModeTest, TheAliveMarkChangesEveryNinthTick)
{
    AliveMark mark;
    QList<int> changes;
    // Three full rounds of nine show that the count starts afresh after each change.
    for (int tick = 1; tick <= 27; ++tick)
        if (mark.tick())
            changes << tick;
    EXPECT_EQ(changes, (QList<int>{9, 18, 27}));
}

TEST(LaneTexts, SwimmerAndTeamLinesAsTheScreenShowsThem)
{
    resultstest::EventSpec relay;
    relay.stroke = 6;
    OnlineHeatFixture individual({});
    OnlineHeatFixture team(relay);
    // The legs are written after the fixture was built, so the heat is prepared and loaded again
    // before its text is read.
    team.meet.exec(QStringLiteral("UPDATE 記録マスター SET 第1泳者 = 101, 第2泳者 = 102"));
    prepareOnlineHeat(team.heat);
    loadOnlineHeat(team.heat, team.ws.openDatabase(team.meet.path()));
    // Name, reading, affiliation with its reading, school and the year in full width; the
    // relay line names its legs; both end in five blanks and the class number.
    EXPECT_EQ(sjis::toCp932(individual.heat.model().mLaneText[1]),
              sjis::toCp932(QStringLiteral("山田太郎    ﾔﾏﾀﾞﾀﾛｳ    東京SC      (ﾄｳｷｮｳ     )         中２     ")));
    EXPECT_EQ(sjis::toCp932(team.heat.model().mLaneText[1]),
              sjis::toCp932(QStringLiteral("東京SC-A    ﾄｳｷｮｳ      山田太･鈴木次･      ･               高     ")));
}
