#pragma once
// Refuses a second copy of the main program on the same computer: a lock file in the user's
// runtime folder (the temporary folder when there is none), held while the program runs.

#include <QLockFile>
#include <QString>

#include <memory>

namespace shell {

// The lock file every copy of the program on this computer competes for.
QString instanceLockPath();

class SingleInstance {
public:
    // Takes the lock at `lockPath`; false when another running process holds it.
    bool acquire(const QString& lockPath = instanceLockPath());

private:
    std::unique_ptr<QLockFile> lock_;
};

// The lock of this run, taken by the start-up window and kept until the program ends.
SingleInstance& programInstance();

} // namespace shell
