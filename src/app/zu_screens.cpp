/*
 * Calls the registration function of one screen group after another; main runs it before it
 * creates and loads the start-up menu, so a new group of screens needs its own call here.
 */
#include "app/zu_screens.h"

#include "board/board_screens.h"
#include "exchange/exchange_screens.h"
#include "heats/heats_screens.h"
#include "live/live_screens.h"
#include "live/online_outputs.h"
#include "online/online_screens.h"
#include "points/points_screens.h"
#include "print/print_screens.h"
#include "records/records_screens.h"
#include "results/results_screens.h"
#include "setup/setup_screens.h"
#include "shell/shell_windows.h"
#include "swimmers/swimmers_screens.h"
#include "teams/teams_screens.h"
#include "transfer/transfer_screens.h"

namespace zu {

void registerAllScreens()
{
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
    // Runs after both the online group and the live group have been registered; keep it behind
    // those two calls.
    live::joinOnlineScreen();
    board::registerScreens();
}

} // namespace zu
