/*
 * Checks how a ranking is laid out over the A final, the B final and the reserves, how a number
 * seated twice is found, and how a seat is labelled. The rankings passed to proposeFinals carry
 * their own positions as numbers, so a rendered box tells directly which line landed there. The
 * duplicate cases start from such a proposal and overwrite seats through set before duplicateSeat
 * searches the result.
 */
#include "heats/final_composition.h"

#include <gtest/gtest.h>

using namespace heats;

namespace {

// Ranking line j holds number j, so a box shows the line it was given.
std::vector<RankingLine> rankingOf(int lines)
{
    std::vector<RankingLine> ranking(static_cast<size_t>(lines));
    for (int j = 1; j <= lines; ++j)
        ranking[static_cast<size_t>(j - 1)].number = j;
    return ranking;
}

// Boxes count from 1, so element 0 is never printed and count must stay below N. A stored 0 means
// an empty seat.
template <size_t N>
QString boxes(const std::array<int, N>& column, int count)
{
    QStringList out;
    for (int box = 1; box <= count; ++box)
        out << (column[static_cast<size_t>(box)] ? QString::number(column[static_cast<size_t>(box)]) : QStringLiteral("-"));
    return out.join(QLatin1Char(' '));
}

// "A <line per lane 1..lanes> | B ... | R <line per reserve place 1..10>", "-" for an empty seat.
std::string render(const FinalComposition& c, int lanes)
{
    return (QStringLiteral("A ") + boxes(c.aFinal, lanes) + QStringLiteral(" | B ") + boxes(c.bFinal, lanes)
            + QStringLiteral(" | R ") + boxes(c.reserves, kMaxReserves)).toStdString();
}

// Character n of laneUse belongs to lane n: the cases with "2111111111" expect lane 1 to stay
// empty. The string keeps ten characters even when fewer lanes are in use.
FinalLaneSettings settings(int lanes, const char* laneUse, bool bFinal)
{
    FinalLaneSettings s;
    s.lanes = lanes;
    s.laneUse = QString::fromLatin1(laneUse);
    s.bFinal = bFinal;
    return s;
}

struct ProposalCase {
    const char* name;
    FinalLaneSettings lanes;
    int lines;
    const char* expected;
};

} // namespace

TEST(FinalComposition, ProposalLaysTheRankingByTheCentreLaneOrder)
{
    const std::vector<ProposalCase> cases = {
        {"8 lanes with a B final and 19 lines", settings(8, "1111111111", true), 19,
         "A 7 5 3 1 2 4 6 8 | B 15 13 11 9 10 12 14 16 | R 17 18 19 - - - - - - -"},
        {"10 lanes without a B final and 12 lines", settings(10, "1111111111", false), 12,
         "A 9 7 5 3 1 2 4 6 8 10 | B - - - - - - - - - - | R 11 12 - - - - - - - -"},
        {"a lane not used for seeding is passed over without using a line", settings(8, "2111111111", false), 9,
         "A - 5 3 1 2 4 6 7 | B - - - - - - - - | R 8 9 - - - - - - - -"},
        {"an unusable lane in both finals", settings(8, "1111112111", true), 16,
         "A 6 5 3 1 2 4 - 7 | B 13 12 10 8 9 11 - 14 | R 15 16 - - - - - - - -"},
        {"fewer lines than lanes leave the outer lanes and the reserves empty", settings(8, "1111111111", true), 5,
         "A - 5 3 1 2 4 - - | B - - - - - - - - | R - - - - - - - - - -"},
        {"at most 10 reserves", settings(8, "1111111111", false), 30,
         "A 7 5 3 1 2 4 6 8 | B - - - - - - - - | R 9 10 11 12 13 14 15 16 17 18"},
        {"6 lanes in use and lane 1 not used", settings(6, "2111111111", false), 6,
         "A - 3 1 2 4 5 | B - - - - - - | R 6 - - - - - - - - -"},
        {"an empty ranking", settings(8, "1111111111", true), 0,
         "A - - - - - - - - | B - - - - - - - - | R - - - - - - - - - -"},
    };
    for (const ProposalCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(render(proposeFinals(rankingOf(c.lines), c.lanes), c.lanes.lanes), c.expected);
    }
}

