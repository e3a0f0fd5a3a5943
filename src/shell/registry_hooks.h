#pragma once
// The one call point through which the shell reaches the process registry and the backup,
// restore and registry-monitor windows. Their implementation fills these in at start-up;
// until it does, registering always succeeds and the windows open nothing.

#include <QWidget>

#include <functional>

namespace shell {

inline constexpr short kProcResultSystem = 1;

struct RegistryHooks {
    // Registers this process for a meet: 0 registered, 1 the wait was cancelled, -1 refused.
    std::function<short(QWidget* owner, short meet, short kind)> register_;
    // Releases this process's registration for a meet.
    std::function<void(QWidget* owner, short meet, short kind)> release;
    // The start-up window's backup and restore windows (owner disabled meanwhile) and the
    // registry monitor, shown modally.
    std::function<void(QWidget* owner)> openBackup;
    std::function<void(QWidget* owner)> openRestore;
    std::function<void(QWidget* owner)> openMonitor;
};

RegistryHooks& registryHooks();

// Fills the hooks at program start: the process registry with the wait box on screen, the
// backup and restore windows and the registry monitor.
void installRegistryHooks();

// Calls through the hooks; a hook left empty does nothing (registering then succeeds).
short registerForMeet(QWidget* owner, short meet, short kind);
void releaseForMeet(QWidget* owner, short meet, short kind);

// Releases the result-system registration that gDBNo names, if any.
void releaseMeetRegistration(QWidget* owner);

} // namespace shell
