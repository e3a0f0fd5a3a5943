#include "platform/ui/application.h"

#include "platform/ui/screen.h"

#include <QPointer>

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

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    Screen* screen = owningScreen(receiver);
    if (screen == nullptr)
        return QApplication::notify(receiver, event);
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
