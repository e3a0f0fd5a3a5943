#include "platform/ui/events_let_run.h"

#include "platform/dao/lock_wait.h"
#include "platform/ui/application.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/held_hourglass.h"
#include "platform/ui/message_box.h"
#include "platform/ui/operator_input.h"
#include "platform/ui/screen.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>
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

// The pointer's own events, which a window system's window turns into the controls' enter and
// leave (and into the pointer shape of the control entered) before it hands them on.
bool pointerEvent(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

// The window a window system's window shows; none for any other object.
QWidget* shownIn(QObject* receiver)
{
    const auto* shown = qobject_cast<QWindow*>(receiver);
    if (shown == nullptr)
        return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == shown)
            return top;
    return nullptr;
}

bool routinesOwn(const QWidget& window);

// While the routine works: a window held apart, or one of its own that is disabled (the screen
// whose key ran it, disabled while its progress window stands). Neither takes a key or a click,
// and the hourglass over it says so.
bool takesNoInput(const QWidget& window) { return !routinesOwn(window) || !window.isEnabled(); }

// The pointer over such a window reaches none of its controls: the window takes no click, and
// the window system's window keeps the hourglass it was given (a disabled control entered would
// otherwise hand it the plain pointer).
bool pointerOverHeldWindow(QObject* receiver, const QEvent& event)
{
    if (!pointerEvent(event))
        return false;
    const QWidget* window = shownIn(receiver);
    return window != nullptr && takesNoInput(*window);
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

// From the first time a routine lets events run inside its transaction until the transaction
// has ended: the held windows show the hourglass, and the refreshes they missed wait.
struct HeldPeriod {
    bool on = false;
    HeldHourglass hourglass;
    std::vector<std::pair<QPointer<QWidget>, std::function<void()>>> missedRefreshes;
    bool frontAsked = false;
};

HeldPeriod& heldPeriod()
{
    static HeldPeriod period;
    return period;
}

bool holding() { return inputHold().depth > 0; }

std::vector<QWidget*> windowsOnView()
{
    std::vector<QWidget*> windows;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowType() != Qt::Popup && top->windowType() != Qt::ToolTip)
            windows.push_back(top);
    return windows;
}

void beginHeldPeriod()
{
    HeldPeriod& period = heldPeriod();
    if (period.on)
        return;
    period.on = true;
    std::vector<QWidget*> held;
    for (QWidget* window : windowsOnView())
        if (takesNoInput(*window))
            held.push_back(window);
    period.hourglass.cover(held);
}

void endHeldPeriod()
{
    HeldPeriod& period = heldPeriod();
    period.on = false;
    period.hourglass.uncover();
    // Run from the event loop, each through the same door: a routine holding its window apart
    // again by then keeps it waiting once more.
    for (auto& [window, refresh] : std::exchange(period.missedRefreshes, {}))
        if (!window.isNull())
            ui::singleShot(0, window.data(), [window = window.data(), refresh = std::move(refresh)]() mutable {
                refreshOnceFree(*window, std::move(refresh));
            });
}

// The routine's own windows on view, lowest first: its screen, then what its work brought on
// view in the order it came, its questions and the wait box last.
std::vector<QWidget*> routinesWindows()
{
    std::vector<QWidget*> own;
    Screen* routine = inputHold().routine;
    if (routine != nullptr && routine->isVisible())
        own.push_back(routine);
    for (const ShownBy& shown : shownWindows())
        if (!shown.window.isNull() && shown.window != routine && shown.window->isVisible() && routinesOwn(*shown.window))
            own.push_back(shown.window.data());
    return own;
}

// A routine's window minimised (its title bar's button, the window manager's own keys) comes
// back: while the routine works only its windows take input, and with them out of view the
// screen shows only held windows and the program looks hung.
void backInView(QWidget& window)
{
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
}

