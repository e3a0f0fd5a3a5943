#pragma once
// The scoreboard screens' openers.

namespace board {

void registerScreens();

} // namespace board
