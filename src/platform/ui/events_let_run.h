#pragma once
// Where the user-interface layer lets the program's events run inside the work beneath it:
// processPendingEvents, the message box, a modal screen. While a routine holds a transaction
// open there, nothing those events start may reach it or run beside it.
//
// Two guards, taken together. The operator's: only the routine's own windows take input — the
// screen whose key, click or timer runs the routine, the windows that screen's work brought on
// view (a progress and log window with its stop button, the wait box), and any modal window or
// popup on top (the routine's questions). Every other window repaints but takes no key, click,
// wheel turn or close box until the events stop; what was typed there and where its focus
// stands are as they were. The data's: whatever still gets through (a timer, a screen read
// again as it comes to the front) is refused on every connection inside the transaction
// (dao::EventsApart).
//
// A routine that lets events run inside its transaction goes through one of those places, so it
// has both guards without asking for them.

#include "platform/dao/events_apart.h"

#include <functional>

class QEvent;
class QObject;
class QWidget;

namespace ui {

class Screen;

class EventsLetRun {
public:
    EventsLetRun();
    ~EventsLetRun();
    EventsLetRun(const EventsLetRun&) = delete;
    EventsLetRun& operator=(const EventsLetRun&) = delete;

private:
    dao::EventsApart apart_;
    bool holdingInput_;
};

// For the application object, at every event before it is delivered, with the screen whose
// event is being handled: remembers which screen's work brings each window on view, and true
// when the event is the operator's input to a window held apart (dropped; a close box refused).
// A held window the window manager brings to the front puts the routine's own windows back in
// front of it, and a routine's window minimised comes back at once; once the routine's
// transaction has ended, the held windows lose their hourglass and the refreshes they missed run.
bool heldApart(QObject* receiver, QEvent* event, Screen* atWork);

// As a screen's destruction starts: the hold no longer names it as the routine's screen, nor as
// the work that brought a window on view (the object is about to be a screen no more).
void forgetHoldsOn(const Screen* screen);

// True while a routine lets events run inside its transaction and `window` is none of its own.
bool heldApartNow(const QWidget& window);

// True while the operator's close may not run the window's way out: the window is held apart,
// or it is the screen whose routine holds the others apart, which must not leave in the middle
// of its own work. The windows that work brought on view still take it (a progress window's
// close is its stop button).
bool closeHeldOff(const QWidget& window);

// What a window reads again as it comes to the front, refused inside the transaction of a
// routine that holds it apart, runs once that routine has ended (once per window, however often
// it came forward meanwhile); at once when no routine holds it apart.
void refreshOnceFree(QWidget& window, std::function<void()> refresh);

// True when `event` tells `window` that it has come to the front and what it shows may be read
// again now: never while a routine holds it apart (its reads would be refused inside the
// routine's transaction); the activation is told again once the routine has ended.
bool cameToFront(const QWidget& window, const QEvent& event);

// For the screen base, at each of its events: true when the event is the activation of a window
// held apart, kept back and told again (through the window's filters too) once the routine has
// ended, so that no screen reads inside it nor misses the read.
bool activationKeptUntilFree(QWidget& window, const QEvent& event);

} // namespace ui
