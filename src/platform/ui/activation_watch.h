#pragma once
// Tells the operator's activation of a window from the window manager's to-and-fro: when a
// message box over the window closes, the window manager may take the activation away and
// give it back several times, in any order. An activation counts as the operator's the first
// time, and afterwards only when another window of the program (a message box or a popup
// excepted) has been the focused window since.

#include <QObject>

#include <functional>

class QWidget;
class QWindow;

namespace ui {

class ActivationWatch : public QObject {
public:
    explicit ActivationWatch(QWidget& window);

    // To be called each time the window becomes active: true when the activation is new.
    bool takeActivation();

private:
    void focusWindowChanged(QWindow* now);

    QWidget& window_;
    bool otherWindowSince_ = true;
};

// Runs `run` each time `window` is shown and each time it becomes the active window, for as
// long as the window lives: what a screen shows of the meet is read again as it comes to the
// front. Message boxes closing over the window bring it back too; `run` reads quietly.
void runOnEveryActivation(QWidget& window, std::function<void()> run);

// Keeps, for the whole program, the order in which its windows were last active (installed once,
// by the application). Right after a box closes no window is active until the window manager
// hands the activation on; what is shown then goes over the window that was active last.
void keepActivationHistory();
// The window of the program active most recently that is still on view and fits (every window
// fits when no test is given); nullptr when none does.
QWidget* lastActiveWindow(const std::function<bool(const QWidget&)>& fits = {});

} // namespace ui
