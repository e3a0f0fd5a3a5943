#include "live/timing_link.h"

#include "common/swgene.h"
#include "platform/line/line_transport.h"

namespace live {

void SUB_TimingLinkStart()
{
    LineTransport& line = currentLineTransport();
    line.close();
    line.open();
}

bool timingLinkAnswers(LineTransport& line)
{
    if (line.isNull())
        return false;
    if (!line.isOpen() && !line.open())
        return false;
    line.send(QByteArray(1, kTimingLinkQuery));
    return !line.receive(kTimingLinkReplyMs).isEmpty();
}

void SUB_TimingLinkCheck()
{
    swgene::gPendingSel = 0;
    if (!swgene::gPendingFrame.isEmpty()) {
        swgene::gPendingFlg = true;
        swgene::gPendingSel = 1;
        return;
    }
    swgene::gPendingFlg = timingLinkAnswers(currentLineTransport());
}

} // namespace live
