#pragma once
// A refresh of what a screen shows already (its meet name when it is shown or comes to the
// front) reads quietly: it never waits for a lock another process holds and shows no message
// when a read fails; the screen then keeps what it shows. Such refreshes run whenever a window
// comes back, also right after a wait box closed or while one stands for other work: waiting
// or reporting there would open box after box over the work the operator already answered.

#include <QString>

#include <functional>

class QLabel;

namespace common {

// Runs `reads` quietly; true when none of them failed. Never throws: whatever `reads` throws
// counts as a failure.
bool refreshQuietly(const std::function<void()>& reads) noexcept;

// True while a quiet refresh runs: a lock met is given up at once, a failure is not reported.
bool refreshingQuietly();

// Called by the procedures' error handler in place of their report during a quiet refresh.
void noteQuietFailure();

// Shows the open meet's name in `label`, followed by `after`; what the label shows is kept when
// the name cannot be read.
void refreshMeetName(QLabel& label, const QString& after = {});

} // namespace common
