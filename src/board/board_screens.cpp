#include "board/board_screens.h"

#include "board/form29.h"
#include "board/online_pages.h"
#include "shell/screen_table.h"

namespace board {

void registerScreens()
{
    joinOnlineScreen();
    shell::setScreenOpener(QStringLiteral("Form29"), openForm29);
}

} // namespace board
