/*
 * Lays a ranking out over the boxes of two finals and a reserve list, and finds numbers that were
 * entered twice. proposeFinals fills the boxes through set and notes in placed where each ranking
 * line went. duplicateSeat later reads the boxes through at, using placed only for the order of
 * its search, so it also works after numbers have been changed by hand.
 */
#include "heats/final_composition.h"

#include <algorithm>

namespace heats {

bool FinalLaneSettings::usable(int lane) const
{
    // Lane 1 is character 0 of laneUse. Past the end of the text mid gives an empty string, which
    // is not "2", so a lane the text doesn't reach counts as usable.
    return lane >= 1 && lane <= lanes && laneUse.mid(lane - 1, 1) != QLatin1String("2");
}

int FinalLaneSettings::usableCount() const
{
    int count = 0;
    for (int lane = 1; lane <= lanes; ++lane)
        count += usable(lane) ? 1 : 0;
    return count;
}

// The box of a place in `self` (const or not); nullptr for no place.
template <typename Self>
auto* FinalComposition::box(Self& self, SeatPlace place)
{
    using Box = decltype(&self.aFinal[0]);
    // at throws std::out_of_range for a box beyond the array; box 0 passes the check, though the
    // layout starts at 1.
    switch (place.column) {
    case FinalColumn::AFinal: return &self.aFinal.at(place.box);
    case FinalColumn::BFinal: return &self.bFinal.at(place.box);
    case FinalColumn::Reserves: return &self.reserves.at(place.box);
    case FinalColumn::None: break;
    }
    // The cast gives this return the same pointer type as the others, which the deduced return
    // type requires.
    return static_cast<Box>(nullptr);
}

int FinalComposition::at(SeatPlace place) const
{
    const int* number = box(*this, place);
    return number ? *number : 0;
}

void FinalComposition::set(SeatPlace place, int number)
{
    if (int* seat = box(*this, place))
        *seat = number;
}

FinalComposition proposeFinals(const std::vector<RankingLine>& ranking, const FinalLaneSettings& lanes)
{
    FinalComposition composition;
    // One entry for each ranking line, all starting as column None; lines that get no seat stay
    // that way.
    composition.placed.resize(ranking.size());
    size_t next = 0; // ranking lines taken, including those past the end of the ranking
    const auto seat = [&](SeatPlace place) {
        if (next < ranking.size()) {
            composition.set(place, ranking[next].number);
            composition.placed[next] = place;
        }
        ++next;
    };
    const std::vector<int> order = centreLaneOrder(lanes.lanes);
    for (FinalColumn column : {FinalColumn::AFinal, FinalColumn::BFinal}) {
        if (column == FinalColumn::BFinal && !lanes.bFinal)
            break;
        for (int lane : order) {
            if (lanes.usable(lane))
                seat({column, lane});
        }
    }
    for (int place = 1; place <= kMaxReserves && next < ranking.size(); ++place)
        seat({FinalColumn::Reserves, place});
    return composition;
}

std::optional<SeatPlace> duplicateSeat(const FinalComposition& composition)
{
    // Seats in ranking order come first, then each box not yet listed, so that a number typed into
    // a box the proposal left empty is compared too.
    std::vector<SeatPlace> seats;
    for (const SeatPlace& place : composition.placed) {
        if (place.column != FinalColumn::None)
            seats.push_back(place);
    }
    const auto addUnplaced = [&](FinalColumn column, int boxes) {
        for (int box = 1; box <= boxes; ++box) {
            const SeatPlace place{column, box};
            if (std::find(seats.begin(), seats.end(), place) == seats.end())
                seats.push_back(place);
        }
    };
    addUnplaced(FinalColumn::AFinal, kMaxLanes);
    addUnplaced(FinalColumn::BFinal, kMaxLanes);
    addUnplaced(FinalColumn::Reserves, kMaxReserves);

    std::optional<SeatPlace> reported;
    // The outer loop goes on after a match, and a later match replaces the earlier one. For the
    // numbers 7, 5, 7, 5 the first seat is noted, then the second, and the second is returned.
    for (size_t i = 0; i + 1 < seats.size(); ++i) {
        const int number = composition.at(seats[i]);
        if (number < 1)
            continue;
        for (size_t j = i + 1; j < seats.size(); ++j) {
            if (composition.at(seats[j]) == number) {
                reported = seats[i];
                break;
            }
        }
    }
    return reported;
}

QString seatLabel(const RankingLine& line)
{
    return line.name + QLatin1Char(' ') + line.goal + line.tieMark;
}

} // namespace heats
