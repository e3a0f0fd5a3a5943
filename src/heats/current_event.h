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

// Why the seeding screen does not seed the event, in the screen's own words: a mixed-sex
// event, a freestyle 300 m event, or one that is neither a preliminary nor a timed final
// (the list holds only those, so another terminal changed its round). None when it may.
std::optional<QString> seedRefusal(const SeedEvent& event);

// "競技No.1は他の端末で変更されました。" and the event's line, each followed by a line break:
// the start of every message about an event another terminal changed.
QString changedElsewhere(int eventNo, const QString& line);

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
