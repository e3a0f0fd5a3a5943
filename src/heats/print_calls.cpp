#include "heats/print_calls.h"

namespace heats {

// The report engine's start lists and entry lists are not part of this build yet: every
// print is refused, so the screen shows its "cannot print" message.
short printStartListOf(QWidget*, int) { return 1; }

short printEntryListOf(QWidget*, int, int, const QString&, const QString&, const QString&, int) { return 1; }

} // namespace heats