void keepRoutinesWindowInView(QObject* receiver, const QEvent& event)
{
    if (event.type() != QEvent::WindowStateChange || !receiver->isWidgetType())
        return;
    auto* window = static_cast<QWidget*>(receiver);
    if (!window->isWindow() || !window->isMinimized() || !routinesOwn(*window))
        return;
    // Once the window manager's change has been told in full.
    ui::singleShot(0, window, [window] {
        if (holding() && routinesOwn(*window))
            backInView(*window);
    });
}

// A held window came to the front (a click on it, the window manager's choice): the routine's
// windows go back in front of it, in view again when minimised, its progress and its stop button
// on view, and the keyboard back to the top one. Asked once per turn of the events, after the
// activation has been told.
void bringRoutineForward()
{
    HeldPeriod& period = heldPeriod();
    if (std::exchange(period.frontAsked, true))
        return;
    ui::singleShot(0, [] {
        heldPeriod().frontAsked = false;
        if (!holding())
            return;
        const std::vector<QWidget*> own = routinesWindows();
        for (QWidget* window : own) {
            backInView(*window);
            window->raise();
        }
        if (!own.empty())
            own.back()->activateWindow();
    });
}

} // namespace

EventsLetRun::EventsLetRun() : holdingInput_(dao::openTransactions() > 0)
{
    if (!holdingInput_)
        return;
    InputHold& hold = inputHold();
    if (hold.depth++ == 0) {
        hold.routine = screenAtWork();
        beginHeldPeriod();
    }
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
    if (!holding()) {
        if (heldPeriod().on && dao::openTransactions() == 0)
            endHeldPeriod();
        return false;
    }
    keepRoutinesWindowInView(receiver, *event);
    if (pointerOverHeldWindow(receiver, *event)) {
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::WindowActivate && receiver->isWidgetType()
        && static_cast<QWidget*>(receiver)->isWindow() && heldApartNow(*static_cast<QWidget*>(receiver)))
        bringRoutineForward();
    if (!isOperatorInput(*event))
        return false;
    const QWidget* window = windowOf(receiver);
    if (window == nullptr || routinesOwn(*window))
        return false;
    event->ignore();
    return true;
}

void forgetHoldsOn(const Screen* screen)
{
    if (inputHold().routine == screen)
        inputHold().routine = nullptr;
    for (ShownBy& shown : shownWindows())
        if (shown.work == screen)
            shown.work = nullptr;
}

bool heldApartNow(const QWidget& window) { return holding() && !routinesOwn(*window.window()); }

bool closeHeldOff(const QWidget& window)
{
    return holding() && (heldApartNow(window) || window.window() == inputHold().routine.data());
}

void refreshOnceFree(QWidget& window, std::function<void()> refresh)
{
    if (!heldApartNow(window)) {
        refresh();
        return;
    }
    auto& missed = heldPeriod().missedRefreshes;
    std::erase_if(missed, [&](const auto& m) { return m.first.isNull() || m.first == &window; });
    missed.emplace_back(&window, std::move(refresh));
}

namespace {

// The window being told again of the activation it had while held apart: no longer the active
// window by then, it is told all the same.
QPointer<QWidget>& activationToldAgain()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

bool cameToFront(const QWidget& window, const QEvent& event)
{
    if (event.type() != QEvent::ActivationChange)
        return false;
    if (activationToldAgain() == &window)
        return true;
    // A question standing takes the operator first: a switch away and back while it waits is
    // no coming to the front, or a window asking as it comes forward would ask over it.
    // A window closed meanwhile (the activation the desktop gave it still on its way) shows nothing.
    return window.isVisible() && window.isActiveWindow() && !heldApartNow(window) && !messageBoxUp();
}

bool activationKeptUntilFree(QWidget& window, const QEvent& event)
{
    if (event.type() != QEvent::ActivationChange || !window.isActiveWindow() || !heldApartNow(window))
        return false;
    refreshOnceFree(window, [&window] {
        QPointer<QWidget>& told = activationToldAgain();
        told = &window;
        QEvent again(QEvent::ActivationChange);
        QCoreApplication::sendEvent(&window, &again);
        told = nullptr;
    });
    return true;
}

} // namespace ui
