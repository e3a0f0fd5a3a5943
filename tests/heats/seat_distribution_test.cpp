/*
 * Checks how entries are spread over heats and lanes, using plain numbers and no database. A table
 * row goes through inputFor, which derives the heat count and the minimum per heat from the usable
 * lanes, then through distributeSeats. heatsTopDown turns the resulting table into short texts
 * that can be compared with the expected ones. The remaining tests take the helper calculations
 * one by one: centre lane order, minimum per heat, usable lanes, heat count and the limit on
 * heats.
 */
#include "heats/seat_distribution.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace heats;

namespace {

// One heat as "lane:entry" pairs in entry order ("4:1 5:2 3:3").
std::string heatText(const SeatTable& seats, int heat)
{
    // Keyed by entry, so walking the map gives entry order whatever lanes the entries sit in. A
    // zero in the table is an empty lane and is left out.
    std::map<int, int> laneOf;
    for (int lane = 1; lane <= kMaxLanes; ++lane)
        if (int p = seats[static_cast<size_t>(heat)][static_cast<size_t>(lane)])
            laneOf[p] = lane;
    std::string text;
    for (auto [p, lane] : laneOf)
        text += (text.empty() ? "" : " ") + std::to_string(lane) + ":" + std::to_string(p);
    return text;
}

// The heats from the last down to heat 1, as the worked examples list them.
std::vector<std::string> heatsTopDown(const SeatTable& seats)
{
    // Row 0 of the table is not a heat: heats count from 1, so the loop stops there and the text
    // for heat H lands at index 0.
    std::vector<std::string> heats;
    for (int h = static_cast<int>(seats.size()) - 1; h >= 1; --h)
        heats.push_back(heatText(seats, h));
    return heats;
}

struct Case {
    const char* name;
    int entries;
    SeedMethod method;
    bool equalise;
    std::vector<std::string> expected; // heat H first
    // Lanes count from 1, so 0 means that no lane is marked.
    int unusableLane = 0;
    // The setting as entered; inputFor passes it through effectiveHeatMin, which may raise or
    // lower it.
    int minPerHeat = 3;
    bool laneOrder = false;
    bool lastHeatFirst = false;
};

DistributionInput inputFor(const Case& c, int lanes = 8)
{
    DistributionInput in;
    in.entries = c.entries;
    in.lanes = lanes;
    if (c.unusableLane)
        in.unusable[static_cast<size_t>(c.unusableLane)] = true;
    // The marks must be set before this count, because both the heat count and the minimum depend
    // on it. With lane 1 of 8 unusable, 15 entries are shared over 7 lanes and need 3 heats.
    const int u = usableLaneCount(lanes, in.unusable);
    in.heats = heatCountFor(c.entries, u);
    in.heatMin = effectiveHeatMin(u, c.minPerHeat);
    in.method = c.method;
    in.equalise = c.equalise;
    in.laneOrder = c.laneOrder;
    in.lastHeatFirst = c.lastHeatFirst;
    return in;
}

const char* kLanes1to8 = "1:1 2:2 3:3 4:4 5:5 6:6 7:7 8:8";

} // namespace

