#pragma once
// The event board's outputs on the scoreboard line: sent through the current line with the
// board's reply checked (a failure shown to the operator), framed pages checked by the
// line's check value.
#include "board/event_board_output.h"

namespace board {

// The link the event scoreboard screen uses unless a caller installs another.
BoardLink scoreboardLineLink();

} // namespace board
