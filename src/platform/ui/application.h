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
};

// The screen whose event is being handled, innermost; nullptr when none is (or when the
// process's application is a plain QApplication).
Screen* screenAtWork();

} // namespace ui
