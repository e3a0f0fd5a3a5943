// What a final seeding tells the operator when the preliminary's ranking changed between
// its proposal and its registration, and the lines a kept seating is written with.
#include "heats/ranking_read.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace heats;

namespace {

// The results by number and goal ("   31.00 "), best first, ranked to `wanted` lines.
RankingRead reading(std::vector<std::pair<int, const char*>> goals, int wanted, const char* renamed = "")
{
    // Text order equals time order here because the goals are right-aligned to the same width. The
    // sort is stable, so equal goals keep the order the caller gave.
    std::stable_sort(goals.begin(), goals.end(), [](const auto& a, const auto& b) {
        return QString::fromLatin1(a.second) < QString::fromLatin1(b.second);
    });
    RankingRead read;
    read.linesWanted = wanted;
    for (const auto& [number, goal] : goals) {
        PreliminaryResult r;
        r.number = number;
        // The tie key is the goal text itself, so two entrants tie here when their texts are
        // equal.
        r.goal = r.tieKey = QString::fromLatin1(goal);
        // Only entrant 1 takes the suffix, which lets a case change a name and leave the goals
        // alone. It is decoded as UTF-8 since it may hold Japanese text.
        r.name =
            QStringLiteral("選手%1").arg(number) + (number == 1 ? QString::fromUtf8(renamed) : QString());
        read.results.push_back(r);
    }
    // Only the lines are cut to wanted; results keeps the entrants behind the cut as well.
    read.lines = rankForFinals(read.results, wanted, {});
    return read;
}

std::vector<int> numbers(const std::vector<PreliminaryResult>& results)
{
    std::vector<int> out;
    for (const auto& r : results)
        out.push_back(r.number);
    return out;
}

const std::vector<std::pair<int, const char*>> kBefore = {
    {1, "   31.00 "}, {2, "   32.00 "}, {3, "   33.00 "}, {4, "   34.00 "}, {5, "   35.00 "}};

// An entrant is named when his own goal changed or vanished and he is ranked before or now. When 5
// improves to 30.00 he enters the three lines and pushes 3 out, yet 3 is not named because his
// goal is the same.
TEST(RankingRead, NamesTheRankedEntrantsWhoseOwnResultChanged)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> now;
        const char* renamed;
        std::vector<int> named;
    };
    const std::vector<Case> cases = {
        {"nothing changed", kBefore, "", {}},
        {"a name is no result", kBefore, "（改）", {}},
        {"1 gone: 4 comes into the ranking with his own result unchanged",
         {{2, "   32.00 "}, {3, "   33.00 "}, {4, "   34.00 "}, {5, "   35.00 "}},
         "",
         {1}},
        {"2 faster, still second",
         {{1, "   31.00 "}, {2, "   31.50 "}, {3, "   33.00 "}, {4, "   34.00 "}, {5, "   35.00 "}},
         "",
         {2}},
        {"5 first now",
         {{1, "   31.00 "}, {2, "   32.00 "}, {3, "   33.00 "}, {4, "   34.00 "}, {5, "   30.00 "}},
         "",
         {5}},
        {"4 slower, outside the ranking before and after",
         {{1, "   31.00 "}, {2, "   32.00 "}, {3, "   33.00 "}, {4, "   36.00 "}, {5, "   35.00 "}},
         "",
         {}},
    };
    // Three lines are wanted, so 1, 2 and 3 are ranked, and 4 and 5 stand outside.
    const RankingRead before = reading(kBefore, 3);
    for (const Case& c : cases)
        EXPECT_EQ(numbers(changedResults(before, reading(c.now, 3, c.renamed))), c.named) << c.what;
}

TEST(RankingRead, AKeptSeatingTakesTheResultsAsNowAndTheShownLineOfOneNoLongerRanked)
{
    const RankingRead before = reading(kBefore, 3);
    // The ranking is now 2, 3, 4; entrant 1 has no result left.
    const RankingRead now = reading({{2, "   31.50 "}, {3, "   33.00 "}, {4, "   34.00 "}}, 3);
    FinalComposition seated;
    seated.aFinal[4] = 1; // no longer ranked
    seated.aFinal[5] = 2;
    const std::vector<RankingLine> lines = seatingLines(now.lines, before.lines, seated);
    ASSERT_NE(findRanked(lines, 1), nullptr);
    EXPECT_EQ(findRanked(lines, 1)->goal, QStringLiteral("   31.00 "));
    EXPECT_EQ(findRanked(lines, 2)->goal, QStringLiteral("   31.50 "));
    // The three lines of now, seated or not, plus the earlier line of entrant 1, who holds a seat
    // but is missing from them.
    EXPECT_EQ(lines.size(), 4u);
}

} // namespace
