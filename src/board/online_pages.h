#pragma once
// The online heat screen's scoreboard pages: its live lane model as the board sees it, and
// the join that has Form27's display buttons send them.

#include "board/board_fields.h"

namespace online {
struct OnlineHeat;
}
namespace results {
struct LaneModel;
}

namespace board {

// The lanes, marks and the event class's record times of a loaded heat.
BoardHeat boardHeatOf(const results::LaneModel& model);
// The same of the online heat, with the position each lane's reason box shows.
BoardHeat boardHeatOf(const online::OnlineHeat& heat);

// Has the online screen's scoreboard call send the page of the open online heat screen.
void joinOnlineScreen();

} // namespace board
