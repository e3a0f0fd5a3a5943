#pragma once
// What a copy reads of the open meet: the settings and lane boxes, record names, pool
// conditions, classes, programme, swimmers with their entries, relay teams, affiliations,
// record tables and the seats of each event's heats, in the shapes the file codecs take.

#include "transfer/class_events.h"
#include "transfer/diskette_labels.h"
#include "transfer/meet_records.h"
#include "transfer/record_tables.h"
#include "transfer/swimmer_records.h"
#include "transfer/team_records.h"

#include <QString>

#include <array>
#include <map>
#include <vector>

namespace dao {
class Database;
}

namespace transfer {

struct MeetSource {
    MeetSettings settings;
    Taikai1Label label; // the meet items; the counts are the writer's
    std::vector<PoolReading> pool;
    std::map<int, QString> classNames;
    std::vector<ProgrammeEvent> events; // ascending event number
    std::vector<Swimmer> swimmers;      // ascending swimmer number
    std::vector<RelayTeam> teams;       // ascending team number
    std::map<int, Affiliation> affiliations;
    std::vector<TableRecord> tableRecords; // in `記録名称番号` order
};

MeetSource readMeetSource(dao::Database& meet);

// A row of `記録マスター` with the fields a result record carries.
struct ResultRow {
    int status = 0;
    int competitor = 0; // swimmer, or relay team
    std::array<int, 4> legs{};
    int disqualifiedLeg = 0;
    std::array<QString, 3> laps;
    QString entryTime;
    QString prelimTime;
};

// The seats of every event with results, by event and then (heat, lane).
using EventSeats = std::map<std::pair<int, int>, ResultRow>;
std::map<int, EventSeats> readResultRows(dao::Database& meet);

} // namespace transfer
