/*
 * Turns counts and choices into a table of heats and lanes holding entry positions. The five
 * methods are reduced to three fills plus a heat and a lane order. With `equalise` the Distributor
 * first marks the seats to use and fills just those; without it the fill itself decides how full
 * each heat gets. Positions come from one running counter in `seat`, so the order in which a fill
 * visits the seats is the seeding.
 */
#include "heats/seat_distribution.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace heats {

namespace {

enum class Fill { Simple, Average, Mixed };

// "単純（逆順）" and "自由設定" are "単純" with another heat or lane order.
struct Reduced {
    Fill fill = Fill::Simple;
    bool reversed = false; // heats from 1 up to H
    bool laneOrder = false;
};

Reduced reduce(const DistributionInput& in)
{
    switch (in.method) {
    case SeedMethod::Average: return {Fill::Average, false, false};
    case SeedMethod::Mixed: return {Fill::Mixed, false, false};
    case SeedMethod::SimpleReversed: return {Fill::Simple, true, false};
    case SeedMethod::Free: return {Fill::Simple, !in.lastHeatFirst, in.laneOrder};
    case SeedMethod::Simple: break;
    }
    return {};
}

class Distributor {
public:
    // Keeps a reference to the input, which must outlive the object. `seats_` has to be declared
    // before `marked_`, whose size is taken from it. Row 0 stays unused because heats count from
    // 1.
    explicit Distributor(const DistributionInput& in)
        : in_(in), how_(reduce(in)), seats_(static_cast<size_t>(in.heats) + 1), marked_(seats_.size())
    {
        const std::vector<int> order = how_.laneOrder ? laneNumbers() : centreLaneOrder(in.lanes);
        for (int lane : order)
            if (!in.unusable[static_cast<size_t>(lane)])
                priority_.push_back(lane);
        usable_ = usableLaneCount(in.lanes, in.unusable);
        for (int i = 0; i < in.heats; ++i)
            heatOrder_.push_back(how_.reversed ? i + 1 : in.heats - i);
    }

    SeatTable run()
    {
        // Without this return fillPlainSimple would index heatOrder_ below zero when there are no
        // heats.
        if (in_.heats < 1 || in_.lanes < 1)
            return seats_;
        if (in_.equalise) {
            markUsedSeats();
            fillMarked();
        } else {
            fillPlain();
        }
        return seats_;
    }

private:
    std::vector<int> laneNumbers() const
    {
        std::vector<int> lanes;
        for (int lane = 1; lane <= in_.lanes; ++lane)
            lanes.push_back(lane);
        return lanes;
    }

    bool allSeated() const { return seated_ >= in_.entries; }
    void seat(int heat, int lane) { seats_[static_cast<size_t>(heat)][static_cast<size_t>(lane)] = ++seated_; }
    bool isMarked(int heat, int lane) const { return marked_[static_cast<size_t>(heat)][static_cast<size_t>(lane)] != 0; }

    // Exactly min(N, H x u) seats, lane step by lane step across the heats in heat order.
    void markUsedSeats()
    {
        // 20 entries in 3 heats of 8 lanes fill six lane steps (18 seats), then lane 1 in heats 3
        // and 2, so the heats hold 7, 7 and 6.
        int count = 0;
        for (int lane : priority_)
            for (int heat : heatOrder_) {
                if (count >= in_.entries)
                    return;
                marked_[static_cast<size_t>(heat)][static_cast<size_t>(lane)] = 1;
                ++count;
            }
    }

    // Circle seeding over heats top down to bottom: lane step by lane step, each heat in turn;
    // only marked seats when `markedOnly`; stops after `limit` entries in all.
    void circle(int top, int bottom, int limit, bool markedOnly)
    {
        // With 3 heats of 8 lanes, positions 1, 2, 3 take lane 4 of heats 3, 2, 1, and position 4
        // starts again at heat 3 in lane 5.
        for (int lane : priority_)
            for (int heat = top; heat >= std::max(bottom, 1); --heat) {
                if (seated_ >= limit || allSeated())
                    return;
                if (!markedOnly || isMarked(heat, lane))
                    seat(heat, lane);
            }
    }

    void fillMarkedHeat(int heat)
    {
        for (int lane : priority_)
            if (isMarked(heat, lane))
                seat(heat, lane);
    }

    void fillMarked()
    {
        switch (how_.fill) {
        case Fill::Simple:
            for (int heat : heatOrder_)
                fillMarkedHeat(heat);
            break;
        case Fill::Average:
            circle(in_.heats, 1, in_.entries, true);
            break;
        case Fill::Mixed:
            // With fewer than three heats `heats - 2` falls below 1; circle then stops at heat 1.
            circle(in_.heats, in_.heats - 2, in_.entries, true);
            for (int heat = in_.heats - 3; heat >= 1; --heat)
                fillMarkedHeat(heat);
            break;
        }
    }

