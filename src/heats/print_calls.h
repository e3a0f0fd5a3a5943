#pragma once
// The report engine's start-list and entry-list printing as the seeding screen calls it.
// Each returns 0 when the list was printed.

#include <QString>

class QWidget;

namespace heats {

// All heats of the event, preliminary number 0.
short printStartListOf(QWidget* host, int eventNo);

// The entry list of one event (mode 1): swimmers, or teams for a relay.
short printEntryListOf(QWidget* host, int eventNo, int sex, const QString& stroke, const QString& distance,
                       const QString& round, int classNo);

} // namespace heats
