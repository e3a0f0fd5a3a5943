#include "live/timing_link.h"

#include "common/swgene.h"
#include "live/timing_frame_receiver.h"
#include "platform/line/line_transport.h"

namespace live {

namespace {

// The console's answer is whatever is not a touch's frame, read on from the frame begun.
bool holdsAnswer(const QByteArray& taken, const QByteArray& begun)
{
    return timingFramesIn(taken, begun).size() < taken.size();
}

QByteArray frameBegunAtTheEnd(const QByteArray& held)
{
    TimingFrameReceiver receiver([](const QString&) {});
    receiver.feed(held);
    return receiver.frameBegun();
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

LinkAnswer askTimingLink(LineTransport& line, const QByteArray& held)
{
    if (line.isNull())
        return {};
    if (!openLine(line))
        return {};
    line.send(QByteArray(1, kTimingLinkQuery));
    // Touches already waiting come before the answer: the answer is awaited behind them,
    // or it would be left on the line for the heat to take as noise.
    const QByteArray begun = frameBegunAtTheEnd(held);
    const QByteArray reply = receiveWithin(line, [&begun](const QByteArray& taken) { return holdsAnswer(taken, begun); });
    return {!reply.isEmpty(), timingFramesIn(reply, begun)};
}

QByteArray SUB_TimingLinkCheck(const QByteArray& held)
{
    swgene::gPendingSel = 0;
    if (!swgene::gPendingFrame.isEmpty()) {
        swgene::gPendingFlg = true;
        swgene::gPendingSel = 1;
        return {};
    }
    LinkAnswer answer = askTimingLink(timingLine(), held);
    swgene::gPendingFlg = answer.answered;
    return answer.frames;
}

} // namespace live
