#pragma once
// The conversion of a staged transfer set into the meet, in eleven steps: settings, record
// names, classes, lane boxes, programme, affiliations, teams, record tables, swimmers with
// their entries, pool conditions and results. Each step only adds or edits rows of the
// tables the emptying left with their initial rows; the caller holds the transaction.

#include "transfer/class_events.h"
#include "transfer/diskette_labels.h"
#include "transfer/meet_records.h"
#include "transfer/record_tables.h"
#include "transfer/staged_set.h"
#include "transfer/swimmer_records.h"
#include "transfer/team_records.h"

#include "common/record_marks.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <functional>
#include <map>
#include <vector>

namespace dao {
class Database;
}

namespace transfer {

// The staged set's records read back, before the steps write any of them.
struct RestoredSet {
    RestoredLabel label;
    MeetSettings settings;
    std::vector<RestoredClass> classes;
    std::vector<ProgrammeEvent> events;
    std::map<int, Affiliation> affiliations;
    std::vector<RelayTeam> teams;
    std::vector<TableRecord> recordTables; // every record table's rows, table by table
    std::vector<Swimmer> swimmers;         // the staged swimmers that are not blank
    std::vector<PoolReading> pool;
};

// current: the settings the meet holds, for what the meet record leaves out.
RestoredSet readBackSet(const StagedSet& set, bool ver20, const MeetSettings& current, const QDate& today);

// What the steps hand on to the later ones.
struct RestoreContext {
    StagedSet set;
    bool ver20 = false;
    RestoredSet read;
    int resultsLeftOut = 0; // seats whose event the programme could not take back
};

struct RestoreStep {
    short dataNumber;  // gTaishoNo while the step writes: the data its errors name
    QString status;    // status line 2 while it runs
    std::function<void(dao::Database&, RestoreContext&)> run;
};

// The eleven steps in their order, after the set is read back into context.read. Steps 1 and
// 4 set the settings cache (gSysd) as they go.
const std::vector<RestoreStep>& restoreSteps();

// The settings a restore starts from: the meet's pool and touch pads, as the cache holds them.
MeetSettings settingsBeforeRestore();

// What a result seat is judged by: its event, as the restored programme holds it, and the
// school level of each competitor.
struct EventFacts {
    int sex = 0;
    int stroke = 0;
    int distance = 0;
    int distanceCode = 0;
    int roundCode = 0;
    int classNumber = 0;
};
std::map<int, EventFacts> readEventFacts(dao::Database& meet);
struct SchoolKeys {
    std::map<int, QString> swimmers;
    std::map<int, QString> teams;
};
SchoolKeys readSchoolKeys(dao::Database& meet);

// The values of a seat's row of 記録マスター, in the order of the restore's statement: the goal
// and intermediate time taken from the seat's split cells (lap metres a cell) and judged against
// records, the event's records.
QVariantList restoredSeat(const StagedResult& staged, const EventFacts& event, const SchoolKeys& schools,
                          const RecordTimeTable& records, int lap);
int lapLength(int touchPads);

// Step 11: the results, each seat's goal, intermediate time and record marks worked out
// again against the restored records.
void restoreResults(dao::Database& meet, RestoreContext& context);

} // namespace transfer
