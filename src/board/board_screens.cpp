#include "board/board_screens.h"

namespace board {

void registerScreens()
{
}

} // namespace board
