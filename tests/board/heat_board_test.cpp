/*
 * Checks how one heat read from a meet database turns into board lanes, marks and a result list. A
 * test describes the event in a spec, builds its lane rows with row(), and hands both to load(),
 * which creates and opens the database, makes the event current and then loads the board. The
 * current event outlives a test, so TearDown clears it.
 */
#include "board/heat_board.h"
#include "common/swgene.h"
#include "heat_fixture.h"
#include "meet_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace board;

class HeatBoardLoad : public testing::Test {
protected:
    void TearDown() override { resultstest::clearCurrentEvent(); }

    HeatBoard load(const resultstest::EventSpec& spec, const QString& rows)
    {
        meet_ = std::make_unique<testsupport::MeetDatabase>(resultstest::registerSql() + rows);
        opened_ = std::make_unique<testsupport::OpenedMeet>(meet_->path());
        // The board is loaded for whatever currentHeatEvent() returns, so the event has to be set
        // before the call below.
        resultstest::setCurrentEvent(spec);
        return loadHeatBoard(swgene::gDB, results::currentHeatEvent());
    }

    static QString row(const resultstest::EventSpec& spec, int lane, int entrant, const char* goal, int status, int leg = 0)
    {
        // Every row carries the record mark JR, so an expected DS, DF or DQ shows that the status
        // mark wins over it.
        return resultstest::heatRowSql(spec, lane, entrant, QStringLiteral("ゴール, 事由入力ステータス, 失格泳者, 新記録電光マーク"),
                                       QStringLiteral("'%1', %2, %3, 'JR'").arg(QString::fromLatin1(goal)).arg(status).arg(leg));
    }

    // Members are destroyed in reverse order, so the opened meet goes before the database it was
    // opened from.
    std::unique_ptr<testsupport::MeetDatabase> meet_;
    std::unique_ptr<testsupport::OpenedMeet> opened_;
};

TEST_F(HeatBoardLoad, IndividualLanesCarryStatusGoalMarkAndSwimmer)
{
    resultstest::EventSpec spec;
    spec.laneCount = 6;
    // Lane 3 has a row with neither swimmer nor time and lane 4 has no row; both must read as no
    // entry. Lane 5 lacks a swimmer too, but with a time and status 3 it counts as one.
    const HeatBoard loaded = load(spec, row(spec, 1, 101, "   59.10 ", 0) + row(spec, 2, 102, "99:99.99 ", 1)
                                            + row(spec, 3, 0, "         ", 0) + row(spec, 5, 0, "   58.00 ", 3));
    EXPECT_EQ(loaded.heat.laneCount, 6);
    const struct {
        int lane;
        bool entry;
        short status;
        const char* mark;
    } cases[] = {{1, true, 0, "JR"}, {2, true, 1, "DS"}, {3, false, 0, ""}, {4, false, 0, ""}, {5, true, 3, "DF"}};
    for (const auto& c : cases) {
        const BoardLane& lane = loaded.heat.lanes[static_cast<size_t>(c.lane)];
        SCOPED_TRACE(c.lane);
        EXPECT_EQ(lane.hasEntry, c.entry);
        if (!c.entry)
            continue;
        EXPECT_EQ(lane.status, c.status);
        EXPECT_EQ(lane.mark, QString::fromLatin1(c.mark));
    }
    EXPECT_TRUE(loaded.heat.lanes[1].goal.startsWith(QStringLiteral("   59.10")));
    EXPECT_TRUE(loaded.heat.lanes[1].info.contains(QStringLiteral("山田太郎")));
    EXPECT_TRUE(loaded.heat.lanes[3].info.trimmed().isEmpty());
    // The result list: the finisher, then the withdrawn swimmer; the retired one without a goal
    // text of its own is listed too, the blank goal row is not.
    ASSERT_EQ(loaded.resultLines.size(), 3);
    // Lane 5's 58.00 is faster than 59.10, yet place 1 goes to lane 1: a swimmer with status 3 is
    // not ranked by time.
    EXPECT_TRUE(loaded.resultLines[0].startsWith(QStringLiteral(" 1 山田太郎")));
}

TEST_F(HeatBoardLoad, RelayStatusesReadAsRelayReasons)
{
    resultstest::EventSpec spec;
    spec.stroke = 6;
    // Stored status 3 stays 3 in the individual event above but becomes 6 here. Status 2 depends
    // on the leg: leg 3 gives 4, leg 0 the leg-unknown code.
    const HeatBoard loaded = load(spec, row(spec, 1, 7, "3:59.10 ", 2, 3) + row(spec, 2, 7, "99:99.99 ", 3)
                                            + row(spec, 3, 7, "99:99.99 ", 4) + row(spec, 4, 7, "99:99.99 ", 1)
                                            + row(spec, 5, 0, "99:99.99 ", 3) + row(spec, 6, 7, "4:01.00 ", 0)
                                            + row(spec, 7, 7, "99:99.99 ", 2));
    const struct {
        int lane;
        short status;
        const char* mark;
    } cases[] = {{1, 4, "DQ"}, {2, 6, "DF"}, {3, 7, "OP"}, {4, 1, "DS"}, {5, 6, "DF"}, {6, 0, "JR"}, {7, results::kJiyuDisqualifiedLegUnknown, "DQ"}};
    for (const auto& c : cases) {
        const BoardLane& lane = loaded.heat.lanes[static_cast<size_t>(c.lane)];
        SCOPED_TRACE(c.lane);
        EXPECT_TRUE(lane.hasEntry);
        EXPECT_EQ(lane.status, c.status);
        EXPECT_EQ(lane.mark, QString::fromLatin1(c.mark));
    }
    // Lane 5 has no team and lane 7 names no leg: still a retirement and a disqualification.
    EXPECT_TRUE(loaded.heat.lanes[6].info.contains(QStringLiteral("東京SC-A")));
}

TEST(HeatBoardLanes, RoundLaneCountBelowOneShowsThree)
{
    // 2 and 8 pass through unchanged, while 12 is cut to 10.
    for (const auto& [round, shown] : {std::pair<short, short>{0, 3}, {-1, 3}, {2, 2}, {8, 8}, {12, 10}})
        EXPECT_EQ(boardLaneCount(round), shown) << round;
}

} // namespace
