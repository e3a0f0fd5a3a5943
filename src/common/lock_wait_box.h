#pragma once
// The programs' way of waiting for a lock another terminal holds: the wait box with Cancel,
// the lock's text on its status line, for as long as the operator lets it wait. A Cancel
// refuses the save with nothing written, and calls off the opening of the screen whose reads
// waited.

#include "platform/dao/lock_wait.h"
#include "platform/ui/application.h"

#include <optional>

namespace common {

class LockWaitBox : public dao::LockWaiter {
public:
    bool stillWaiting(const QString& lockText) override;
    void finished() override;
    // The reads of a screen's opening stand or fall together: once one was given up, the rest
    // are refused at once. A quiet refresh never waits.
    bool givesUpAtOnce() const override;

private:
    bool opened_ = false; // the box is this wait's own, not a long operation's already open
    // From the first ask until the wait is over: the screens' activation changes (the box's
    // own doing) wait, so that their reads of the meet are not refused beside the wait.
    std::optional<ui::ActivationsHeld> activationsHeld_;
};

// Installs one LockWaitBox for the whole program, for as long as the scope lives.
class LockWaitBoxInstalled {
public:
    LockWaitBoxInstalled() { dao::setLockWaiter(&box_); }
    ~LockWaitBoxInstalled() { dao::setLockWaiter(nullptr); }
    LockWaitBoxInstalled(const LockWaitBoxInstalled&) = delete;
    LockWaitBoxInstalled& operator=(const LockWaitBoxInstalled&) = delete;

private:
    LockWaitBox box_;
};

} // namespace common