    // Up to `count` of the next entries into the heat's usable lanes in priority order.
    void fillHeat(int heat, int count)
    {
        for (int lane : priority_) {
            if (count <= 0 || allSeated())
                return;
            seat(heat, lane);
            --count;
        }
    }

    // The rest (at most two heats' worth) shared so that the second heat keeps the minimum
    // and the first named heat takes the larger share.
    void shareLastTwo(int first, int second)
    {
        // With 17 entries, 3 heats of 8 and a minimum of 3, the first heat has taken 8 and 9
        // remain. Shares of 8 and 1 miss the minimum, so they become 6 and 3.
        const int rest = std::min(in_.entries - seated_, 2 * usable_);
        int nB = rest - usable_;
        int nA = usable_;
        if (nB < in_.heatMin) {
            nB = in_.heatMin;
            nA = rest - nB;
        }
        // Raising nB can make it the larger share: 9 left with a minimum of 5 gives 4 and 5,
        // swapped to 5 and 4.
        if (nA < nB)
            std::swap(nA, nB);
        fillHeat(first, nA);
        fillHeat(second, nB);
    }

    void fillPlain()
    {
        switch (how_.fill) {
        case Fill::Simple: fillPlainSimple(); break;
        case Fill::Average: circle(in_.heats, 1, in_.entries, false); break;
        case Fill::Mixed: fillPlainMixed(); break;
        }
    }

    void fillPlainSimple()
    {
        const int h = in_.heats;
        if (h == 1) {
            fillHeat(1, in_.entries);
            return;
        }
        for (size_t i = 0; i + 2 < heatOrder_.size(); ++i)
            fillHeat(heatOrder_[i], usable_);
        shareLastTwo(heatOrder_[static_cast<size_t>(h - 2)], heatOrder_[static_cast<size_t>(h - 1)]);
    }

    void fillPlainMixed()
    {
        const int h = in_.heats;
        int fast = 3 * usable_;
        // Holds the minimum back for the slowest heat. With 26 entries in 4 heats of 8 and a
        // minimum of 3, 26 - 24 leaves only 2, so the circle takes 23 and heat 1 gets 3.
        if (in_.entries - fast < in_.heatMin)
            fast = in_.entries - in_.heatMin;
        if (std::lround(fast / 3.0) < in_.heatMin)
            fast = in_.entries - static_cast<int>(std::lround(usable_ / 3.0 + 0.99));
        circle(h, h - 2, fast, false);
        if (h <= 4) {
            fillHeat(1, in_.entries - seated_);
            return;
        }
        // From five heats up the circle has filled the top three. Heats down to 3 are then filled
        // whole and the last two share the rest; with exactly five heats this loop does not run.
        for (int heat = h - 3; heat >= 3; --heat)
            fillHeat(heat, usable_);
        shareLastTwo(2, 1);
    }

    const DistributionInput& in_;
    Reduced how_;
    SeatTable seats_;
    SeatTable marked_;
    std::vector<int> priority_;  // usable lanes in lane priority
    std::vector<int> heatOrder_; // heats in the order they are taken
    int usable_ = 0;
    int seated_ = 0;
};

} // namespace

std::vector<int> centreLaneOrder(int lanes)
{
    std::vector<int> order;
    const int centre = (lanes + 1) / 2;
    for (int d = 0; static_cast<int>(order.size()) < lanes; ++d) {
        if (d == 0) {
            order.push_back(centre);
            continue;
        }
        // With an even count the last step adds just the upper lane: for 8 lanes, d = 4 gives lane
        // 8 while lane 0 is refused below.
        if (centre + d <= lanes)
            order.push_back(centre + d);
        if (centre - d >= 1)
            order.push_back(centre - d);
    }
    return order;
}

int usableLaneCount(int lanes, const std::array<bool, kMaxLanes + 1>& unusable)
{
    int count = 0;
    for (int lane = 1; lane <= lanes; ++lane)
        if (!unusable[static_cast<size_t>(lane)])
            ++count;
    return count < 1 ? lanes : count;
}

int effectiveHeatMin(int usableLanes, int minPerHeatSetting)
{
    const int third = (usableLanes + 2) / 3;
    // On 8 lanes the third is 3: a setting of 0 gives 3, 5 gives 5, and 12 is held to 8.
    return std::max(third, std::min(minPerHeatSetting, usableLanes));
}

int heatCountFor(int entries, int usableLanes)
{
    if (usableLanes < 1)
        return 0;
    // 17 entries on 8 lanes give (17 + 7) / 8 = 3, and no entries give 0. Beyond 99 full heats the
    // surplus entries get no seat.
    return std::min(kMaxHeats, (entries + usableLanes - 1) / usableLanes);
}

SeatTable distributeSeats(const DistributionInput& input)
{
    return Distributor(input).run();
}

} // namespace heats
