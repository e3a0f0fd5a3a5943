#include "platform/ui/window_focus_moves.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QValidator>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace ui {
namespace {

bool windowsReason(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// The box each window's focus left as the window went to the back, at most one a window.
std::vector<QPointer<QWidget>>& leftWithTheirWindows()
{
    static std::vector<QPointer<QWidget>> boxes;
    return boxes;
}

// Forgets the box the window of this one had left (any real move in the window ends the wait
// for the focus to come back); true when that box was this one.
bool forgetWindowsBox(const QWidget& box)
{
    std::vector<QPointer<QWidget>>& left = leftWithTheirWindows();
    const bool wasLeft = std::find(left.begin(), left.end(), &box) != left.end();
    const QWidget* window = box.window();
    std::erase_if(left, [window](const QPointer<QWidget>& b) { return b.isNull() || b->window() == window; });
    return wasLeft;
}

// Takes nothing, so that a line edit the focus leaves with its window neither finishes its
// editing nor forgets that it was edited.
class NothingAcceptable : public QValidator {
public:
    State validate(QString&, int&) const override { return Invalid; }
};

} // namespace

bool isWindowFocusMove(QObject* receiver, const QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::FocusIn && type != QEvent::FocusOut) || !receiver->isWidgetType())
        return false;
    auto* box = static_cast<QWidget*>(receiver);
    const bool windows = windowsReason(static_cast<const QFocusEvent*>(event)->reason());
    const bool wasLeft = forgetWindowsBox(*box);
    if (type == QEvent::FocusIn)
        return windows && wasLeft;
    if (windows)
        leftWithTheirWindows().emplace_back(box);
    return windows;
}

bool keepsItsSelectionThroughActivation(QObject* receiver, const QEvent* event)
{
    if (event->type() != QEvent::WindowActivate)
        return false;
    auto* box = qobject_cast<QLineEdit*>(receiver);
    if (box == nullptr || box->window()->focusWidget() != box)
        return false;
    // The line edit answers its window's activation by dropping its selection a moment later
    // unless it has the focus by then, and the focus may come back after that. The box the
    // focus comes back to keeps its selection as the program or the operator left it; only
    // its look changes with the window's.
    box->update();
    return true;
}

bool deliverToTheBoxAlone(QObject* receiver, QEvent* event)
{
    const QSignalBlocker quiet(receiver);
    auto* line = qobject_cast<QLineEdit*>(receiver);
    if (line == nullptr || event->type() != QEvent::FocusOut)
        return receiver->event(event);
    // A line edit finishes its editing as the focus leaves it only when it was edited since it
    // last did, and forgets the edit as it finishes. Told of this leave while it accepts
    // nothing, it keeps the edit for the operator's next move out, which a check hooked to
    // editingFinished then answers as it answers a leave with no window switch between.
    const QPointer<const QValidator> own = line->validator();
    const NothingAcceptable nothing;
    line->setValidator(&nothing);
    const bool handled = line->event(event);
    line->setValidator(own);
    return handled;
}

} // namespace ui
