#pragma once
// The event list of the automatic calculation: which events the point options make eligible,
// the grid row of each, and the line of a calculated event handed to the check list.

#include <QString>

#include <functional>
#include <vector>

namespace points {

// One listed event as the grid shows it.
struct EventRow {
    int event = 0;
    QString mark;        // "●" calculated under the settings code, "○" not; empty without a system
    QString system;      // "NN  name" (12 bytes); empty without a point system
    int systemNumber = 0;
    QString sex;         // 4 bytes
    QString distance;    // as stored
    QString stroke;      // as stored
    QString round;       // as stored
    QString classText;   // "NN  class name" with class division, else empty
    short classNo = 0;
};

// The WHERE clause of the target-events option (1 all, 2 finals, 3 finals and timed finals).
QString targetEventsFilter(short targetEvents);

// The eligible events in event order, under gSysd 1, 42, 43 and 45; relays are left out under
// the search-code unit. `systemLabel` gives the 12-byte label of a point-system number.
// Throws the engine's error (the caller reports it).
std::vector<EventRow> listEvents(const std::function<QString(int)>& systemLabel);

// The check-list line of a calculated event: number, sex, distance, stroke, round, class name,
// 50 blanks, then the stroke code, sex code and class (2) for the check list to read back.
QString checkListLine(const EventRow& row, bool classDivision);

} // namespace points