// Simple fills the last heat with the first entries, and SimpleReversed gives them to heat 1.
// Average deals entries round the heats in turn. Mixed deals only over the last three heats: of 30
// entries, 1 to 24 are dealt as 1, 4, 7 and so on, and 25 to 30 go to heat 1 in a row.
TEST(SeatDistribution, WorkedExamplesOfEightLanes)
{
    // Plain shares fill heats from the last one down, then raise heat 1 to the minimum at the cost
    // of the heat above. So 17 entries become 8, 8, 1 and then 8, 6, 3. With 9 entries and a
    // minimum of 8, heat 1 would hold 8 and heat 2 one, so the two shares change places. Equalised
    // shares differ by one at most: 19 gives 7, 6, 6.
    const std::vector<Case> cases = {
        {"19 simple equalised", 19, SeedMethod::Simple, true,
         {"4:1 5:2 3:3 6:4 2:5 7:6 1:7", "4:8 5:9 3:10 6:11 2:12 7:13", "4:14 5:15 3:16 6:17 2:18 7:19"}},
        {"19 simple plain", 19, SeedMethod::Simple, false,
         {"4:1 5:2 3:3 6:4 2:5 7:6 1:7 8:8", "4:9 5:10 3:11 6:12 2:13 7:14 1:15 8:16", "4:17 5:18 3:19"}},
        {"19 average plain", 19, SeedMethod::Average, false,
         {"4:1 5:4 3:7 6:10 2:13 7:16 1:19", "4:2 5:5 3:8 6:11 2:14 7:17", "4:3 5:6 3:9 6:12 2:15 7:18"}},
        {"19 average equalised", 19, SeedMethod::Average, true,
         {"4:1 5:4 3:7 6:10 2:13 7:16 1:19", "4:2 5:5 3:8 6:11 2:14 7:17", "4:3 5:6 3:9 6:12 2:15 7:18"}},
        {"19 reversed plain", 19, SeedMethod::SimpleReversed, false,
         {"4:17 5:18 3:19", "4:9 5:10 3:11 6:12 2:13 7:14 1:15 8:16", "4:1 5:2 3:3 6:4 2:5 7:6 1:7 8:8"}},
        {"19 free lane order last heat", 19, SeedMethod::Free, false,
         {kLanes1to8, "1:9 2:10 3:11 4:12 5:13 6:14 7:15 8:16", "1:17 2:18 3:19"}, 0, 3, true, true},
        {"17 simple plain", 17, SeedMethod::Simple, false,
         {"4:1 5:2 3:3 6:4 2:5 7:6 1:7 8:8", "4:9 5:10 3:11 6:12 2:13 7:14", "4:15 5:16 3:17"}},
        {"30 mixed plain", 30, SeedMethod::Mixed, false,
         {"4:1 5:4 3:7 6:10 2:13 7:16 1:19 8:22", "4:2 5:5 3:8 6:11 2:14 7:17 1:20 8:23",
          "4:3 5:6 3:9 6:12 2:15 7:18 1:21 8:24", "4:25 5:26 3:27 6:28 2:29 7:30"}},
        {"30 mixed equalised", 30, SeedMethod::Mixed, true,
         {"4:1 5:4 3:7 6:10 2:13 7:16 1:19 8:22", "4:2 5:5 3:8 6:11 2:14 7:17 1:20 8:23",
          "4:3 5:6 3:9 6:12 2:15 7:18 1:21", "4:24 5:25 3:26 6:27 2:28 7:29 1:30"}},
        {"26 mixed plain", 26, SeedMethod::Mixed, false,
         {"4:1 5:4 3:7 6:10 2:13 7:16 1:19 8:22", "4:2 5:5 3:8 6:11 2:14 7:17 1:20 8:23",
          "4:3 5:6 3:9 6:12 2:15 7:18 1:21", "4:24 5:25 3:26"}},
        {"15 simple plain lane 1 unusable", 15, SeedMethod::Simple, false,
         {"4:1 5:2 3:3 6:4 2:5 7:6 8:7", "4:8 5:9 3:10 6:11 2:12", "4:13 5:14 3:15"}, 1},
        {"15 free lane order lane 1 unusable", 15, SeedMethod::Free, false,
         {"2:1 3:2 4:3 5:4 6:5 7:6 8:7", "2:8 3:9 4:10 5:11 6:12", "2:13 3:14 4:15"}, 1, 3, true, true},
        {"15 free lane order equalised lane 1 unusable", 15, SeedMethod::Free, true,
         {"2:1 3:2 4:3 5:4 6:5", "2:6 3:7 4:8 5:9 6:10", "2:11 3:12 4:13 5:14 6:15"}, 1, 3, true, true},
        {"9 simple plain takes the minimum", 9, SeedMethod::Simple, false,
         {"4:1 5:2 3:3 6:4 2:5 7:6", "4:7 5:8 3:9"}},
        {"9 simple plain minimum 8 swaps the shares", 9, SeedMethod::Simple, false,
         {"4:1 5:2 3:3 6:4 2:5 7:6 1:7 8:8", "4:9"}, 0, 8},
        {"9 simple equalised", 9, SeedMethod::Simple, true, {"4:1 5:2 3:3 6:4 2:5", "4:6 5:7 3:8 6:9"}},
        {"one heat simple", 5, SeedMethod::Simple, false, {"4:1 5:2 3:3 6:4 2:5"}},
        {"one heat average", 5, SeedMethod::Average, true, {"4:1 5:2 3:3 6:4 2:5"}},
        {"one heat reversed", 5, SeedMethod::SimpleReversed, false, {"4:1 5:2 3:3 6:4 2:5"}},
        {"one heat free centre first heat", 5, SeedMethod::Free, false, {"4:1 5:2 3:3 6:4 2:5"}},
    };
    for (const Case& c : cases) {
        // Names the failing row, as all rows share one assertion.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(heatsTopDown(distributeSeats(inputFor(c))), c.expected);
    }
}

