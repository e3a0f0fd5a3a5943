// The registry hooks' implementation: the registry in ProcMgr.mdb of the current settings,
// waited for in the program's wait box over the calling window.
#include "shell/abort_wait_box.h"
#include "shell/backup_meet_list.h"
#include "shell/form225.h"
#include "shell/form226.h"
#include "shell/proc_mgr.h"
#include "shell/process_registry.h"
#include "shell/registry_hooks.h"

namespace shell {

void installRegistryHooks()
{
    RegistryHooks& hooks = registryHooks();
    hooks.register_ = [](QWidget* owner, short meet, short kind) {
        AbortWaitBox box(owner);
        return FNC_ProcTorokuPath(box, currentRegistryPath(), meet, kind, false);
    };
    hooks.release = [](QWidget* owner, short meet, short kind) {
        AbortWaitBox box(owner);
        SUB_ProcKaijoPath(box, currentRegistryPath(), meet, kind);
    };
    hooks.openBackup = SUB_BackupFormOpen;
    hooks.openRestore = SUB_RestoreFormOpen;
    hooks.openMonitor = [](QWidget*) {
        ProcMgr monitor(currentRegistryPath());
        monitor.showModal();
    };
}

} // namespace shell
