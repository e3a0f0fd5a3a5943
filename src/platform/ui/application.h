#pragma once
// The programs' application object. Besides Qt's own work it keeps track of the screens whose
// events are being handled, innermost last: the work an event starts (a save begun by a key, a
// click, a timer of the screen) belongs to that screen, even when another window has become
// the active one meanwhile (a question box just closed hands the activation to whichever
// window the window manager picks).

#include <QApplication>

namespace ui {

class Screen;

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    bool deliver(QObject* receiver, QEvent* event);
    bool activationKeepingFocus(Screen& screen, QEvent* event);
};

// The screen whose event is being handled, innermost; nullptr when none is (or when the
// process's application is a plain QApplication).
Screen* screenAtWork();

// Called as a screen's destructor starts: from then on no list of the application's names it.
// The events its destruction sends (to its controls, its own hide) come back through the
// application while the object is no longer a screen, only the dialog beneath.
void forgetScreen(const Screen* screen);

// While one lives, a screen that becomes active or inactive is told so only once the last one
// has ended. A box that holds the whole program (the lock wait's) moves the activation as it
// opens and closes; what a screen does on its activation (it reads the meet name again) waits
// until the box has gone, instead of running beside the work the box stands for. It moves no
// focus: the focus each such screen has when it next becomes active (where the work beneath
// the box put it) stays there, unless the operator has pressed a key or a button first.
class ActivationsHeld {
public:
    ActivationsHeld();
    ~ActivationsHeld();
    ActivationsHeld(const ActivationsHeld&) = delete;
    ActivationsHeld& operator=(const ActivationsHeld&) = delete;
};

} // namespace ui
