#include "platform/ui/held_hourglass.h"

#include <QWindow>

namespace ui {

void HeldHourglass::cover(const std::vector<QWidget*>& windows)
{
    for (QWidget* window : windows) {
        std::vector<QWidget*> controls{window};
        for (QWidget* child : window->findChildren<QWidget*>())
            controls.push_back(child);
        for (QWidget* control : controls) {
            const bool ownPointer = control->testAttribute(Qt::WA_SetCursor);
            kept_.push_back({control, ownPointer ? std::optional<QCursor>(control->cursor()) : std::nullopt});
            control->setCursor(Qt::WaitCursor);
        }
        // A disabled window shows the plain pointer whatever its controls' own: the window
        // system's window is given the hourglass itself (the pointer's events over it are held
        // back, so nothing takes it away until uncover sets the window's own again).
        if (QWindow* shown = window->windowHandle(); shown != nullptr && !window->isEnabled())
            shown->setCursor(Qt::WaitCursor);
    }
}

void HeldHourglass::uncover()
{
    for (const Kept& kept : std::exchange(kept_, {})) {
        if (kept.widget.isNull())
            continue;
        if (kept.own)
            kept.widget->setCursor(*kept.own);
        else
            kept.widget->unsetCursor();
    }
}

} // namespace ui
