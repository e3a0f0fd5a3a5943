#include "platform/ui/events_let_run.h"

#include "platform/dao/lock_wait.h"
#include "platform/ui/application.h"
#include "platform/ui/screen.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace ui {

namespace {

// The routine's hold on the other windows: how many places let events run inside its
// transaction, nested, and the screen whose work runs it (taken at the outermost).
struct InputHold {
    int depth = 0;
    QPointer<Screen> routine;
};

InputHold& inputHold()
{
    static InputHold hold;
    return hold;
}

// Each window on view with the screen whose work last brought it on view (none when no
// screen's event was being handled).
struct ShownBy {
    QPointer<QWidget> window;
    QPointer<Screen> work;
};

std::vector<ShownBy>& shownWindows()
{
    static std::vector<ShownBy> shown;
    return shown;
}

void rememberShown(QWidget& window, Screen* atWork)
{
    std::vector<ShownBy>& shown = shownWindows();
    std::erase_if(shown, [&](const ShownBy& s) { return s.window.isNull() || s.window == &window; });
    shown.push_back({&window, atWork});
}

// What the operator does to a window: keys, the mouse, the wheel, a drop, and the close box (a
// close the program asks for itself is its own).
bool operatorInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    case QEvent::Close:
        return event.spontaneous();
    default:
        return false;
    }
}

// The window an object's events belong to: its own, or its nearest widget parent's (a
// shortcut); none for the window system's own windows, which hand the input on to a widget.
QWidget* windowOf(QObject* object)
{
    for (; object != nullptr; object = object->parent())
        if (object->isWidgetType())
            return static_cast<QWidget*>(object)->window();
    return nullptr;
}

bool routinesOwn(const QWidget& window)
{
    // Its questions, the wait box and drop-downs stand over every other window.
    if (window.isModal() || window.windowType() == Qt::Popup)
        return true;
    // The routine's screen, and what the work of that screen brought on view (or, for a
    // routine no screen's event runs, what no screen's event brought on view).
    const Screen* routine = inputHold().routine;
    if (routine != nullptr && &window == routine)
        return true;
    for (const ShownBy& shown : shownWindows())
        if (shown.window == &window)
            return shown.work.data() == routine;
    return false;
}

} // namespace

EventsLetRun::EventsLetRun() : holdingInput_(dao::openTransactions() > 0)
{
    if (!holdingInput_)
        return;
    InputHold& hold = inputHold();
    if (hold.depth++ == 0)
        hold.routine = screenAtWork();
}

EventsLetRun::~EventsLetRun()
{
    if (!holdingInput_)
        return;
    InputHold& hold = inputHold();
    if (--hold.depth == 0)
        hold.routine = nullptr;
}

bool heldApart(QObject* receiver, QEvent* event, Screen* atWork)
{
    if (event->type() == QEvent::Show && !event->spontaneous() && receiver->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(receiver);
        if (widget->isWindow())
            rememberShown(*widget, atWork);
        return false;
    }
    if (inputHold().depth == 0 || !operatorInput(*event))
        return false;
    const QWidget* window = windowOf(receiver);
    if (window == nullptr || routinesOwn(*window))
        return false;
    event->ignore();
    return true;
}

} // namespace ui
