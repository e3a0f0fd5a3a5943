#pragma once
// The seeding screen's view of one event: the current-event record it fills from the
// event's programme row, and the lines of its entry list.

#include "common/event_lines.h"
#include "heats/seeding_plan.h"

#include <QString>

#include <array>

namespace heats {

// Elements 1, 2, 3, 4, 5, 7, 8, 9, 12 and 14 of the current-event record for the row
// (texts as swgene::gKyogiInfo holds them); the others are left as they were.
// Lanes per round and the touch-pad setting come from the meet-settings cache.
void fillKyogiInfo(std::array<QString, 21>& info, const ProgramRow& row, int printedNumber, int touchPad,
                   const std::array<int, 3>& lanesPerRound);

// One line of the entry list: sequence number (5), name (10 bytes), "(" number (5) ")",
// entry time (8 characters, blanks for no time).
QString entryListLine(int sequence, const QString& name, int number, const QVariant& entryTime);

} // namespace heats
