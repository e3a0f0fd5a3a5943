#pragma once
// The heat queue of a booklet print run and the composition of its pages: a queue slot
// holds one heat, a relay heat takes two slots (its key and an empty partner), and a relay
// event's first heat is kept on an odd slot by an empty filler; a page lays the heats of
// its slots into two columns of rows.

#include <QString>

#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

namespace print::booklet {

// One heat of the queue. Its text form is the 12-character key: event number (3,
// right-aligned), "-", printed number (3), "-", heat (2), "H" or "F", "R" or "N".
struct HeatKey {
    int event = 0;
    int printNo = 0;
    int heat = 0;
    bool final = false; // any round but 予選 and タイム決勝
    bool relay = false;
    bool operator==(const HeatKey&) const = default;
};

// A run that cannot go on: a number too wide for its key, a queue beyond its slots.
class RunLimit : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    static RunLimit argument();  // a number that does not fit its field
    static RunLimit subscript(); // more slots or rows than there are
};

// The key text; RunLimit when a number does not fit its width.
QString heatKeyText(const HeatKey& key);
// Final for every round but 予選 and タイム決勝 (trimmed text); relay for リレー and メドレーリレー.
bool isFinalRound(const QString& round);
bool isRelayStroke(const QString& stroke);

using Slot = std::optional<HeatKey>; // empty: a relay's partner or a filler

class HeatQueue {
public:
    static constexpr int kSlots = 300;

    int size() const { return static_cast<int>(slots_.size()); }
    const std::vector<Slot>& contents() const { return slots_; }
    // Before a relay event's first heat: a filler when the queue holds an odd number of slots.
    void alignForRelay();
    // The heat's slot, and its empty partner for a relay; RunLimit beyond the slots.
    void push(const HeatKey& key);
    // Removes the first n slots.
    void dropFront(int n);
    void clear() { slots_.clear(); }

private:
    std::vector<Slot> slots_;
};

// One composed page: rows of two cells (left, right), an empty cell without a heat.
struct PageLayout {
    std::vector<std::array<Slot, 2>> rows;
};

// Lays the first `take` slots into rows: each run of individual heats fills a band of
// half its heats (rounded up), left column first; each relay heat takes a row of its own,
// in the left cell. The page has take / 2 rows rounded up; RunLimit when the layout needs
// more rows than `maxRows`.
PageLayout composePage(const std::vector<Slot>& queued, int take, int maxRows);

} // namespace print::booklet
