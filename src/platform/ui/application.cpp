#include "platform/ui/application.h"

#include "platform/dao/dao_error.h"
#include "platform/ui/activation_watch.h"
#include "platform/ui/delete_at_rest.h"
#include "platform/ui/events_let_run.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/key_preview.h"
#include "platform/ui/message_box.h"
#include "platform/ui/operator_input.h"
#include "platform/ui/screen.h"
#include "platform/ui/screen_opening.h"
#include "platform/ui/window_focus_moves.h"

#include <QPointer>
#include <QThread>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace ui {
namespace {

// A screen whose event is being handled, and the event-loop level its handler was called in.
struct AtWork {
    QPointer<Screen> screen;
    int loopLevel;
};

// Innermost last. A screen closed inside its own handler leaves a null entry behind.
std::vector<AtWork>& screensAtWork()
{
    static std::vector<AtWork> stack;
    return stack;
}

int loopLevel() { return QThread::currentThread()->loopLevel(); }

// True when a handler of the screen waits beneath a loop deeper than the one it was called in
// (its question, a window it opened and waits for). A key, click or close the desktop queued
// behind the question's answer reaches the screen before that loop has returned to the handler:
// it would start another of the screen's routines inside the first (its way out closing the
// meet under it). The screen takes none of it; the window standing over it takes its own.
bool handlerWaitsBeneath(const Screen* screen, QObject* receiver, const QEvent& event)
{
    if (!isOperatorInput(event) || windowOf(receiver) != screen)
        return false;
    const int level = loopLevel();
    const std::vector<AtWork>& stack = screensAtWork();
    return std::any_of(stack.begin(), stack.end(),
                       [&](const AtWork& entry) { return entry.screen == screen && entry.loopLevel < level; });
}

// The screen an object belongs to: itself, or the nearest screen among its parents (a
// control, a timer, a message box shown over the screen).
Screen* owningScreen(QObject* object)
{
    for (; object != nullptr; object = object->parent())
        if (auto* screen = qobject_cast<Screen*>(object))
            return screen;
    return nullptr;
}

// The screens whose activation change is held back, and how many holds are alive.
struct HeldActivations {
    int holds = 0;
    std::vector<QPointer<Screen>> screens;
};

HeldActivations& heldActivations()
{
    static HeldActivations held;
    return held;
}

// True when the event is a screen's own activation change, kept for when the holds end. A
// screen a routine holds apart keeps its activation through the routine's own hold instead
// (Screen::event), which tells it once the routine has ended, whatever stands over the routine.
bool heldBack(Screen* screen, QObject* receiver, const QEvent* event)
{
    HeldActivations& held = heldActivations();
    if (held.holds == 0 || receiver != screen || event->type() != QEvent::ActivationChange || heldApartNow(*screen))
        return false;
    if (std::find(held.screens.begin(), held.screens.end(), screen) == held.screens.end())
        held.screens.emplace_back(screen);
    return true;
}

// The screens whose activation change was held, each until it is next told that it has become
// the active window (the held change, or the window manager's own return of the activation,
// which may come later), or until the operator presses a key or a button.
std::vector<QPointer<Screen>>& focusKept()
{
    static std::vector<QPointer<Screen>> screens;
    return screens;
}

bool takeFocusKept(Screen* screen)
{
    std::vector<QPointer<Screen>>& kept = focusKept();
    const auto it = std::find(kept.begin(), kept.end(), screen);
    if (it == kept.end())
        return false;
    kept.erase(it);
    return true;
}

void forgetFocusKeptOnInput(const QEvent* event)
{
    if (!focusKept().empty() && event->spontaneous()
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress))
        focusKept().clear();
}

// The screen whose controls are told of no focus move while its activation is handled.
QPointer<Screen>& focusMovesUntold()
{
    static QPointer<Screen> screen;
    return screen;
}

bool untoldFocusMove(const QObject* receiver, const QEvent* event)
{
    const QPointer<Screen>& quiet = focusMovesUntold();
    if (quiet.isNull() || !receiver->isWidgetType())
        return false;
    const QEvent::Type type = event->type();
    return (type == QEvent::FocusIn || type == QEvent::FocusOut || type == QEvent::FocusAboutToChange)
           && static_cast<const QWidget*>(receiver)->window() == quiet.data();
}

} // namespace

ActivationsHeld::ActivationsHeld() { ++heldActivations().holds; }

