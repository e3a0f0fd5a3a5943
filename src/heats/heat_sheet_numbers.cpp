// The heat sheet's save: the numbers it puts into the heat are registered. A number the heat
// already holds in the same role is written back as it stands, registered or not.
#include "heats/heat_sheet_store.h"

#include "common/conversion.h"
#include "heats/registered_number.h"

#include <algorithm>
#include <set>

namespace heats {

// Collects the positive numbers the save would add to the heat, in sheet order: lanes with their
// legs, then reserves. Seats and legs are compared with separate sets, because on a relay a seat
// holds a team and a leg holds a swimmer. Swapping 12 and 15 between two lanes yields nothing, as
// both are already seated.
std::vector<UnregisteredNumber> HeatSheetStore::numbersNewToHeat(const std::vector<RelayRowEdit>& lanes,
                                                                 const std::vector<RelayRowEdit>& reserves,
                                                                 const LoadedHeat& now, const std::vector<bool>& written,
                                                                 bool reservesWritten) const
{
    std::set<int> seated;
    std::set<int> legsHeld;
    for (std::size_t at = 0; at < now.lanes.size(); ++at) {
        seated.insert(now.lanes[at].number);
        legsHeld.insert(now.laneLegs[at].begin(), now.laneLegs[at].end());
    }
    // Lanes and reserves count as one role, so a reserve moved into a lane is not new.
    for (const LoadedSeat& seat : now.reserves)
        seated.insert(seat.number);
    std::vector<UnregisteredNumber> numbers;
    const auto seat = [&](int place, const RelayRowEdit& row) {
        if (const int number = FNC_StrToInt(row.seat.number); number > 0 && !seated.count(number))
            numbers.push_back({place, 0, number, relay_});
    };
    const int laneLast = std::min(laneCount_, static_cast<int>(lanes.size()));
    for (int lane = 1; lane <= laneLast; ++lane) {
        // The flags are indexed by lane number from 1, the rows from 0. A lane that took the
        // stored content adds nothing.
        if (!written[static_cast<std::size_t>(lane)])
            continue;
        const RelayRowEdit& row = lanes[static_cast<std::size_t>(lane - 1)];
        seat(lane, row);
        // Legs are gathered just for a lane that has a team; a leg of 0 is empty.
        if (row.legs && FNC_StrToInt(row.seat.number) > 0)
            for (int leg = 1; leg <= 4; ++leg)
                if (const int number = (*row.legs)[static_cast<std::size_t>(leg - 1)]; number > 0 && !legsHeld.count(number))
                    numbers.push_back({lane, leg, number, false});
    }
    if (reservesWritten)
        for (std::size_t k = 0; k < reserves.size(); ++k)
            seat(kFirstReserveLane + static_cast<int>(k), reserves[k]);
    return numbers;
}

// Asks each register once with its whole list, then walks the numbers in their given order, so the
// place reported is the first one on the sheet. The save calls this while settling and again
// inside the transaction.
std::optional<UnregisteredNumber> HeatSheetStore::firstUnregistered(const std::vector<UnregisteredNumber>& numbers)
{
    std::vector<int> swimmers;
    std::vector<int> teams;
    for (const UnregisteredNumber& n : numbers)
        (n.team ? teams : swimmers).push_back(n.number);
    const std::set<int> registered[2] = {registeredAmong(db_, swimmers, false), registeredAmong(db_, teams, true)};
    for (const UnregisteredNumber& n : numbers)
        if (!registered[n.team ? 1 : 0].count(n.number))
            return n;
    return std::nullopt;
}

} // namespace heats
