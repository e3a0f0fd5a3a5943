#pragma once
// The heat scoreboard's heat: its lanes as the board reads them, its record list and its
// result list, loaded through result entry's heat loader for the current event.

#include "board/board_fields.h"
#include "results/lane_model.h"

#include <QStringList>

#include <memory>

namespace dao {
class Database;
}

namespace board {

struct HeatBoard {
    BoardHeat heat;          // lanes 1 to the round's lane count
    QStringList recordLines; // the event's record times
    QStringList resultLines; // 66-byte lines in result order
};

// The lanes the board shows for a round's lane count: below 1 counts as 3, at most 10.
short boardLaneCount(short roundLanes);

// Loads the heat of ev (event and heat bound as numbers; throws dao::DaoError, with
// swgene::gTaishoNo naming the table being read). A relay lane's status is read as its
// relay reason, a disqualification naming its leg.
HeatBoard loadHeatBoard(const std::shared_ptr<dao::Database>& db, const results::HeatEvent& ev);

} // namespace board
