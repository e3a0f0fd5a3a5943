#pragma once
// The schema cookie each read of a database found, noted as the engine reads its file.
//
// At the start of every read transaction the engine reads sixteen bytes of the file's header
// (from byte 24: the change counter and what follows it) to learn whether another connection
// changed the file; the first time, it reads the whole first page. The cookie sits right after
// those sixteen bytes (bytes 40 to 43), so the same read takes it too: a statement that ran
// outside any transaction tells, for no system call of its own, which schema it read under. A
// table recordset trusts what its connection knows of the schema at its open and checks it so
// at its first statement (recordset.cpp). Internal to the layer.

#include <sqlite3.h>

#include <optional>

namespace dao::detail {

// The name of the file layer the layer's connections open their databases with: the system's
// own, with the reads of the header noted.
const char* headerWatchingVfs();

// What the connection's last read transaction of its main database found: the schema cookie in
// the file's header, under that transaction's shared lock (none when that read did not show it:
// a database kept in a write-ahead log, an empty file, a file opened otherwise), and the count
// of read transactions begun on the file so far, which tells one read transaction from the next
// (0 for a file opened otherwise).
struct LastRead {
    std::optional<int> cookie;
    unsigned number = 0;
};
LastRead lastRead(sqlite3* db);

} // namespace dao::detail
