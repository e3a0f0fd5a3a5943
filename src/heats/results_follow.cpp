/*
 * Matches new seats to stored rows so that a result moves with its entrant. followEntrants indexes
 * the stored rows by entrant, or by seat when they are empty, then serves the new seats in order.
 * `taken` ties the steps together: it stops a row from being used twice and afterwards shows which
 * results nobody took.
 */
#include "heats/results_follow.h"

#include <map>
#include <unordered_map>

namespace heats {

namespace {

// The better of two stored rows of one entrant for `seat`: a result first, then the same seat.
bool better(const StoredSeat& candidate, const StoredSeat& current, const SeatKey& seat)
{
    if (candidate.holdsResult != current.holdsResult)
        return candidate.holdsResult;
    // False when neither row is preferred, so followEntrants keeps the one stored first.
    return candidate.key == seat && current.key != seat;
}

} // namespace

ResultFollowing followEntrants(const std::vector<StoredSeat>& stored, const std::vector<NewSeat>& seats)
{
    std::unordered_map<int, std::vector<int>> byEntrant;
    std::map<SeatKey, int> emptyByKey;
    for (int i = 0; i < static_cast<int>(stored.size()); ++i) {
        const StoredSeat& row = stored[static_cast<size_t>(i)];
        if (row.entrant > 0)
            byEntrant[row.entrant].push_back(i);
        else
            emptyByKey.emplace(row.key, i);
    }
    std::vector<bool> taken(stored.size());
    ResultFollowing following;
    following.source.reserve(seats.size());
    for (const NewSeat& seat : seats) {
        int source = -1;
        if (seat.entrant > 0) {
            // An entrant stored in lane 3 without a result and in lane 5 with one, now seated in
            // lane 3, takes the lane 5 row.
            const auto rows = byEntrant.find(seat.entrant);
            if (rows != byEntrant.end())
                for (int i : rows->second)
                    if (!taken[static_cast<size_t>(i)]
                        && (source < 0 || better(stored[static_cast<size_t>(i)], stored[static_cast<size_t>(source)], seat.key)))
                        source = i;
        } else if (const auto empty = emptyByKey.find(seat.key); empty != emptyByKey.end() && !taken[static_cast<size_t>(empty->second)]) {
            source = empty->second;
        }
        if (source >= 0)
            taken[static_cast<size_t>(source)] = true;
        following.source.push_back(source);
    }
    for (int i = 0; i < static_cast<int>(stored.size()); ++i)
        if (stored[static_cast<size_t>(i)].holdsResult && !taken[static_cast<size_t>(i)])
            following.cleared.push_back(i);
    return following;
}

} // namespace heats
