#pragma once
// Seat distribution of preliminary and timed-final seeding: which entry (by its position in
// seeding order, 1 = first) swims in which heat and lane. Pure functions over value types.

#include <array>
#include <vector>

namespace heats {

constexpr int kMaxHeats = 99;
constexpr int kMaxLanes = 10;

// The seeding methods, in the order of the method list (gYosenOpt(1)).
enum class SeedMethod { Simple = 0, Average = 1, Mixed = 2, SimpleReversed = 3, Free = 4 };

struct DistributionInput {
    int entries = 0;  // N
    int heats = 0;    // H, 1..99
    int lanes = 0;    // n, 1..10
    std::array<bool, kMaxLanes + 1> unusable{}; // lane marked "2" (not used for seeding), 1..10
    int heatMin = 0;  // effective minimum per heat
    SeedMethod method = SeedMethod::Simple;
    bool equalise = false;      // 数平均化 "行う"
    bool laneOrder = false;     // 自由設定: 組内優先 "水路順"
    bool lastHeatFirst = false; // 自由設定: 開始組 "最終組"
};

// seats[h][l]: entry position in heat h (1..H), lane l (1..10); 0 = empty seat.
using SeatTable = std::vector<std::array<int, kMaxLanes + 1>>;

// Lanes of a lane count in priority order: the centre lane, then the lane above before the
// lane below, outwards (8 lanes: 4 5 3 6 2 7 1 8).
std::vector<int> centreLaneOrder(int lanes);

// Lanes usable for seeding; every lane when all of them are marked.
int usableLaneCount(int lanes, const std::array<bool, kMaxLanes + 1>& unusable);

// The larger of ceil(u / 3) and the smaller of the meet's minimum and u.
int effectiveHeatMin(int usableLanes, int minPerHeatSetting);

// ceil(N / u), at most 99.
int heatCountFor(int entries, int usableLanes);

SeatTable distributeSeats(const DistributionInput& input);

} // namespace heats
