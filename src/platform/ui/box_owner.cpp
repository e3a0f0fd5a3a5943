/*
 * Picks a visible window for a dialog to stand over, unless the caller names one, and makes it the
 * dialog's parent.
 */
#include "platform/ui/box_owner.h"

#include "platform/ui/activation_watch.h"
#include "platform/ui/application.h"
#include "platform/ui/no_minimise.h"
#include "platform/ui/screen.h"

#include <QApplication>
#include <QDialog>

namespace ui {

QWidget* boxOwner()
{
    if (Screen* atWork = screenAtWork(); atWork != nullptr && atWork->isVisible())
        return atWork;
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible())
        return modal;
    if (QWidget* active = QApplication::activeWindow(); active != nullptr && active->isVisible())
        return active;
    // Needs no visibility check here: lastActiveWindow skips hidden windows itself.
    return lastActiveWindow();
}

void standOverTheProgram(QDialog& dialog, CloseBox closeBox, QWidget* over)
{
    QWidget* owner = over != nullptr ? over : boxOwner();
    // Told nothing, the window manager takes every function as offered.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox == CloseBox::Shown)
        flags |= Qt::WindowCloseButtonHint;
    // A widget cannot be its own parent, so a dialog found as its own owner gets none. setParent
    // also hides the widget, hence the call before it is shown.
    dialog.setParent(owner != &dialog ? owner : nullptr, flags);
    keepFromMinimise(dialog);
}

} // namespace ui
