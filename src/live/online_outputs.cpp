#include "live/online_outputs.h"

#include "live/led_board.h"
#include "live/terminal_commands.h"
#include "live/timing_link.h"
#include "online/live_calls.h"

namespace live {

void joinOnlineScreen()
{
    online::LiveCalls& calls = online::liveCalls();
    calls.ledBoard0 = SUB_LedBoard0;
    calls.ledBoard1 = SUB_LedBoard1;
    calls.orcaCommand = SUB_OrcaCmdWrite;
    calls.remoteCommand = SUB_RmtCmdWrite;
    calls.timingLinkStart = SUB_TimingLinkStart;
    // The scoreboard pages are not joined: the online screen's calls to them do nothing.
}

} // namespace live
