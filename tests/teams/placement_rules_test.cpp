/*
 * Table-driven tests of the rules that decide where a new row goes, without a database or a
 * screen. Given the registered numbers and a place, a rule answers with a free number to use, a
 * run of rows to renumber, or a refusal. The three registers differ in what the place means, in
 * their upper limit and in what the bound of a run stands for, so expected values cannot be
 * carried over from one table to another.
 */
#include "teams/placement_rules.h"

#include <gtest/gtest.h>

#include <numeric>
#include <tuple>

using namespace teams;
using Kind = Placement::Kind;

namespace {

// Both ends are included, so run(9989, 9999) gives 11 numbers. to may be at least from - 1, which
// gives an empty list; anything lower would turn into a huge size.
std::vector<int> run(int from, int to)
{
    std::vector<int> numbers(static_cast<size_t>(to - from + 1));
    std::iota(numbers.begin(), numbers.end(), from);
    return numbers;
}

// Appends 0 as the mark of the empty placement line. The list is taken by value, so the caller's
// numbers stay as they are.
std::vector<int> withEmptyLine(std::vector<int> numbers)
{
    numbers.push_back(0);
    return numbers;
}

struct Case {
    const char* name;
    std::vector<int> numbers;
    int place; // clicked line (affiliations), target number (organisations), place p (teams)
    Kind kind;
    int number;
    // Compared for Renumber alone. For affiliations it is the next number that stays, 6 when 3 and
    // 4 move before 6. For organisations and teams it is the last number the run occupies
    // afterwards, 5 for teams when 3 and 4 move.
    int bound;
};

void expectPlacement(const Case& c, const Placement& got)
{
    EXPECT_EQ(got.kind, c.kind) << c.name;
    // A refusal carries no position to compare, so the zeros in those rows are not checked.
    if (c.kind == Kind::Refused)
        return;
    EXPECT_EQ(got.number, c.number) << c.name;
    if (c.kind == Kind::Renumber) {
        EXPECT_EQ(got.bound, c.bound) << c.name;
    }
}

} // namespace

TEST(PlacementRules, AffiliationsBeforeAClickedLine)
{
    const std::vector<int> sample = withEmptyLine({1, 2, 3, 4, 6});
    // The place is a zero-based index. The row goes one above the number on the line before it: at
    // index 4 that line holds 4, so 5 is free. A run ending at 9998 is refused here, whereas the
    // team rule lets such a run reach 9999.
    const Case cases[] = {
        {"at the line of 3: 3 and 4 move", sample, 2, Kind::Renumber, 3, 6},
        {"at the line of 6: 5 is free", sample, 4, Kind::AddFree, 5, 0},
        {"at the first line: the run from 1 moves", sample, 0, Kind::Renumber, 1, 6},
        {"at the empty line: after the last", sample, 5, Kind::AddFree, 7, 0},
        {"after 9998 the new row may be 9999", withEmptyLine({9997, 9998}), 2, Kind::AddFree, 9999, 0},
        {"after 9999: refused", withEmptyLine({9998, 9999}), 2, Kind::Refused, 0, 0},
        {"a run ending at 9999: refused", withEmptyLine({9995, 9996, 9997, 9998}), 1, Kind::Refused, 0, 0},
        {"a run closed by 9999: refused", withEmptyLine({4, 5, 6, 7, 9999}), 1, Kind::Refused, 0, 0},
        {"an empty list offers no line but the empty one", {0}, 0, Kind::AddFree, 1, 0},
    };
    for (const Case& c : cases)
        expectPlacement(c, placeAffiliation(c.numbers, c.place));
}

TEST(PlacementRules, OrganisationsBeforeATargetNumber)
{
    const std::vector<int> sample{1, 2, 3, 5, 6};
    // The place is a number and the list has no 0 entry. The candidate is one above the nearest
    // registered number below the target: 4 for target 5, and 1 for target 997 when nothing lower
    // is registered. If the candidate is taken, the run starting there has to move, which fails
    // once it holds 999.
    const Case cases[] = {
        {"before 5: 4 is free", sample, 5, Kind::AddFree, 4, 0},
        {"before 3: 3 moves to 4", sample, 3, Kind::Renumber, 3, 4},
        {"the empty line: after the last", sample, 7, Kind::AddFree, 7, 0},
        {"before 1: the run 1-3 moves", sample, 1, Kind::Renumber, 1, 4},
        {"the only line of an empty list", {}, 1, Kind::AddFree, 1, 0},
        {"after 998: 999 is free", {997, 998}, 999, Kind::AddFree, 999, 0},
        {"the run 998 moves onto 999", {997, 998}, 998, Kind::Renumber, 998, 999},
        {"all of 1-999 taken: refused", run(1, 999), 500, Kind::Refused, 0, 0},
        {"after 999: refused", {999}, 1000, Kind::Refused, 0, 0},
        {"a run holding 999: refused", {996, 997, 998, 999}, 997, Kind::Refused, 0, 0},
        {"nothing below the target: 1", {997, 998, 999}, 997, Kind::AddFree, 1, 0},
    };
    for (const Case& c : cases)
        expectPlacement(c, placeOrganisation(c.numbers, c.place));
}

TEST(PlacementRules, TeamsAtAPlace)
{
    const std::vector<int> sample{1, 2, 3, 4, 6};
    // The place itself is the wanted number, and free numbers below it are not looked for. At 3
    // the rows 3 and 4 move up into 4 and 5.
    const Case cases[] = {
        {"at 3: 3 and 4 move, 6 stays", sample, 3, Kind::Renumber, 3, 5},
        {"at 5: free", sample, 5, Kind::AddFree, 5, 0},
        {"at 1: the run from 1 moves", sample, 1, Kind::Renumber, 1, 5},
        {"after the last", sample, 7, Kind::AddFree, 7, 0},
        {"9989-9999 taken, at 9990: refused", run(9989, 9999), 9990, Kind::Refused, 0, 0},
        {"9990-9998 taken, at 9990: the run reaches 9999", run(9990, 9998), 9990, Kind::Renumber, 9990, 9999},
        {"after 9999: refused", {9999}, 10000, Kind::Refused, 0, 0},
    };
    for (const Case& c : cases)
        expectPlacement(c, placeTeam(c.numbers, c.place));
}

TEST(PlacementRules, TeamFreeNumber)
{
    // A registered n leads to the first free number above it: 1 gives 4 when 1, 2 and 3 are taken.
    // An unregistered n falls back to one above the nearest lower registered number, so 9 gives 5
    // after 3 and 4, and 2 gives 1 when nothing lower exists.
    const std::tuple<std::vector<int>, int, int> cases[] = {
        {{1, 2, 3, 5}, 1, 4}, {{1, 2, 3, 5}, 5, 6}, {{1, 2, 3, 5}, 4, 4}, {{}, 1, 1}, {{3, 4}, 2, 1}, {{3, 4}, 9, 5},
    };
    for (const auto& [numbers, n, expected] : cases)
        EXPECT_EQ(teamFreeNumber(numbers, n), expected) << n;
}
