#include "shell/abort_wait_box.h"

#include "common/abort_box.h"

namespace shell {

void AbortWaitBox::open(const QString& caption, short pictureKind)
{
    SUB_AbortBoxOpenEx(owner_.data(), caption, pictureKind);
}

bool AbortWaitBox::update(short flags, const QString& message, const QString& status)
{
    return FNC_AbortBoxUpdate(flags, message, status) != 0;
}

void AbortWaitBox::close() { SUB_AbortBoxClose(); }

quintptr AbortWaitBox::ownerHandle() const
{
    // The handle of a window that exists on screen; none is created for the caption's sake.
    return owner_.isNull() ? 0 : static_cast<quintptr>(owner_->window()->effectiveWinId());
}

} // namespace shell
