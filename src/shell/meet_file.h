#pragma once
// File-level work on meet databases for backup and restore: paths, consistent copies,
// compaction, test opens and the atomic replacement of a meet's database.

#include <QString>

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
// The source file is never renamed or written.
bool snapshotDatabase(const QString& source, const QString& target, QString& error);

// Empty when the file opens as a sound database, else the engine's text.
QString testOpenDatabase(const QString& path);

// Puts `replacement` in place of `target` with one rename, while holding the target's
// exclusive lock so that nobody is inside it. On failure the target is unchanged.
bool replaceDatabase(const QString& replacement, const QString& target, QString& error);

} // namespace shell
