#pragma once
// Before a screen writes a heat's rows: every lane stored differently from its baseline was
// changed by another terminal. A lane not changed here since its baseline takes what is
// stored; an entrant put in or taken out elsewhere is never undone (a result typed here for
// that lane stays with the lane only when the operator says so, and never on a lane emptied
// elsewhere; a result the new entrant brought is named); lanes changed on both sides are named
// in one overwrite question with what this screen changed in each, and No lets them take what
// is stored and ends the save.
#include "results/heat_load.h"

#include <QList>

namespace results {

struct SaveCheck {
    bool go = true;                       // false: nothing is to be written this time
    std::array<bool, kLanes + 1> taken{}; // lanes that took what is stored: not written
    bool heatGone = false;                // the heat was removed elsewhere: nothing can be written
    QList<int> takenLanes() const;
};

// No row of the heat among the session's rows as last read, and the programme no longer
// holding the heat: a re-seeding removed it, whether or not the heat held rows when it was
// loaded. A heat without rows that the programme keeps only has every lane empty (throws
// dao::DaoError).
bool heatRemoved(HeatSession& session);

// Reads the heat's rows again and settles lanes fromLane to toLane with the operator, adding
// the lanes that took what is stored to `check` (and setting its go); every lane of the range
// counts what is stored now as its baseline afterwards (throws dao::DaoError). A heat whose
// rows and programme heat were removed elsewhere is told and ends the save (heatGone).
void settleWithStoredLanes(HeatSession& session, int fromLane, int toLane, SaveCheck& check);

} // namespace results
