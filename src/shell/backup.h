#pragma once
// Backup of one meet's database onto media as a backup set (information file and
// volumes of the LZH archive, cut to each medium's free space).

#include "shell/backup_media.h"
#include "shell/process_registry.h"
#include "shell/wait_box.h"

#include <QString>

namespace shell {

inline constexpr short kBackupDone = 0;
inline constexpr short kBackupInterrupted = 1;
inline constexpr short kBackupFileError = -1;

struct BackupPlaces {
    QString meetRoot;
    QString programDir;
    QString registryPath;
};

// Writes the set of meet n into target. The meet's database is only read: the archive is
// made from a consistent copy in a private work folder that is removed afterwards.
// While another user holds the meet, the wait box shows the lock and its Cancel ends the wait.
short SUB_BupSwimBackup(WaitBox& box, const QString& root, short meetNo, const QString& title, const QString& target,
                        const FreeSpaceFn& freeSpace = FNC_BupDiskFree, const RegistryPacing& pacing = defaultPacing());

// The backup road after the window's checks: registration as a backup of the meet,
// compaction of the work databases, removal of what stopped backups and restores of the meet
// left behind, the backup (its snapshot is the compacted meet), release.
// Returns the backup's result, or kBackupInterrupted when the registration did not
// succeed; statusLine gets the window's text (empty when the registration refused).
short runBackup(WaitBox& box, const BackupPlaces& places, short meetNo, const QString& title, const QString& target,
                QString& statusLine, const FreeSpaceFn& freeSpace = FNC_BupDiskFree,
                const RegistryPacing& pacing = defaultPacing());

} // namespace shell
