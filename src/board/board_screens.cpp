#include "board/board_screens.h"

#include "board/online_pages.h"

namespace board {

void registerScreens()
{
    joinOnlineScreen();
}

} // namespace board
