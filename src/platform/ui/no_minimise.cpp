/*
 * Puts a minimised window straight back on view. The filter hands a window's events to the same
 * check that a window class can call from its own change handler, and lets each event go on to the
 * window.
 */
#include "platform/ui/no_minimise.h"

#include <QEvent>
#include <QWidget>

namespace ui {
namespace {

class ComesBackWhenMinimised : public QObject {
public:
    explicit ComesBackWhenMinimised(QWidget& window) : QObject(&window), window_(window)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_)
            comeBackIfMinimised(window_, *event);
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

void comeBackIfMinimised(QWidget& window, const QEvent& event)
{
    // The parent may be a control inside a window, so window() climbs to the top-level one.
    const QWidget* over = window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
    if (event.type() == QEvent::WindowStateChange && window.isVisible() && window.isMinimized()
        && (over == nullptr || !over->isMinimized()))
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
}

// The window owns the filter as its child, so the two are deleted together.
void keepFromMinimise(QWidget& window) { new ComesBackWhenMinimised(window); }

} // namespace ui
