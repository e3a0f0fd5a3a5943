#pragma once
// Loading one heat into the lane model: the heat's rows of 記録マスター (kept open as an
// optimistic dynaset for the save) and, in one query each, the swimmers, relay teams and
// organisations they name.
#include "results/entrant_lookup.h"
#include "results/lane_baseline.h"
#include "results/lane_model.h"

#include "platform/dao/recordset.h"

#include <QList>

#include <memory>
#include <optional>

namespace dao {
class Database;
}

namespace results {

struct HeatSession {
    std::shared_ptr<dao::Database> db;
    // The heat's rows, ordered by lane: read again before every use, since a save writes the
    // rows it read inside its transaction by their row ids.
    dao::Recordset mRsKiroku;
    LaneModel model;
    EntrantScreen screen = EntrantScreen::Entry; // whose entrant texts the lanes hold
    // Per lane, what this screen last read or wrote: taken at load, after every lane written
    // and whenever a save compares the lanes with what is stored.
    HeatBaseline baseline;
};

// Opens the heat's rows on db and fills session.model for ev, with its record tables
// (throws dao::DaoError). swgene::gTaishoNo names the table being read: 1 the heat,
// 2 records, 3 swimmers, 4 teams, 6 member bodies, 7 registered organisations. The entrant
// texts are those of the screen that loads the heat.
void loadHeat(HeatSession& session, const std::shared_ptr<dao::Database>& db, const HeatEvent& ev,
              EntrantScreen screen = EntrantScreen::Entry);

// Whether the programme still holds the heat: its event with at least that many heats.
// Another terminal's re-seeding may have removed it (throws dao::DaoError).
bool programmeHoldsHeat(dao::Database& db, const HeatEvent& ev);

// The lanes as the session's rows hold them now (read without a requery; throws
// dao::DaoError), with the entrant texts of the session's screen.
LaneModel storedModel(HeatSession& session);

// The split cells of one lane from its three split fields as stored, after its goal,
// intermediate time and in-use flag are read; the goal then takes the finish cell when it
// was stored as "99:99.99", and the empty cell text when the lane is in use without one.
void readLaneTimes(LaneModel& model, int lane, const std::array<ComparedText, 3>& storedLaps, int entrantNo);

} // namespace results
