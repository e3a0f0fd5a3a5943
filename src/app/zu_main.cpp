// The main program: its only entry is the start-up window.
#include "board/board_screens.h"
#include "exchange/exchange_screens.h"
#include "heats/heats_screens.h"
#include "live/live_screens.h"
#include "live/online_outputs.h"
#include "online/online_screens.h"
#include "platform/printer/font_mapping.h"
#include "platform/ui/desktop.h"
#include "points/points_screens.h"
#include "print/print_screens.h"
#include "records/records_screens.h"
#include "results/results_screens.h"
#include "setup/setup_screens.h"
#include "shell/registry_hooks.h"
#include "shell/shell_windows.h"
#include "shell/system_menu.h"
#include "swimmers/swimmers_screens.h"
#include "teams/teams_screens.h"
#include "transfer/transfer_screens.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    printer::installFontSubstitutions();
    ui::loadJapaneseQtTexts();
    // Windows hand over to each other; the program ends only through its own end paths.
    QApplication::setQuitOnLastWindowClosed(false);
    shell::registerShellScreens();
    setup::registerScreens();
    swimmers::registerScreens();
    teams::registerScreens();
    heats::registerScreens();
    results::registerScreens();
    print::registerScreens();
    records::registerScreens();
    exchange::registerScreens();
    transfer::registerScreens();
    online::registerScreens();
    points::registerScreens();
    live::registerScreens();
    live::joinOnlineScreen();
    board::registerScreens();
    shell::installRegistryHooks();
    auto* startup = new shell::SystemMenu;
    if (!startup->load()) {
        delete startup;
        return 0;
    }
    startup->show();
    return app.exec();
}
