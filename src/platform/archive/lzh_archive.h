#pragma once
// LZH archives of one or more files: written with our "-lh5-" encoder under level-0
// headers, read with liblhasa (which checks every member's CRC).

#include "platform/archive/lh5_encoder.h"

#include <QString>
#include <QStringList>

namespace archive {

// Why reading a member failed.
enum class ArchiveFault { None, Unreadable, NoMember, WrongSize, Damaged, WriteFailed };

struct ArchiveStatus {
    bool ok = false;
    QString message; // why it failed, for the operator
    ArchiveFault fault = ArchiveFault::None;
    explicit operator bool() const { return ok; }
};

// Writes a new archive at archivePath holding the file sourcePath as the member
// memberName (an existing archivePath is replaced). On failure no archive is left behind.
// Backups take the fast effort: the meet's data, not the last percent of size, is what counts.
ArchiveStatus createArchive(const QString& archivePath, const QString& sourcePath, const QString& memberName,
                            const ProgressFn& progress = {}, Lh5Effort effort = Lh5Effort::Fast);

// Names of the members of an archive, in order; empty when it cannot be read.
QStringList archiveMembers(const QString& archivePath);

// Writes the member whose name equals memberName (ignoring case) to destPath. Fails when
// the archive cannot be read, has no such member, or the member's data or CRC is wrong
// (the status's fault says which); destPath is then removed.
ArchiveStatus extractMember(const QString& archivePath, const QString& memberName, const QString& destPath);

} // namespace archive
