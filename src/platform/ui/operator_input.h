#pragma once
// What the operator does to a window, as the application object tells it from the program's own
// events, and the one rule every window gets for it before any screen sees it.

class QEvent;
class QObject;
class QWidget;

namespace ui {

// Keys, the mouse, the wheel, a drop, and the close box (a close the program asks for itself is
// its own).
bool isOperatorInput(const QEvent& event);

// The window an object's events belong to: its own, or its nearest widget parent's (a
// shortcut); none for the window system's own windows, which hand the input on to a widget.
QWidget* windowOf(QObject* object);

// True when the window was shown and has been hidden since (closed, or unloaded and waiting
// for its deletion); a window never shown yet is not counted.
bool shownThenHidden(const QWidget& window);

// True when the event is the operator's input to a window that was shown and has gone since
// (closed, unloaded and waiting for its deletion): a click or a key queued while the program
// was busy, for a window another queued request closed meanwhile. The desktop hands nothing to
// a window it no longer shows; Qt would hand it to the hidden controls all the same.
bool inputToAWindowGone(QObject* receiver, const QEvent& event);

} // namespace ui