TEST(FinalComposition, ProposalRecordsWhereEachLineWent)
{
    const FinalComposition c = proposeFinals(rankingOf(20), settings(8, "2111111111", true));
    const std::vector<SeatPlace> expected = {
        {FinalColumn::AFinal, 4}, {FinalColumn::AFinal, 5}, {FinalColumn::AFinal, 3}, {FinalColumn::AFinal, 6},
        {FinalColumn::AFinal, 2}, {FinalColumn::AFinal, 7}, {FinalColumn::AFinal, 8}, {FinalColumn::BFinal, 4},
        {FinalColumn::BFinal, 5}, {FinalColumn::BFinal, 3}, {FinalColumn::BFinal, 6}, {FinalColumn::BFinal, 2},
        {FinalColumn::BFinal, 7}, {FinalColumn::BFinal, 8}, {FinalColumn::Reserves, 1}, {FinalColumn::Reserves, 2},
        {FinalColumn::Reserves, 3}, {FinalColumn::Reserves, 4}, {FinalColumn::Reserves, 5}, {FinalColumn::Reserves, 6}};
    EXPECT_EQ(c.placed, expected);
    EXPECT_EQ(FinalLaneSettings(settings(8, "2111111111", true)).usableCount(), 7);
    // Reserve places map to lane numbers from 50 upwards, which keeps them apart from the lanes of
    // the pool.
    EXPECT_EQ(reserveLane(1), 50);
    EXPECT_EQ(reserveLane(kMaxReserves), 59);
}

namespace {

struct Edit {
    SeatPlace seat;
    int number;
};

struct DuplicateCase {
    const char* name;
    FinalLaneSettings lanes;
    int lines;
    std::vector<Edit> edits;
    std::optional<SeatPlace> expected;
};

} // namespace

TEST(FinalComposition, DuplicateCheckReportsTheSeatToCorrect)
{
    const FinalLaneSettings eight = settings(8, "1111111111", true);
    // In the case with several pairs, the seats in ranking order hold 1, 2, 1, 4, 2. Number 1
    // repeats from the first seat and 2 from the second, so the second seat, lane 5, is reported.
    const std::vector<DuplicateCase> cases = {
        {"the proposal itself has no duplicate", eight, 19, {}, std::nullopt},
        {"a pair reports the better-ranked seat", eight, 19, {{{FinalColumn::AFinal, 5}, 1}}, SeatPlace{FinalColumn::AFinal, 4}},
        {"several pairs report the lowest-ranked seat that has an equal one after it", eight, 19,
         {{{FinalColumn::AFinal, 3}, 1}, {{FinalColumn::AFinal, 2}, 2}}, SeatPlace{FinalColumn::AFinal, 5}},
        {"a reserve doubling a B-final seat", eight, 19, {{{FinalColumn::Reserves, 2}, 9}}, SeatPlace{FinalColumn::BFinal, 4}},
        {"empty seats never count", eight, 19, {{{FinalColumn::AFinal, 4}, 0}, {{FinalColumn::AFinal, 5}, 0}}, std::nullopt},
        {"a number typed into a seat the proposal left empty", eight, 5, {{{FinalColumn::AFinal, 8}, 3}},
         SeatPlace{FinalColumn::AFinal, 3}},
        {"two numbers typed into seats the proposal left empty", eight, 5,
         {{{FinalColumn::BFinal, 2}, 40}, {{FinalColumn::Reserves, 1}, 40}}, SeatPlace{FinalColumn::BFinal, 2}},
    };
    for (const DuplicateCase& c : cases) {
        SCOPED_TRACE(c.name);
        FinalComposition composition = proposeFinals(rankingOf(c.lines), c.lanes);
        // An edit can fill a seat that no ranking line was given, so placed alone does not cover
        // every occupied seat. Number 40, absent from the five-line ranking, must still be found
        // in the B final and the reserves.
        for (const Edit& edit : c.edits)
            composition.set(edit.seat, edit.number);
        const std::optional<SeatPlace> found = duplicateSeat(composition);
        // A mismatch ends the test here, because the comparisons below dereference expected
        // whenever a seat was found.
        ASSERT_EQ(found.has_value(), c.expected.has_value());
        if (found) {
            EXPECT_EQ(static_cast<int>(found->column), static_cast<int>(c.expected->column));
            EXPECT_EQ(found->box, c.expected->box);
        }
    }
}

TEST(FinalComposition, SeatLabelShowsNameGoalAndTieMark)
{
    RankingLine line;
    line.name = QStringLiteral("山田　太郎左");
    line.goal = QStringLiteral("   27.00 ");
    line.tieMark = QStringLiteral("*a");
    // All six characters of the name are kept. Four blanks precede the time, one more than the
    // goal itself begins with.
    EXPECT_EQ(seatLabel(line), QStringLiteral("山田　太郎左    27.00 *a"));
}