TEST(SeatDistribution, CentreLaneOrderOfEachLaneCount)
{
    // The order starts at the middle lane, the lower of the two when the count is even, then steps
    // right and left in turn. For 8 lanes that is 4, 5, 3, 6, 2, 7, 1, 8.
    const std::map<int, std::vector<int>> orders = {
        {1, {1}}, {2, {1, 2}}, {3, {2, 3, 1}}, {4, {2, 3, 1, 4}}, {5, {3, 4, 2, 5, 1}},
        {6, {3, 4, 2, 5, 1, 6}}, {7, {4, 5, 3, 6, 2, 7, 1}}, {8, {4, 5, 3, 6, 2, 7, 1, 8}},
        {9, {5, 6, 4, 7, 3, 8, 2, 9, 1}}, {10, {5, 6, 4, 7, 3, 8, 2, 9, 1, 10}},
    };
    for (const auto& [lanes, order] : orders)
        EXPECT_EQ(centreLaneOrder(lanes), order) << lanes << " lanes";
}

TEST(SeatDistribution, CentreOrderOfOtherLaneCounts)
{
    // 10 lanes, 12 entries, plain: heat 1 gets the minimum of 4 (a third of 10 lanes).
    Case c{"10 lanes", 12, SeedMethod::Simple, false, {}, 0, 2};
    // The setting of 2 is raised to 4, so shares of 10 and 2 become 8 and 4.
    EXPECT_EQ(heatsTopDown(distributeSeats(inputFor(c, 10))),
              (std::vector<std::string>{"5:1 6:2 4:3 7:4 3:5 8:6 2:7 9:8", "5:9 6:10 4:11 7:12"}));
    c.entries = 9;
    EXPECT_EQ(heatsTopDown(distributeSeats(inputFor(c, 9))),
              (std::vector<std::string>{"5:1 6:2 4:3 7:4 3:5 8:6 2:7 9:8 1:9"}));
    // On 6 lanes a third is 2, so the setting of 2 stands and the shares stay 6 and 2.
    c.entries = 8;
    EXPECT_EQ(heatsTopDown(distributeSeats(inputFor(c, 6))),
              (std::vector<std::string>{"3:1 4:2 2:3 5:4 1:5 6:6", "3:7 4:8"}));
}

TEST(SeatDistribution, MinimumPerHeat)
{
    struct M { int lanes; int setting; int expected; };
    // The result is the larger of the setting and a third of the lanes rounded up, but no more
    // than the lanes. So 10 lanes with setting 2 give 4, and 6 lanes with setting 8 give 6.
    for (const M m : {M{8, 3, 3}, M{10, 2, 4}, M{6, 8, 6}, M{8, 0, 3}, M{3, 1, 1}, M{7, 5, 5}})
        EXPECT_EQ(effectiveHeatMin(m.lanes, m.setting), m.expected) << m.lanes << "/" << m.setting;
}

TEST(SeatDistribution, UsableLanesAndHeatCounts)
{
    std::array<bool, kMaxLanes + 1> marks{};
    marks[8] = true;
    EXPECT_EQ(usableLaneCount(8, marks), 7);
    EXPECT_EQ(heatCountFor(15, 7), 3);
    // With every lane marked, the marks count for nothing and all 8 lanes are usable.
    marks.fill(true);
    EXPECT_EQ(usableLaneCount(8, marks), 8);
    EXPECT_EQ(heatCountFor(19, 8), 3);
    // 2000 entries on 10 lanes would need 200 heats, so the limit applies.
    EXPECT_EQ(heatCountFor(2000, 10), kMaxHeats);
}

TEST(SeatDistribution, EntriesBeyondNinetyNineHeatsAreNotSeated)
{
    // Two lanes of three usable: 99 heats hold 198 seats, entries 199 and 200 stay out.
    for (bool equalise : {false, true}) {
        DistributionInput in;
        in.entries = 200;
        in.lanes = 3;
        in.unusable[3] = true;
        in.heats = heatCountFor(in.entries, 2);
        in.heatMin = effectiveHeatMin(2, 3);
        in.equalise = equalise;
        const SeatTable seats = distributeSeats(in);
        // Entries are numbered from 1, so the highest number in the table shows whether 199 or 200
        // got a seat.
        int highest = 0;
        for (const auto& heat : seats)
            for (int p : heat)
                highest = std::max(highest, p);
        EXPECT_EQ(highest, 198) << equalise;
        EXPECT_EQ(seats[99][3], 0);
    }
}
