#pragma once
// Reading and writing the programme of events: the list rows, saving and deleting one
// event, placing a new event before a list line, and closing the gaps of the numbering.
// Database errors are thrown (dao::DaoError) for the screen to answer.

#include "setup/numbering.h"
#include "setup/programme_rules.h"

#include <optional>
#include <vector>

namespace common {
class UnreadOverwrite;
} // namespace common

namespace dao {
class Database;
class Workspace;
} // namespace dao

namespace setup {

std::vector<StoredEvent> readProgramme(dao::Database& db);
std::optional<StoredEvent> readEvent(dao::Database& db, int number);

// The lowest-numbered other event equal in sex, stroke, distance, round and class.
std::optional<int> findEqualEvent(dao::Database& db, const ProgrammeRow& row);

// Adds the event, or overwrites the stored one of that number, in one transaction.
// A stored row passes the screen's guard first: one the screen could not read is asked
// about (3197).
void saveEvent(dao::Workspace& ws, dao::Database& db, const ProgrammeRow& row, common::UnreadOverwrite& guard);

// Deletes the event; its heat rows stay. True when a row was deleted.
bool deleteEvent(dao::Workspace& ws, dao::Database& db, int number);

// Moves events placement.number .. placement.bound-1 up by one (highest first) and adds
// the row, all in one transaction. A refused placement changes nothing.
void placeEvent(dao::Workspace& ws, dao::Database& db, const Placement& placement, ProgrammeRow row);

// Numbers the events 1, 2, 3, ... in their order; heat rows follow their events, heat
// rows of numbers in a gap are deleted. The heat table is probed first (deny-write) so
// that nothing starts while another terminal uses it; both tables change in one
// transaction, so a failure leaves them as they were.
void compactEventNumbers(dao::Workspace& ws, dao::Database& db);

// Whether any heat row exists (insertion and copying are then not offered).
bool heatRowsExist(dao::Database& db);

} // namespace setup
