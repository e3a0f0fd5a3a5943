#pragma once
// The conversion of a staged transfer set into the meet, in eleven steps: settings, record
// names, classes, lane boxes, programme, affiliations, teams, record tables, swimmers with
// their entries, pool conditions and results. Each step only adds or edits rows of the
// tables the emptying left with their initial rows; the caller holds the transaction.

#include "transfer/diskette_labels.h"
#include "transfer/meet_records.h"
#include "transfer/staged_set.h"

#include <QString>

#include <functional>
#include <vector>

namespace dao {
class Database;
}

namespace transfer {

// What the steps hand on to the later ones.
struct RestoreContext {
    StagedSet set;
    bool ver20 = false;
    RestoredLabel label;
    MeetSettings settings;
    QString year4; // the first meet day's year, for the programme's dates
    int resultsLeftOut = 0; // seats whose event the programme could not take back
};

struct RestoreStep {
    short dataNumber;  // gTaishoNo while the step writes: the data its errors name
    QString status;    // status line 2 while it runs
    std::function<void(dao::Database&, RestoreContext&)> run;
};

// The eleven steps in their order. Steps 1 and 4 set the settings cache (gSysd) as they go.
const std::vector<RestoreStep>& restoreSteps();

// Step 11: the results, each seat's goal, intermediate time and record marks worked out
// again against the restored records.
void restoreResults(dao::Database& meet, RestoreContext& context);

} // namespace transfer
