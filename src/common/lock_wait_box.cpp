#include "common/lock_wait_box.h"

#include "common/abort_box.h"
#include "common/quiet_refresh.h"
#include "platform/ui/box_owner.h"
#include "platform/ui/screen_opening.h"

#include <QThread>

namespace common {

namespace {

constexpr short kPictureWarning = 48;
constexpr short kMessageAndStatus = 3;

} // namespace

bool LockWaitBox::stillWaiting(const QString& lockText)
{
    if (!activationsHeld_)
        activationsHeld_.emplace();
    bool waiting = false;
    {
        // The box stands for the read, not for a screen being opened: it is no screen of the
        // opening under way, and showing it ends nothing.
        const ui::ScreenOpening::Aside aside;
        if (loadedAbortBox() == nullptr) {
            // The window whose work waits for the lock: the screen whose key, click or timer
            // started the work, else the window any box would stand over now.
            QWidget* owner = ui::boxOwner();
            SUB_AbortBoxOpenEx(owner, owner != nullptr ? owner->windowTitle() : QString(), kPictureWarning);
            opened_ = true;
        }
        waiting = FNC_AbortBoxUpdate(kMessageAndStatus, QStringLiteral("ロック獲得待ちが発生しました。再試行中です・・・"),
                                     lockText)
                  == 0;
        if (waiting) {
            // The engine's own wait before each try is the pause; a short one more lets Cancel be seen.
            QThread::msleep(50);
            waiting = FNC_AbortBoxUpdate(0, {}, {}) == 0;
        }
    }
    // Given up: only the work whose own read waited is called off, the opening under way when
    // that work is a screen's opening (what other windows start runs aside from any opening).
    if (!waiting)
        ui::ScreenOpening::callOffCurrent();
    return waiting;
}

bool LockWaitBox::givesUpAtOnce() const
{
    return refreshingQuietly() || ui::ScreenOpening::currentCalledOff();
}

void LockWaitBox::finished()
{
    if (opened_)
        SUB_AbortBoxClose();
    opened_ = false;
    activationsHeld_.reset();
}

} // namespace common
