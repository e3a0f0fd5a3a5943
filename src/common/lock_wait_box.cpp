#include "common/lock_wait_box.h"

#include "common/abort_box.h"

#include <QApplication>
#include <QThread>

namespace common {

namespace {

constexpr short kPictureWarning = 48;
constexpr short kMessageAndStatus = 3;

} // namespace

bool LockWaitBox::stillWaiting(const QString& lockText)
{
    if (loadedAbortBox() == nullptr) {
        QWidget* owner = QApplication::activeWindow();
        SUB_AbortBoxOpenEx(owner, owner != nullptr ? owner->windowTitle() : QString(), kPictureWarning);
        opened_ = true;
    }
    if (FNC_AbortBoxUpdate(kMessageAndStatus, QStringLiteral("ロック獲得待ちが発生しました。再試行中です・・・"),
                           lockText) != 0)
        return false;
    // The engine's own wait before each try is the pause; a short one more lets Cancel be seen.
    QThread::msleep(50);
    return FNC_AbortBoxUpdate(0, {}, {}) == 0;
}

void LockWaitBox::finished()
{
    if (opened_)
        SUB_AbortBoxClose();
    opened_ = false;
}

} // namespace common