ActivationsHeld::~ActivationsHeld()
{
    HeldActivations& held = heldActivations();
    if (--held.holds > 0)
        return;
    // Told from the event loop, once the work beneath has returned to it; each screen then
    // looks whether it is the active window itself.
    for (const QPointer<Screen>& screen : std::exchange(held.screens, {}))
        if (!screen.isNull()) {
            focusKept().push_back(screen);
            QCoreApplication::postEvent(screen.data(), new QEvent(QEvent::ActivationChange));
        }
}

// The key preview is the application's from its start, so that a key reaching a window no
// screen opened (Qt's own file and input dialogs) is judged by the same rules.
Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    installKeyPreview();
    keepActivationHistory();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // Held over the report below too: its box runs a loop while the event is still under way.
    const EventUnderWay underWay;
    try {
        return deliver(receiver, event);
    } catch (const dao::DaoError& error) {
        // Past every guarded handler (platform/ui/guarded_handler.h): an event handler of the
        // program let it out, across Qt's frames. Said all the same, so that the program does
        // not end with the screens' unsaved work; the tests hear of it as a fault.
        noteEngineErrorPastTheHandlers(dao::messageText(error));
        const QWidget* window = windowOf(receiver);
        msgBox(dao::messageText(error), MsgButtons::Ok, MsgIcon::Critical,
               window != nullptr ? window->windowTitle() : QApplication::applicationDisplayName());
        return true;
    }
}

bool Application::deliver(QObject* receiver, QEvent* event)
{
    if (inputToAWindowGone(receiver, *event)) {
        event->ignore();
        return true;
    }
    if (heldApart(receiver, event, screenAtWork()))
        return true;
    forgetFocusKeptOnInput(event);
    Screen* screen = owningScreen(receiver);
    if (screen != nullptr && handlerWaitsBeneath(screen, receiver, *event)) {
        event->ignore();
        return true;
    }
    // Work another window starts while a screen's opener lets events run is no part of that opening.
    std::optional<ScreenOpening::Aside> aside;
    if (ScreenOpening::startsWorkAside(screen, *event))
        aside.emplace();
    if (screen != nullptr && (heldBack(screen, receiver, event) || untoldFocusMove(receiver, event)))
        return true;
    if (isWindowFocusMove(receiver, event))
        return deliverToTheBoxAlone(receiver, event);
    if (keepsItsSelectionThroughActivation(receiver, event))
        return true;
    if (screen == nullptr)
        return QApplication::notify(receiver, event);
    std::vector<AtWork>& stack = screensAtWork();
    stack.push_back({screen, loopLevel()});
    struct Pop {
        std::vector<AtWork>& stack;
        ~Pop() { stack.pop_back(); }
    } pop{stack};
    if (receiver == screen && event->type() == QEvent::ActivationChange && screen->isActiveWindow()
        && takeFocusKept(screen))
        return activationKeepingFocus(*screen, event);
    return QApplication::notify(receiver, event);
}

bool Application::activationKeepingFocus(Screen& screen, QEvent* event)
{
    // The activation came with the box's to-and-fro, not with the operator: whatever the
    // screen does on its activation, the focus stays where the work beneath the box put it,
    // and no control is told of a move that did not happen (no check on leaving runs).
    const QPointer<QWidget> placed = screen.focusWidget();
    if (placed.isNull())
        return QApplication::notify(&screen, event);
    struct Untold {
        QPointer<Screen> previous;
        ~Untold() { focusMovesUntold() = previous; }
    } untold{std::exchange(focusMovesUntold(), &screen)};
    const bool handled = QApplication::notify(&screen, event);
    if (!placed.isNull() && screen.focusWidget() != placed && placed->isVisible() && placed->isEnabled())
        placed->setFocus(Qt::OtherFocusReason);
    return handled;
}

void forgetScreen(const Screen* screen)
{
    const auto forget = [screen](std::vector<QPointer<Screen>>& screens) {
        for (QPointer<Screen>& entry : screens)
            if (entry == screen)
                entry = nullptr;
    };
    for (AtWork& entry : screensAtWork())
        if (entry.screen == screen)
            entry.screen = nullptr;
    forget(heldActivations().screens);
    forget(focusKept());
    forgetHoldsOn(screen);
    if (focusMovesUntold() == screen)
        focusMovesUntold() = nullptr;
}

Screen* screenAtWork()
{
    const std::vector<AtWork>& stack = screensAtWork();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (!it->screen.isNull())
            return it->screen.data();
    return nullptr;
}

} // namespace ui
