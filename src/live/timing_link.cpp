#include "live/timing_link.h"

#include "common/swgene.h"
#include "live/timing_frame_receiver.h"
#include "platform/line/line_transport.h"

namespace live {

namespace {

// The console's answer is whatever is not a touch's frame.
bool holdsAnswer(const QByteArray& taken)
{
    return timingFramesIn(taken).size() < taken.size();
}

} // namespace

LineTransport& timingLine()
{
    return currentLineTransport(LineDevice::Console);
}

bool SUB_TimingLinkStart()
{
    return openLine(timingLine());
}

LinkAnswer askTimingLink(LineTransport& line)
{
    if (line.isNull())
        return {};
    if (!openLine(line))
        return {};
    line.send(QByteArray(1, kTimingLinkQuery));
    // Touches already waiting come before the answer: the answer is awaited behind them,
    // or it would be left on the line for the heat to take as noise.
    const QByteArray reply = receiveWithin(line, [](const QByteArray& taken) { return holdsAnswer(taken); });
    return {!reply.isEmpty(), timingFramesIn(reply)};
}

QByteArray SUB_TimingLinkCheck()
{
    swgene::gPendingSel = 0;
    if (!swgene::gPendingFrame.isEmpty()) {
        swgene::gPendingFlg = true;
        swgene::gPendingSel = 1;
        return {};
    }
    LinkAnswer answer = askTimingLink(timingLine());
    swgene::gPendingFlg = answer.answered;
    return answer.frames;
}

} // namespace live
