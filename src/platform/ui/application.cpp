#include "platform/ui/application.h"

#include "platform/ui/screen.h"

#include <QPointer>

#include <algorithm>
#include <utility>
#include <vector>

namespace ui {
namespace {

// Innermost last. A screen closed inside its own handler leaves a null entry behind.
std::vector<QPointer<Screen>>& screensAtWork()
{
    static std::vector<QPointer<Screen>> stack;
    return stack;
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

// True when the event is a screen's own activation change, kept for when the holds end.
bool heldBack(Screen* screen, QObject* receiver, const QEvent* event)
{
    HeldActivations& held = heldActivations();
    if (held.holds == 0 || receiver != screen || event->type() != QEvent::ActivationChange)
        return false;
    if (std::find(held.screens.begin(), held.screens.end(), screen) == held.screens.end())
        held.screens.emplace_back(screen);
    return true;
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
        if (!screen.isNull())
            QCoreApplication::postEvent(screen.data(), new QEvent(QEvent::ActivationChange));
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    Screen* screen = owningScreen(receiver);
    if (screen == nullptr)
        return QApplication::notify(receiver, event);
    if (heldBack(screen, receiver, event))
        return true;
    std::vector<QPointer<Screen>>& stack = screensAtWork();
    stack.emplace_back(screen);
    struct Pop {
        std::vector<QPointer<Screen>>& stack;
        ~Pop() { stack.pop_back(); }
    } pop{stack};
    return QApplication::notify(receiver, event);
}

Screen* screenAtWork()
{
    const std::vector<QPointer<Screen>>& stack = screensAtWork();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (!it->isNull())
            return it->data();
    return nullptr;
}

} // namespace ui
