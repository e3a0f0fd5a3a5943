/*
 * Checks plain shell logic that needs no window and no database: the SQL statements built from an
 * operator's choice, the exchange of boxes between courses, and the fixed menu tables. The tests
 * share no state, so they can run in any order. Statement lists are compared by size and by
 * position, so both the count and the order of the statements are fixed here.
 */
#include "shell/initial_data_plan.h"
#include "shell/lane_box.h"
#include "shell/menu_items.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

// The choice leaves everything at its default, which the next test has to switch off. Of the 20
// statements, index 18 is the last but one and back() is index 19.
TEST(InitialDataPlan, EverythingEmptiesAllTablesAndWritesRecordNames)
{
    InitialDataChoice choice;
    choice.classDivision = true;
    const InitialDataPlan plan = initialDataPlan(choice);
    ASSERT_EQ(plan.statements.size(), 20);
    EXPECT_EQ(plan.statements.front(), QStringLiteral("DELETE FROM 記録マスター"));
    EXPECT_EQ(plan.statements[18], QStringLiteral("DELETE FROM 新記録名称"));
    EXPECT_EQ(plan.statements.back(), QStringLiteral("DELETE FROM クラス WHERE 番号 = 0 "));
    EXPECT_EQ(plan.recordNames, RecordNames::All);
}

TEST(InitialDataPlan, RecordRowDecidesWhetherRecordNamesAreWritten)
{
    struct Case {
        RecordRow records;
        RecordNames writes;
        int statements;
    };
    // Keep gives 11 statements and the other three rows give two more, 13. ClassOnly adds those
    // two as well, although it writes no record names.
    const Case cases[] = {{RecordRow::Keep, RecordNames::None, 11},
                          {RecordRow::Clear, RecordNames::All, 13},
                          {RecordRow::GeneralOnly, RecordNames::GeneralOnly, 13},
                          {RecordRow::ClassOnly, RecordNames::None, 13}};
    for (const Case& c : cases) {
        InitialDataChoice choice;
        choice.everything = false;
        choice.records = c.records;
        const InitialDataPlan plan = initialDataPlan(choice);
        EXPECT_EQ(plan.recordNames, c.writes) << static_cast<int>(c.records);
        EXPECT_EQ(plan.statements.size(), c.statements) << static_cast<int>(c.records);
        EXPECT_EQ(plan.statements.back(), QStringLiteral("DELETE FROM クラス WHERE 番号 >= 1"));
    }
}

TEST(LaneBoxAssignment, ChoosingAnotherCoursesBoxExchangesThem)
{
    LaneBoxAssignment a = LaneBoxAssignment::defaults();
    a.assign(3, 5);
    EXPECT_EQ(a.boxOf(3), 5);
    EXPECT_EQ(a.boxOf(5), 3);
    a.assign(10, 10); // its own box: nothing moves
    EXPECT_EQ(a.boxOf(10), 10);
    const std::vector<LaneBoxRow> rows = a.rows();
    // Rows come in course order from index 0, so rows[9] is course 10 and rows[2] is course 3.
    EXPECT_EQ(rows[9].box, 0); // box 10 stored as 0
    EXPECT_EQ(rows[2].box, 5);
}

TEST(LaneBoxAssignment, StoredRowsLoadAndMissingRowsKeepDefaults)
{
    const LaneBoxAssignment empty = LaneBoxAssignment::fromRows({});
    for (int course = 1; course <= kCourses; ++course) {
        EXPECT_EQ(empty.boxOf(course), course);
        EXPECT_TRUE(empty.usable(course));
    }
    // Courses 9 and 10 both claim box 10 here, one by null and one by 0. Course 9 ends with it and
    // course 10 gets box 9, so no box is used twice.
    const LaneBoxAssignment stored = LaneBoxAssignment::fromRows(
        {{1, 2, true}, {2, 1, false}, {10, 0, true}, {9, std::nullopt, true}});
    EXPECT_EQ(stored.boxOf(1), 2);
    EXPECT_EQ(stored.boxOf(2), 1);
    EXPECT_FALSE(stored.usable(2));
    EXPECT_EQ(stored.boxOf(9), 10); // null reads as box 10, which course 10 gave up
    EXPECT_EQ(stored.boxOf(10), 9);
}

TEST(MenuItems, TablesMatchTheKeysAndStates)
{
    EXPECT_EQ(menuTabs().size(), 8u);
    EXPECT_EQ(menuLeftItems(5).front().run, MenuRun::CompetitionMenu);
    // The flag alone switches this item on, yet even when enabled it has nothing to run.
    EXPECT_FALSE(menuItemEnabled(menuLeftItems(5)[5], false));
    EXPECT_TRUE(menuItemEnabled(menuLeftItems(5)[5], true));
    EXPECT_EQ(menuLeftItems(5)[5].run, MenuRun::Nothing);
    for (const MenuItem& item : menuLeftItems(kPointTab))
        EXPECT_FALSE(menuItemEnabled(item, true));
    EXPECT_EQ(menuLeftItemToRun(6, 4)->screen, QStringLiteral("Form3"));
    EXPECT_EQ(menuLeftItemToRun(1, 9), nullptr);
    EXPECT_EQ(menuRightItems(2)[5].screen, QStringLiteral("Form79"));
    EXPECT_EQ(leftKeyLabel(9), QStringLiteral("０"));
    EXPECT_EQ(rightKeyLabel(0), QStringLiteral("Ａ"));
}

} // namespace
} // namespace shell
