#pragma once
// File-level work on meet databases for backup and restore: paths, consistent copies,
// compaction, test opens and the atomic replacement of a meet's database.

#include <QString>

#include <functional>

namespace shell {

// root + "/", then NN (two digits)
QString meetFolder(const QString& root, int meetNo);
// The meet's database file: an existing "swim.mdb" in any letter case, else "Swim.MDB".
QString FNC_MeetMdbPath(const QString& root, int meetNo);

// Compacts a database in place: the compact copy replaces it only once complete and
// checked, while the database is held exclusively. Fails without change when another
// user has it open.
bool compactDatabase(const QString& path, QString& error);

// A compacted, consistent copy of a database that others may be using (read lock only).
// A save that a terminal left half done when it stopped is rolled back first, as the next
// terminal to open the database would do; otherwise the source is never written. While
// another user holds the database, `waitForLock` gets the lock's text and the copy is tried
// again; its false ends the wait.
enum class Snapshot { Taken, Cancelled, Failed };
Snapshot snapshotDatabase(const QString& source, const QString& target, QString& error,
                          const std::function<bool(const QString& lockText)>& waitForLock);

// Empty when the file opens as a sound database, else the engine's text.
QString testOpenDatabase(const QString& path);

// Puts `replacement` in place of `target` with one rename, while holding the target's
// exclusive lock so that nobody is inside it. On failure the target is unchanged.
bool replaceDatabase(const QString& replacement, const QString& target, QString& error);

} // namespace shell
