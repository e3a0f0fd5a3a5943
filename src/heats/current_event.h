#pragma once
// The seeding screen's view of one event: the current-event record it fills from the
// event's programme row, and the lines of its entry list.

#include "common/event_lines.h"
#include "heats/seeding_plan.h"

#include <QString>

#include <array>
#include <optional>

namespace dao {
class Database;
}

namespace heats {

// The event a preliminary or timed-final seeding takes from its programme row.
SeedEvent seedEventOf(const ProgramRow& row);

// An event's programme row as stored now, with its printed number.
struct StoredEvent {
    ProgramRow row;
    int printedNumber = 0;
};

// The event's line as the event lists show it, with its class name.
QString eventLine(const ProgramRow& row);

// None when the programme no longer holds the event (another terminal deleted it since a
// list of events was filled). Database errors reach the caller.
std::optional<StoredEvent> storedEvent(dao::Database& db, int eventNo);

// Elements 1, 2, 3, 4, 5, 7, 8, 9, 12 and 14 of the current-event record for the row
// (texts as swgene::gKyogiInfo holds them); the others are left as they were.
// Lanes per round and the touch-pad setting come from the meet-settings cache.
void fillKyogiInfo(std::array<QString, 21>& info, const ProgramRow& row, int printedNumber, int touchPad,
                   const std::array<int, 3>& lanesPerRound);

// One line of the entry list: sequence number (5), name (10 bytes), "(" number (5) ")",
// entry time (8 characters, blanks for no time).
QString entryListLine(int sequence, const QString& name, int number, const QVariant& entryTime);

} // namespace heats
