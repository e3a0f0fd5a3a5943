/*
 * Checks the rules that pick event and class numbers: the first free number, the first gap, and
 * the outcome when a new entry is placed before a clicked line. The functions take plain vectors
 * of numbers, so no database is needed. placeBefore answers with a free number, a run to renumber
 * or a refusal, and the table test compares just the fields that matter for that answer.
 */
#include "setup/numbering.h"

#include <gtest/gtest.h>

using namespace setup;

TEST(FirstFreeNumber, FindsTheFirstLineThatBreaksTheRun)
{
    EXPECT_EQ(firstFreeNumber({}, 999), 1);
    EXPECT_EQ(firstFreeNumber({1, 2, 3, 5}, 999), 4);
    EXPECT_EQ(firstFreeNumber({1, 2, 3}, 999), 4);
    EXPECT_EQ(firstFreeNumber({2, 3}, 999), 1);
    std::vector<int> full(99);
    for (int i = 0; i < 99; ++i)
        full[i] = i + 1;
    // With 1 to 99 taken the next number would be 100, above the limit, so there is none.
    EXPECT_EQ(firstFreeNumber(full, 99), std::nullopt);
}

struct PlacementCase {
    const char* name;
    std::vector<int> lines; // with the empty last line as 0
    // Index into lines from 0; the index of the trailing 0 is a click on the empty line.
    int clicked;
    NumberLimits limits;
    Placement::Kind kind;
    int number;
    // End of the run to move, itself not moved. For 1,2,3,5,6 with a click on 3 it is 5, the next
    // number in use; for 1,2,3 it is 4, one past the last.
    int bound;
};
// googletest finds this overload by argument-dependent lookup and prints the case name instead of
// raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }


class PlaceBefore : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlaceBefore, Table)
{
    const PlacementCase& c = GetParam();
    const Placement p = placeBefore(c.lines, c.clicked, c.limits);
    EXPECT_EQ(p.kind, c.kind);
    if (c.kind != Placement::Kind::Refused) {
        EXPECT_EQ(p.number, c.number);
    }
    if (c.kind == Placement::Kind::Renumber) {
        EXPECT_EQ(p.bound, c.bound);
    }
}

using K = Placement::Kind;
// Events and classes differ at the top: a run that would move event 998 to 999 is refused, while
// class 98 may move to 99. Appending event 999 is still allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceBefore,
    testing::Values(
        // events 1,2,3,5,6: the old 3 moves to 4, the new event is 3
        PlacementCase{"runUpToGap", {1, 2, 3, 5, 6, 0}, 2, kEventLimits, K::Renumber, 3, 5},
        PlacementCase{"freeBeforeClicked", {1, 2, 3, 5, 6, 0}, 3, kEventLimits, K::AddFree, 4, 0},
        PlacementCase{"firstLineMovesAll", {1, 2, 3, 0}, 0, kEventLimits, K::Renumber, 1, 4},
        PlacementCase{"emptyLineAppends", {1, 2, 3, 0}, 3, kEventLimits, K::AddFree, 4, 0},
        PlacementCase{"last999Refused", {998, 999, 0}, 2, kEventLimits, K::Refused, 0, 0},
        PlacementCase{"runWouldReach999", {996, 997, 998, 0}, 1, kEventLimits, K::Refused, 0, 0},
        PlacementCase{"gapBefore999", {997, 999, 0}, 1, kEventLimits, K::AddFree, 998, 0},
        PlacementCase{"append999", {997, 998, 0}, 2, kEventLimits, K::AddFree, 999, 0},
        PlacementCase{"classesRunTo99", {97, 98, 99, 0}, 1, kClassLimits, K::Refused, 0, 0},
        PlacementCase{"classAfter99", {98, 99, 0}, 2, kClassLimits, K::Refused, 0, 0},
        PlacementCase{"classMovesTo99", {96, 97, 98, 0}, 1, kClassLimits, K::Renumber, 97, 99},
        PlacementCase{"classes125", {1, 2, 5, 0}, 2, kClassLimits, K::AddFree, 3, 0},
        PlacementCase{"classes1to4Line2", {1, 2, 3, 4, 0}, 1, kClassLimits, K::Renumber, 2, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FirstGap, ScansForTheFirstMissingNumber)
{
    EXPECT_EQ(firstGap({}), std::nullopt);
    EXPECT_EQ(firstGap({1, 2, 3}), std::nullopt);
    const auto gap = firstGap({1, 2, 5, 6});
    ASSERT_TRUE(gap);
    EXPECT_EQ(gap->first, 3);
    EXPECT_EQ(gap->next, 5);
    // Numbers missing before the first line count as a gap too.
    EXPECT_EQ(firstGap({3, 4})->first, 1);
}
