#pragma once
// Results follow their entrant. When seats are written again over rows that already hold
// results, a swimmer or relay team who keeps a seat among them takes his stored row (goal,
// reason, splits, legs, marks) to his new seat, whichever heat, lane or final it is in; a
// result whose entrant keeps no seat is cleared, never left under another entrant. A pure
// rule over value types, for every writer of seats.

#include <compare>
#include <vector>

namespace heats {

struct SeatKey {
    int eventNo = 0;
    int heat = 0;
    int lane = 0;
    auto operator<=>(const SeatKey&) const = default;
};

// A row as stored before the writer runs.
struct StoredSeat {
    SeatKey key;
    int entrant = 0; // swimmer or relay team; 0 an empty seat
    bool holdsResult = false;
    bool operator==(const StoredSeat&) const = default;
};

// A seat the writer fills that may hold a result (a lane; a reserve place does not).
struct NewSeat {
    SeatKey key;
    int entrant = 0;
};

struct ResultFollowing {
    // For each new seat, in order: the index of the stored row it takes over, or -1 when
    // it starts as a new seat.
    std::vector<int> source;
    // Indexes of the stored rows holding a result that no seat takes: the results cleared.
    std::vector<int> cleared;
};

// An entrant takes his own stored row (the one holding a result when he has several, else
// the one at the same seat, else the first); an empty seat takes only an empty row at the
// same seat, so a result stored for an empty lane stays there while the lane stays empty.
// Each stored row is taken at most once.
ResultFollowing followEntrants(const std::vector<StoredSeat>& stored, const std::vector<NewSeat>& seats);

} // namespace heats
