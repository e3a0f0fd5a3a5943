#include "common/lock_wait_box.h"

#include "common/abort_box.h"
#include "common/quiet_refresh.h"
#include "platform/ui/application.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/screen_opening.h"

#include <QApplication>
#include <QThread>

#include <ranges>
#include <vector>

namespace common {

namespace {

constexpr short kPictureWarning = 48;
constexpr short kMessageAndStatus = 3;

// The window whose work waits for the lock: the screen whose key, click or timer started the
// work; where that is not known, the modal screen on top, else the active window. Right after
// a message box closes no window is active yet; the last screen still on view is then the one
// that asked.
QWidget* waitingWindow()
{
    if (ui::Screen* atWork = ui::screenAtWork(); atWork != nullptr && atWork->isVisible() && atWork != loadedAbortBox())
        return atWork;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    const std::vector<ui::Screen*> loaded = ui::forms::loaded();
    for (ui::Screen* screen : std::views::reverse(loaded))
        if (screen->isVisible() && screen != loadedAbortBox())
            return screen;
    return nullptr;
}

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
            QWidget* owner = waitingWindow();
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
