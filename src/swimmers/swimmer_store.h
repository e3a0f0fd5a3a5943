#pragma once
// Reading, saving and deleting one swimmer with its entries, each in one transaction and
// each one short pass over the rows of that swimmer. Database errors are thrown
// (dao::DaoError) for the screen to answer; a failure leaves no transaction open and
// nothing of the stopped save or delete written.

#include "common/held_seats.h"
#include "swimmers/swimmer_record.h"

#include <functional>
#include <optional>
#include <vector>

namespace dao {
class Database;
class Workspace;
} // namespace dao

namespace swimmers {

// The register holds at most this many entries of a swimmer.
constexpr int kMaxEntries = 10;

std::optional<TSenshuRecord> readSwimmer(dao::Database& db, int number);
// Every entry row of the swimmer, in the order of the index 選手番号.
std::vector<TEntryRecord> readEntries(dao::Database& db, int number);
// The highest and the lowest registered numbers; none on an empty register.
std::optional<int> lastSwimmerNumber(dao::Database& db);
// The registered number next after (forward) or before `number`; none at the end.
std::optional<int> neighbourSwimmerNumber(dao::Database& db, int number, bool forward);

// What another terminal did to the row since the screen loaded it.
enum class Conflict {
    Changed, // the overwrite question (3197)
    Deleted, // the question whether to register it anew (3167)
};
// Yes (true): overwrite, or add the row anew; No: the save stops.
using ConflictAnswer = std::function<bool(Conflict)>;

enum class SaveResult {
    Saved,
    Declined,        // No to a conflict question: nothing written
    TooManyEntries,  // the swimmer has more entry rows than the register holds: nothing written
    NumberTaken,     // a new swimmer's number was registered meanwhile (another terminal, an
                     // import): nothing written
};

// A registered swimmer as the screen read him: his row and his entry rows.
struct StoredSwimmer {
    TSenshuRecord swimmer;
    std::vector<TEntryRecord> entries;
};
std::optional<StoredSwimmer> readStoredSwimmer(dao::Database& db, int number);

// Writes the swimmer (added or overwritten) and replaces its entry rows by `entries`, in
// one transaction. `asLoaded` is the swimmer as the screen read him (none for a new
// swimmer): the swimmer is read inside the transaction, and a row or an entry row changed
// since then, or a row deleted, is asked about once that transaction has ended, so that no
// question holds the lock; a row changed after the answer is asked about again. Another
// terminal's row of a new number gives 3022.
SaveResult saveSwimmer(dao::Workspace& ws, dao::Database& db, const TSenshuRecord& record,
                       const std::optional<StoredSwimmer>& asLoaded, const std::vector<TEntryRecord>& entries,
                       const ConflictAnswer& ask);

// A seat of the heat sheets held by a swimmer: his own lane, or a relay team's lane where he
// swims a leg.
using SwimmerSeat = HeldSeat;
// Every seat the number holds in 記録マスター: a lane of an individual event (or of an event
// no longer in the programme) or a relay leg, in event, heat and lane order.
std::vector<SwimmerSeat> swimmerSeats(dao::Database& db, int number);

// A leg of a registered relay team's order (`チームマスター` 第1泳者..第4泳者).
struct TeamLeg {
    int team = 0;
    QString name; // the team's name, trimmed
    int leg = 0;  // 1..4
    bool operator==(const TeamLeg&) const = default;
};
// Every leg the number swims in the relay teams' orders, in team and leg order.
std::vector<TeamLeg> teamLegs(dao::Database& db, int number);

enum class DeleteResult { Deleted, NotRegistered, HoldsSeats, SwimsALeg };

// Deletes the swimmer and its entry rows in one transaction. A number holding a seat, or a
// leg of a relay team's order, is not deleted: whoever is registered under it next would
// take over the seat and its result, or swim for the team.
DeleteResult deleteSwimmer(dao::Workspace& ws, dao::Database& db, int number);

} // namespace swimmers
