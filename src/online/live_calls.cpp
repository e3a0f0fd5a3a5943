/*
 * Passes the online screen's output requests to whatever functions have been joined in one
 * program-wide LiveCalls. An output nobody joined is skipped, and ledBoard also depends on the LED
 * settings in swgene.
 */
#include "online/live_calls.h"

#include "common/swgene.h"

namespace online {

namespace {

template <typename Call, typename... Args>
void callIfJoined(const Call& call, Args&&... args)
{
    // Calling an empty std::function throws, so the test is what lets the screen run without the
    // device.
    if (call)
        call(std::forward<Args>(args)...);
}

} // namespace

LiveCalls& liveCalls()
{
    static LiveCalls calls;
    return calls;
}

void ledBoard(short mode)
{
    if (!swgene::gLedUse)
        return;
    if (swgene::gLedType == 0)
        callIfJoined(liveCalls().ledBoard0, mode);
    else if (swgene::gLedType == 1)
        callIfJoined(liveCalls().ledBoard1, mode);
}

void orcaCommand(const QString& command)
{
    callIfJoined(liveCalls().orcaCommand, command);
}

void remoteCommand(const QString& command)
{
    callIfJoined(liveCalls().remoteCommand, command);
}

void scoreboard(short boardMode, short pageType)
{
    callIfJoined(liveCalls().scoreboard, boardMode, pageType);
}

bool timingLinkStart()
{
    const auto& start = liveCalls().timingLinkStart;
    // A link that was never joined counts as up, so its absence is not reported as a failure.
    return !start || start();
}

} // namespace online
