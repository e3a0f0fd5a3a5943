#pragma once
// The operator at a real X display: keys and clicks sent through xdotool to the windows the
// program shows, each step taken once the program shows what the operator waits for. The
// steps run from a timer, so they go on inside every modal run and wait loop of the program.

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

class QWidget;

namespace desktoptest {

class DesktopOperator {
public:
    // A step that waits longer than `patienceMs` for what it waits for ends the walk.
    explicit DesktopOperator(int patienceMs = 10000);

    // Adds a step: once `ready` holds, `act` runs (it sends keys or clicks, or notes what it sees).
    DesktopOperator& when(const char* what, std::function<bool()> ready, std::function<void()> act);
    // Starts the steps. `rescue` runs when a step waited in vain; it lets the program run to
    // its end (the lock released, the screens closed), so that the test can report.
    void start(std::function<void()> rescue);
    // The step that waited in vain, or empty.
    QString stuckAt() const { return stuckAt_; }
    bool done() const { return steps_.empty(); }

    // A left click in the middle of the control, where the window system shows it.
    static void click(const QWidget& control);
    static void type(const QString& text);
    // xdotool key names, pressed one after another: "Return", "F10", "space", "alt+F4".
    static void keys(const QStringList& names);
    // The mouse wheel turned one notch up on the window's title bar, which the window manager draws.
    static void wheelUpOnTitleBar(const QWidget& window);
    // Asks the window manager to send the window to another desktop (counted from 0), as a pager does.
    static void sendToDesktop(const QWidget& window, int desktop);
    // Moves the view to another desktop, as the desktop keys (Ctrl+Alt+Right) or a pager do.
    static void showDesktop(int desktop);

private:
    struct Step {
        QString what;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    void poll();

    int patienceMs_;
    QElapsedTimer waiting_; // since the last step was taken
    std::deque<Step> steps_;
    std::function<void()> rescue_;
    QString stuckAt_;
    QTimer timer_;
};

} // namespace desktoptest
