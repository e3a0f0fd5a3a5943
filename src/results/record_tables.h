#pragma once
// The record tables of the entry screen: the records of the event (row 0, for the goal) and
// of the event its intermediate split belongs to (row 1: 800 m freestyle for 1500 m
// freestyle, the lead-off leg's event for relays), general (slots 1-10) and of a class
// (slots 11-20), and the lines of the records list.
#include "results/lane_model.h"

#include <QStringList>

namespace dao {
class Database;
}

namespace results {

// Fills `table` from 新記録 for the event's sex, stroke and distance codes and the class (slots
// 11-20 blank for class 0), in one query. Each value is the stored time with a blank or marked
// eighth place read as 0, the form the record judge compares; a value without a time is 8
// blanks (no record). Row 1 is left as it was for an event without a split event.
void SUB_ShinkirokuLoad(dao::Database& db, short sex, short stroke, short distanceCode, short classNo,
                        RecordTimeTable& table);

// Loads the event's own records into model.mRecord and, when classes are in use, the
// records of every other class swimming in the heat into its class cache, each once.
void loadRecordTables(dao::Database& db, LaneModel& model);

// The records list: one line per slot (1-10, and 11-20 for a class of 1 or more) with its
// number, name, short mark and time.
QStringList recordListLines(const RecordTimeTable& table, short classNo);

} // namespace results
