#pragma once
// The wait of an opener that shows a window without blocking and then lets events run until
// that window is done (the partner import's window, its menu disabled meanwhile). Every window
// of the program works beside it as in the loop beneath: the screens on view stand in it, so
// their close boxes run their ways out there as their keys do. A loop of any other kind run
// above a screen (a dialog's, a question's) is no place for that screen's way out: what opened
// the dialog still runs beneath it.

class QEventLoop;

namespace ui {

// Runs `wait` until it is told to quit, as an opener's wait beside the windows on view.
void runOpenerWait(QEventLoop& wait);

// The event-loop level a screen shown in loop `shownIn` stands in now: that one, or the
// deepest opener's wait running on top of it with nothing but openers' waits between.
int loopStoodIn(int shownIn);

} // namespace ui
