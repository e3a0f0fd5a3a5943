/*
 * Reaches the process registry through one shared table of callbacks, treating an empty callback
 * as nothing to do.
 */
#include "shell/registry_hooks.h"

#include "common/swgene.h"

namespace shell {

RegistryHooks& registryHooks()
{
    static RegistryHooks hooks;
    return hooks;
}

short registerForMeet(QWidget* owner, short meet, short kind)
{
    const auto& hook = registryHooks().register_;
    return hook ? hook(owner, meet, kind) : 0;
}

void releaseForMeet(QWidget* owner, short meet, short kind)
{
    if (const auto& hook = registryHooks().release)
        hook(owner, meet, kind);
}

void releaseMeetRegistration(QWidget* owner)
{
    bool ok = false;
    // A gDBNo that is blank, not a number or outside 1 to 99 releases nothing.
    const int meet = swgene::gDBNo.trimmed().toInt(&ok);
    if (ok && meet >= 1 && meet <= 99)
        releaseForMeet(owner, static_cast<short>(meet), kProcResultSystem);
}

} // namespace shell
