#include "live/timing_link.h"

#include "common/swgene.h"
#include "live/timing_frame_receiver.h"
#include "platform/line/line_transport.h"

namespace live {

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
    const QByteArray reply = line.receive(line.replyWaitMs());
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
