#pragma once
// The focus a window's coming to or leaving the front moves is no move of the operator's.
// When a window goes to the back (another window activated, a message box or a drop-down
// opening over it) its focused box is told that the focus leaves it, and when the window
// comes back the same box is told that the focus arrives. The boxes that check what was
// typed as the focus leaves them, look a number up or ask to save, and the boxes that select
// their text as the focus arrives, answer the operator's moves only: Tab, Enter, a click, the
// screen's own keys, the program's own setFocus.
//
// The application hands every focus event through here before it is delivered: such a move
// reaches the box alone (its own caret and selection handling runs), never an event filter
// watching the box, and the box's signals stay quiet meanwhile (editingFinished, a box's own
// "left"). A box that gets the focus as its window comes to the front without having lost it
// as the window went (the window's first showing, or a setFocus while it was at the back) is
// told as of any other move.

class QEvent;
class QObject;

namespace ui {

// True when the event is the focus leaving a box as its window goes to the back or a popup
// opens over it, or the focus coming back to that same box as the window or popup returns.
// Follows each window's box across its calls, so each focus event must come here once.
bool isWindowFocusMove(QObject* receiver, const QEvent* event);

// True when the event is its window's activation reaching the box the window's focus is on (or
// comes back to): the box is not told, so that its selection stays as it was left.
bool keepsItsSelectionThroughActivation(QObject* receiver, const QEvent* event);

// Delivers such a move to the box alone: no event filter sees it, no signal of the box's is sent.
// What was typed in the box stays unfinished: its editingFinished comes with the operator's next
// move out of it, as it would have with no window switch between.
bool deliverToTheBoxAlone(QObject* receiver, QEvent* event);

} // namespace ui
