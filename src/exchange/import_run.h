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

// Runs routine (0 whole, -1 stopped early) on the meet database of swgene::gSwimMdbPath;
// messages go under title.
ImportRunEnd runImport(const QString& title, const std::function<int(dao::Database&)>& routine);

} // namespace exchange
