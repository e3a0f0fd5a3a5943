#pragma once
// How the event board's outputs reach the board while no line exchange is joined: every
// request fails as a board that never answers does, with the operator told why.
#include "board/event_board_output.h"

namespace board {

// The link the event scoreboard screen uses unless a caller installs another.
BoardLink unansweredBoardLink();

} // namespace board
