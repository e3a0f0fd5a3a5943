#pragma once
// Restore of a backup set into a meet number: joins the volumes, expands the archive,
// checks the database and puts it in place of the meet's database in one step.

#include "shell/process_registry.h"
#include "shell/wait_box.h"

#include <QString>

namespace shell {

inline constexpr short kRestoreDone = 0;
inline constexpr short kRestoreInterrupted = 1;
inline constexpr short kRestoreFailed = -1;

// The old meet database is replaced only after the restored one opened and checked
// sound; on any failure it stays as it was and no work file is left behind.
short SUB_BupSwimRestore(WaitBox& box, const QString& source, const QString& root, short meetNo);

// Registration as the meet's only process, removal of what stopped backups and restores of
// the meet left behind, the restore, release.
short runRestore(WaitBox& box, const QString& registryPath, const QString& source, const QString& root, short meetNo,
                 const RegistryPacing& pacing = defaultPacing());

} // namespace shell
