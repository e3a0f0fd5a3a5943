#include "board/board_screens.h"

#include "board/form29.h"
#include "board/form30.h"
#include "board/online_pages.h"
#include "shell/screen_table.h"

namespace board {

void registerScreens()
{
    joinOnlineScreen();
    shell::setScreenOpener(QStringLiteral("Form29"), openForm29);
    // No menu opens the event scoreboard; it opens by name, afresh each time.
    shell::setScreenOpener(QStringLiteral("Form30"), [](QWidget* caller) {
        Form30 screen(caller);
        if (screen.loadedOk() && screen.activate())
            screen.showModal();
    });
}

} // namespace board
