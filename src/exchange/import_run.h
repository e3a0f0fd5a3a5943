#pragma once
// The run shared by the file imports: the meet database held exclusively, the import as one
// transaction, the meet opened shared again on every way out. A routine that stops early
// keeps what it wrote; a routine that fails (a database error, a file that cannot be read
// to its end) leaves the meet as it was.

#include <QString>

#include <functional>

namespace dao {
class Database;
}

namespace exchange {

enum class ImportRunEnd { Completed, Stopped, Failed };

// What an import routine reports: stop 0 when the whole file was read, -1 when it stopped
// early; leftOut the lines of the file it left out because a check refused their records
// (a record of a fixed-length file is one line); heldByResults the records it passed over
// because the number handed to them holds results of another entrant.
struct ImportOutcome {
    int stop = 0;
    int leftOut = 0;
    int heldByResults = 0;
};

// Runs routine on the meet database of swgene::gSwimMdbPath; messages go under title.
ImportRunEnd runImport(const QString& title, const std::function<ImportOutcome(dao::Database&)>& routine);

} // namespace exchange
