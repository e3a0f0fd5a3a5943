#include "live/timing_link.h"

#include "common/swgene.h"
#include "live/timing_frame_receiver.h"
#include "platform/line/line_transport.h"

namespace live {

void SUB_TimingLinkStart()
{
    LineTransport& line = currentLineTransport();
    line.close();
    line.open();
}

LinkAnswer askTimingLink(LineTransport& line)
{
    if (line.isNull())
        return {};
    if (!line.isOpen() && !line.open())
        return {};
    line.send(QByteArray(1, kTimingLinkQuery));
    const QByteArray reply = line.receive(kTimingLinkReplyMs);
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
    LinkAnswer answer = askTimingLink(currentLineTransport());
    swgene::gPendingFlg = answer.answered;
    return answer.frames;
}

} // namespace live
