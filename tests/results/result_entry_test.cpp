/*
 * Tests the entry rules of the result screen on a model in memory, without a database: how typed
 * times are normalised or refused, how goals are judged, and how reasons change a lane.
 * confirmSplit, confirmGoal and applyReason change the model; laneView and pageView then derive
 * from it what is shown and enabled, so hidden times can return. Order matters within a test,
 * since a goal is judged when it is confirmed and a reason already set can refuse it. The last
 * tests cover paging of the split cells and the movement of the focus.
 */
#include "results/result_entry.h"

#include "heat_fixture.h"
#include "common/swgene.h"
#include "results/lane_view.h"

#include <gtest/gtest.h>

using namespace results;
using namespace resultstest;

namespace {

// A 100 m heat (one split cell) with lanes 1 to 3 in use and lane 4 empty.
LaneModel heat(int stroke = 1, int lapCount = 2)
{
    EventSpec spec;
    spec.stroke = stroke;
    spec.lapCount = lapCount;
    // The empty model is built from the current event, so the event has to be set first. It stays
    // set after the return, and the fixture's destructor clears it.
    setCurrentEvent(spec);
    LaneModel m = emptyLaneModel(currentHeatEvent());
    for (int lane = 1; lane <= 3; ++lane)
        openLane(m, lane);
    return m;
}

// Supplies the record names that appear in the marks and clears the event that heat() sets, so
// neither depends on the order of the tests.
class ResultEntry : public testing::Test {
protected:
    ResultEntry() { setRecordNames(); }
    ~ResultEntry() override { clearCurrentEvent(); }
};

TEST_F(ResultEntry, SplitCellsStoreNormalisedTimes)
{
    // Without a decimal point, four digits are read as minutes and seconds ("2534" is 25:34.0) and
    // two digits as seconds. Full-width digits are accepted and converted. An empty entry or a
    // zero time clears the cell and still counts as stored.
    struct Case {
        QString typed;
        TimeEntry::Outcome outcome;
        QString cell; // stored (9 characters), or the check's message
    } const cases[] = {
        {QStringLiteral("25.34"), TimeEntry::Outcome::Stored, QStringLiteral("   25.34 ")},
        {QStringLiteral("2534"), TimeEntry::Outcome::Stored, QStringLiteral("25:34.0  ")},
        {QStringLiteral("25"), TimeEntry::Outcome::Stored, QStringLiteral("   25.0  ")},
        {QStringLiteral("１:０２.３０"), TimeEntry::Outcome::Stored, QStringLiteral(" 1:02.30 ")},
        {QString(), TimeEntry::Outcome::Stored, kEmptyCellText},
        {QStringLiteral("0.00"), TimeEntry::Outcome::Stored, kEmptyCellText},
        {kEmptyBoxText, TimeEntry::Outcome::Stored, kEmptyCellText},
        {QStringLiteral("25.34+"), TimeEntry::Outcome::Invalid, QStringLiteral("指定以外の入力があります。")},
        {QStringLiteral("1:75.00"), TimeEntry::Outcome::Invalid, QStringLiteral("指定範囲外の入力があります。")},
        {QStringLiteral("25.3秒"), TimeEntry::Outcome::Invalid, QStringLiteral("半角文字以外の入力があります。")},
    };
    for (const Case& c : cases) {
        LaneModel m = heat();
        const QString before = m.mLapCell[2][1];
        const TimeEntry e = confirmSplit(m, 2, 1, c.typed);
        EXPECT_EQ(e.outcome, c.outcome) << c.typed.toStdString();
        if (c.outcome == TimeEntry::Outcome::Stored) {
            EXPECT_EQ(m.mLapCell[2][1], c.cell) << c.typed.toStdString();
            // The cell has nine characters, but the box shows only the first eight; the last one
            // is left out.
            EXPECT_EQ(e.shown, c.cell.left(8)) << c.typed.toStdString();
        } else {
            EXPECT_EQ(e.message, c.cell) << c.typed.toStdString();
            EXPECT_EQ(m.mLapCell[2][1], before) << "a refused time stores nothing";
        }
    }
}

TEST_F(ResultEntry, GoalsAreStoredInTheFinishCellAndJudgedOnlyWithoutReason)
{
    // A goal equal to the record gives a tie mark (NT), a faster one a record (NR). With reason 4,
    // or 7 in a relay, the goal is stored but not judged. Withdrawn and disqualified lanes refuse
    // it and keep a blank goal.
    struct Case {
        const char* name;
        int stroke;
        int reason;
        QString typed;
        TimeEntry::Outcome outcome;
        QString goal, goalMark, board;
    } const cases[] = {
        {"faster than the record", 1, 0, QStringLiteral("1:01.50"), TimeEntry::Outcome::Stored, QStringLiteral(" 1:01.50 "),
         QStringLiteral("日本新     "), QStringLiteral("NR")},
        {"equal to the record", 1, 0, QStringLiteral("1:02.00"), TimeEntry::Outcome::Stored, QStringLiteral(" 1:02.00 "),
         QStringLiteral("日本ﾀｲ    "), QStringLiteral("NT")},
        {"slower", 1, 0, QStringLiteral("1:02.01"), TimeEntry::Outcome::Stored, QStringLiteral(" 1:02.01 "),
         QStringLiteral("        "), QStringLiteral("  ")},
        {"open swim is not judged", 1, 4, QStringLiteral("1:01.50"), TimeEntry::Outcome::Stored, QStringLiteral(" 1:01.50 "),
         QStringLiteral("        "), QStringLiteral("OP")},
        {"relay open swim", 6, 7, QStringLiteral("1:01.50"), TimeEntry::Outcome::Stored, QStringLiteral(" 1:01.50 "),
         QStringLiteral("        "), QStringLiteral("OP")},
        {"no time", 1, 0, QStringLiteral("0"), TimeEntry::Outcome::Stored, kEmptyCellText, QStringLiteral("        "),
         QStringLiteral("  ")},
        {"withdrawn lane takes no goal", 1, 1, QStringLiteral("1:01.50"), TimeEntry::Outcome::Refused, kBlank9,
         QStringLiteral("        "), QStringLiteral("DS")},
        {"relay disqualified on leg 3", 6, 4, QStringLiteral("1:01.50"), TimeEntry::Outcome::Refused, kBlank9,
         QStringLiteral("        "), QStringLiteral("DQ")},
        {"invalid", 1, 0, QStringLiteral("1:01.5-"), TimeEntry::Outcome::Invalid, kBlank9, QStringLiteral("        "),
         QStringLiteral("  ")},
    };
    for (const Case& c : cases) {
        LaneModel m = heat(c.stroke);
        m.mRecord[0][1] = QStringLiteral(" 1:02.00");
        // The reason comes before the goal here, since confirmGoal looks at it to decide whether
        // to refuse, store or judge the time.
        applyReason(m, 1, c.reason);
        const TimeEntry e = confirmGoal(m, 1, c.typed);
        EXPECT_EQ(e.outcome, c.outcome) << c.name;
        EXPECT_EQ(m.mGoal[1], c.goal) << c.name;
        EXPECT_EQ(m.mGoalMark[1], c.goalMark) << c.name;
        EXPECT_EQ(m.mBoardMark[1], c.board) << c.name;
        if (c.outcome == TimeEntry::Outcome::Stored) {
            // The goal is also kept as the cell after the last split. With two laps there is one
            // split, so it lands in cell 2.
            EXPECT_EQ(m.mLapCell[1][m.mSplitCount + 1], c.goal) << c.name;
        }
    }
}

TEST_F(ResultEntry, AJudgedGoalKeepsTheFirst24CharactersOfItsMarks)
{
    LaneModel m = heat();
    m.mRecord[0][1] = QStringLiteral(" 1:02.00");
    confirmGoal(m, 1, QStringLiteral("1:01.50"));
    confirmGoal(m, 2, QStringLiteral("1:02.01"));
    // The mark is padded to 24 characters, and a judged goal without a record gives 24 blanks. The
    // entry at index 1 stays blank because no split was confirmed.
    EXPECT_EQ(m.mPrintMark[1][0], QStringLiteral("日本新").leftJustified(24, QLatin1Char(' ')));
    EXPECT_EQ(m.mPrintMark[2][0], QString(24, QLatin1Char(' ')));
    for (int lane : {1, 2})
        EXPECT_EQ(m.mPrintMark[lane][1], QString(24, QLatin1Char(' '))) << lane;
}

TEST_F(ResultEntry, ClassRecordsJudgeALaneOfAnotherClass)
{
    LaneModel m = heat();
    m.ev.classesInUse = true;
    m.ev.classNo = 3;
    m.mRecord[0][11] = QStringLiteral(" 1:00.00");
    m.mClassRecord[5][0][11] = QStringLiteral(" 1:05.00");
    // The lane's class is read from two characters after the first 58 of the lane text, so the
    // padding must be exactly that long. 1:04.00 beats the 1:05.00 of class 5 but not the 1:00.00
    // of class 3.
    m.mLaneText[1] = QString(58, QLatin1Char(' ')) + QStringLiteral(" 5");
    m.mLaneText[2] = QString(58, QLatin1Char(' ')) + QStringLiteral(" 3");
    confirmGoal(m, 1, QStringLiteral("1:04.00"));
    confirmGoal(m, 2, QStringLiteral("1:04.00"));
    EXPECT_EQ(m.mGoalMark[1], QStringLiteral("ク01新*   ")) << "judged against class 5";
    EXPECT_EQ(m.mGoalMark[2], QStringLiteral("        ")) << "judged against the event's class 3";
}

TEST_F(ResultEntry, AGoalInAnEmptyLaneOpensIt)
{
    LaneModel m = heat();
    // A split already present in the unused lane must survive the opening; confirming the goal
    // must not reset the lane's cells.
    m.mLapCell[4][1] = QStringLiteral("   30.00 ");
    ASSERT_FALSE(m.inUse(4));
    confirmGoal(m, 4, QStringLiteral("1:05.00"));
    EXPECT_TRUE(m.inUse(4));
    EXPECT_EQ(m.mLapCell[4][1], QStringLiteral("   30.00 "));
    EXPECT_EQ(m.mEntrant[4].text().trimmed(), QString());
}

TEST_F(ResultEntry, ReasonsSetTheLaneAndHideOrShowItsTimes)
{
    LaneModel m = heat();
    confirmGoal(m, 1, QStringLiteral("1:02.34"));
    confirmSplit(m, 1, 1, QStringLiteral("30.00"));

    // A reason only hides the times. The model keeps them, which is why reason 0 brings back both
    // goal and split below without their being typed again.
    ASSERT_TRUE(applyReason(m, 1, 1));
    LaneView v = laneView(m, 1);
    EXPECT_EQ(v.goalText, QString(8, QLatin1Char(' ')));
    EXPECT_EQ(v.reasonPosition, 1);
    EXPECT_FALSE(pageView(m, 0).cells[1][1].enabled);
    EXPECT_EQ(pageView(m, 0).cells[1][1].text, QString(8, QLatin1Char(' ')));
    EXPECT_EQ(m.mBoardMark[1], QStringLiteral("DS"));

    ASSERT_TRUE(applyReason(m, 1, 0));
    v = laneView(m, 1);
    EXPECT_EQ(v.goalText, QStringLiteral(" 1:02.34"));
    EXPECT_EQ(pageView(m, 0).cells[1][1].text, QStringLiteral("   30.00"));

    EXPECT_FALSE(applyReason(m, 1, -1)) << "typed text that is no item stores no reason";
    EXPECT_EQ(m.mJiyu[1], 0);

    // A reason opens an empty lane; picking the record-mark item is no reason.
    ASSERT_TRUE(applyReason(m, 4, 2));
    EXPECT_TRUE(m.inUse(4));
    ASSERT_TRUE(applyReason(m, 4, 5));
    EXPECT_EQ(m.mJiyu[4], 0);
}

TEST_F(ResultEntry, ARecordShowsAsTheLastReasonItemUntilTheBlankItemIsPicked)
{
    LaneModel m = heat();
    m.mRecord[0][1] = QStringLiteral(" 1:02.00");
    confirmGoal(m, 2, QStringLiteral("1:01.00"));
    LaneView v = laneView(m, 2);
    // An individual event has five items, the blank one and four reasons, so the record mark is
    // appended as a sixth at position 5. Picking the blank item drops the mark, and the list is
    // back to five.
    ASSERT_EQ(v.reasonItems.size(), 6);
    EXPECT_EQ(v.reasonItems.last(), QStringLiteral("日本新"));
    EXPECT_EQ(v.reasonPosition, 5);
    applyReason(m, 2, 5);
    EXPECT_EQ(laneView(m, 2).reasonPosition, 5) << "picking the mark keeps it";
    applyReason(m, 2, 0);
    v = laneView(m, 2);
    EXPECT_EQ(v.reasonItems.size(), 5);
    EXPECT_EQ(v.reasonPosition, 0);
}

TEST_F(ResultEntry, ARelayDisqualifiedWithoutItsLegShowsAsDisqualifiedUntilAReasonIsPicked)
{
    LaneModel m = heat(6, 8);
    // This state is set directly because no item of the list leads to it; it comes from a stored
    // disqualification without a leg. Picking the item that shows it changes nothing, whereas
    // picking a real reason replaces it.
    m.mJiyu[1] = kJiyuDisqualifiedLegUnknown;
    LaneView v = laneView(m, 1);
    EXPECT_EQ(v.reasonItems.value(v.reasonPosition), QStringLiteral("失格　　"));
    EXPECT_FALSE(v.cellsEditable);
    EXPECT_FALSE(applyReason(m, 1, v.reasonPosition));
    EXPECT_EQ(m.mJiyu[1], kJiyuDisqualifiedLegUnknown);
    EXPECT_TRUE(applyReason(m, 1, 3));
    EXPECT_EQ(m.mJiyu[1], 3);
}

TEST_F(ResultEntry, PagesShowEightCellsWithTheirDistances)
{
    // A heat has one split fewer than laps, and the header is the cell number times the lap
    // length. Page 7 starts at cell 57, which is 1425 m with 25 m laps; 60 laps have 59 splits, so
    // it ends at 1475 m. A single lap has no split and so no header.
    struct Case {
        int lapCount, touchPad, page;
        QString headers; // the shown headers joined by "|"
    } const cases[] = {
        {60, 3, 0, QStringLiteral("  25m|  50m|  75m| 100m| 125m| 150m| 175m| 200m")},
        {60, 3, 7, QStringLiteral("1425m|1450m|1475m")},
        {13, 3, 1, QStringLiteral(" 225m| 250m| 275m| 300m")},
        {2, 1, 0, QStringLiteral("  50m")},
        {1, 1, 0, QString()},
    };
    for (const Case& c : cases) {
        EventSpec spec;
        spec.lapCount = c.lapCount;
        spec.touchPad = c.touchPad;
        setCurrentEvent(spec);
        LaneModel m = emptyLaneModel(currentHeatEvent());
        openLane(m, 1);
        const PageView v = pageView(m, c.page);
        QStringList shown;
        for (int col = 1; col <= kColumns; ++col) {
            if (!v.header[col].isEmpty())
                shown << v.header[col];
            // A column without a header is beyond the last split, so its cells must be neither
            // visible nor enabled, even in a lane that is in use.
            EXPECT_EQ(v.cells[1][col].visible, !v.header[col].isEmpty()) << c.lapCount << " column " << col;
            EXPECT_EQ(v.cells[1][col].enabled, !v.header[col].isEmpty()) << c.lapCount << " column " << col;
            EXPECT_FALSE(v.cells[2][col].enabled) << "an empty lane's cells stay disabled";
        }
        EXPECT_EQ(shown.join(QLatin1Char('|')), c.headers) << c.lapCount << " page " << c.page;
    }
}

TEST_F(ResultEntry, FocusMovesRoundTheLanesWhoseCellsAreEnabled)
{
    LaneModel m = heat(); // lanes 1-3 in use of 8
    applyReason(m, 2, 1);
    // The search leaves out lanes whose cell is disabled: lane 2 because of its reason, and lanes
    // 4 to 8 because they are empty. So going back from lane 1 leads to lane 3.
    EXPECT_EQ(nextSplitLane(m, 1, 1, true), 3) << "a withdrawn lane is passed over";
    EXPECT_EQ(nextSplitLane(m, 3, 1, true), 1) << "from the last lane back to the first";
    EXPECT_EQ(nextSplitLane(m, 1, 1, false), 3);
    // Column 2 lies past the only split, so no lane qualifies and the search returns the lane it
    // started from.
    EXPECT_EQ(nextSplitLane(m, 1, 2, true), 1) << "past the split count nothing else is enabled";
    EXPECT_EQ(nextGoalLane(m, 3, true), 1);
    EXPECT_EQ(nextGoalLane(m, 1, false), 3);
}

} // namespace
