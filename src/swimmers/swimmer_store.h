#pragma once
// Reading, saving and deleting one swimmer with its entries, each in one transaction and
// each one short pass over the rows of that swimmer. Database errors are thrown
// (dao::DaoError) for the screen to answer; a failure leaves no transaction open and
// nothing of the stopped save or delete written.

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
};

// Writes the swimmer (added or overwritten) and replaces its entry rows by `entries`, in
// one transaction. `asLoaded` is the row as the screen read it (none for a new swimmer):
// a row changed or deleted since then is asked about. Another terminal's row of a new
// number gives 3022.
SaveResult saveSwimmer(dao::Workspace& ws, dao::Database& db, const TSenshuRecord& record,
                       const std::optional<TSenshuRecord>& asLoaded, const std::vector<TEntryRecord>& entries,
                       const ConflictAnswer& ask);

// Deletes the swimmer and its entry rows in one transaction; false when it is not registered.
bool deleteSwimmer(dao::Workspace& ws, dao::Database& db, int number);

} // namespace swimmers
