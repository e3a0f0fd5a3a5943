#pragma once
// The composition of the finals from a preliminary ranking: the A final (or the single
// final), the B final when there is one, and the reserve list, laid out by the centre-lane
// order over the usable lanes. Pure functions over value types.

#include "heats/preliminary_ranking.h"
#include "heats/seat_distribution.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace heats {

constexpr int kMaxReserves = 10;

// Reserve place 1..10 is stored in the lane number 50..59.
constexpr int reserveLane(int place) { return 49 + place; }

struct FinalLaneSettings {
    int lanes = 8;         // lanes in use for finals, 1..10
    QString laneUse;       // character i "2": lane i is not used for seeding
    bool bFinal = false;
    bool usable(int lane) const;
    int usableCount() const;
};

enum class FinalColumn { None = 0, AFinal = 1, BFinal = 2, Reserves = 3 };

struct SeatPlace {
    FinalColumn column = FinalColumn::None;
    int box = 0; // lane 1..10, or reserve place 1..10
    bool operator==(const SeatPlace&) const = default;
};

struct FinalComposition {
    // The number in each box (lane or reserve place 1..10); 0 is an empty seat.
    std::array<int, kMaxLanes + 1> aFinal{};
    std::array<int, kMaxLanes + 1> bFinal{};
    std::array<int, kMaxReserves + 1> reserves{};
    // Where the proposal put each ranking line, in ranking order (column None: not placed).
    std::vector<SeatPlace> placed;

    int at(SeatPlace place) const; // 0 for no place
    void set(SeatPlace place, int number);

private:
    template <typename Self>
    static auto* box(Self& self, SeatPlace place);
};

// The proposal: the ranking lines fill the usable lanes of the A final in centre-lane order,
// then those of the B final, then up to 10 reserve places. A usable lane always takes the
// next line, so when the ranking runs out the outer lanes stay empty and no reserve is left.
FinalComposition proposeFinals(const std::vector<RankingLine>& ranking, const FinalLaneSettings& lanes);

// The seat to correct when two seats hold the same number: seats are taken in ranking order
// of the proposal, then the other boxes (A final, B final, reserves); the seat reported is the
// last one in that order that has an equal seat after it. Empty seats never count.
std::optional<SeatPlace> duplicateSeat(const FinalComposition& composition);

// The label beside a filled seat: the name, a blank, the goal and the tie mark.
QString seatLabel(const RankingLine& line);

} // namespace heats
