#include "live/heat_frame_feed.h"

#include "common/abort_box.h"
#include "common/db_procedure.h"
#include "live/timing_link.h"
#include "online/form27.h"
#include "platform/dao/lock_wait.h"
#include "platform/line/line_transport.h"
#include "platform/ui/guarded_handler.h"

#include <QApplication>
#include <QLabel>

#include <utility>

namespace live {

HeatFrameFeed::HeatFrameFeed(QWidget* chooser)
    : QObject(chooser)
    , chooser_(chooser)
    , receiver_([this](const QString& frame) { read_ << frame; })
{
    timer_.setInterval(kFramePollMs);
    ui::connect(&timer_, &QTimer::timeout, this, &HeatFrameFeed::pumpOnce);
    timer_.start();
}

QString HeatFrameFeed::discardNote(int count)
{
    return count > 0 ? QStringLiteral("受信エラー %1件").arg(count) : QString();
}

namespace {

constexpr int kNoteGap = 8;
constexpr int kNoteWidth = 160; // "受信エラー" and a count of up to five digits

// Whether the screen takes the line now: it is the modal window on top, or the wait box of a
// lock stands over it. That box holds the operator's keys and clicks, not the console: a frame
// taken then changes no lane under the operator, and its save is refused beside the wait like
// any save the lock refuses, so no frame waits out another window's wait on the line. The
// screen's own work that may wait (a frame's save, its commands) is guarded apart: a frame
// being taken, or the screen offline.
bool takesTheLine(const online::Form27& target)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == &target)
        return true;
    return modal != nullptr && modal == loadedAbortBox() && dao::lockWaitUp() && abortBoxStandsOver(target);
}

} // namespace

online::Form27* HeatFrameFeed::screen() const
{
    return chooser_->findChild<online::Form27*>(QString(), Qt::FindDirectChildrenOnly);
}

void HeatFrameFeed::pumpOnce()
{
    // A frame's message box runs events; the line waits until that frame is done.
    if (taking_)
        return;
    // While a message of the screen is open, or the screen is offline (the operator is typing
    // a correction, a command runs) or has stopped taking frames, the bytes wait on the
    // line: a frame taken then would change the lanes under the operator.
    online::Form27* target = screen();
    if (!target || !takesTheLine(*target) || !target->takesFrames())
        return;
    // While the previous heat shares the line any frame may ask whose it is; a question waits
    // while another window's commit holds its transaction open, and the frames with it.
    if (share_.isOpen() && DbProcedure::waitHoldsATransaction())
        return;
    taking_ = target;
    const int discardsBefore = receiver_.discardCount();
    queueRead(); // frames carried in before the heat opened
    takeQueued(target);
    LineTransport& line = timingLine();
    if (target->takesFrames() && !reportLostLine(target)) {
        receiver_.pump(line, line.replyWaitMs());
        queueRead();
        takeQueued(target);
        if (target->takesFrames())
            reportLostLine(target);
    }
    queued_ << share_.settle();
    takeQueued(target);
    taking_ = nullptr;
    if (receiver_.discardCount() != discardsBefore)
        showDiscards(target);
}

void HeatFrameFeed::queueRead()
{
    queued_ << share_.sort(std::exchange(read_, {}));
}

void HeatFrameFeed::takeQueued(online::Form27* target)
{
    // A frame read after the screen stopped taking frames (the continue question was answered
    // No by the frame before) waits for the next heat; one the screen leaves for later waits
    // for the next look, and the frames after it wait behind it.
    while (!queued_.isEmpty() && target->takesFrames()) {
        const QString frame = queued_.constFirst();
        if (!target->takeFrame(frame))
            return;
        queued_.removeFirst();
        noteTaken(frame);
    }
}

QByteArray HeatFrameFeed::heldBytes() const
{
    QByteArray bytes;
    for (const QString& frame : queued_ + read_)
        bytes += frame.toLatin1();
    return bytes + receiver_.frameBegun();
}

bool HeatFrameFeed::reportLostLine(online::Form27* target)
{
    const LineTransport& line = timingLine();
    if (line.isNull() || (line.isOpen() && !line.broken()))
        return false;
    receiver_.timedOut(); // what follows on a line opened again is no rest of it
    target->SUB_LinkCheckMsg();
    return true;
}

void HeatFrameFeed::noteTaken(const QString& frame)
{
    dataUnended_ = classifyTimingFrame(frame) != FrameVerdict::Reset;
    if (dataUnended_)
        lastData_ = frame;
}

void HeatFrameFeed::showDiscards(online::Form27* target)
{
    if (!note_ || note_->parent() != target) {
        note_ = new QLabel(target);
        note_->setObjectName(QStringLiteral("discardNote"));
        // On the status line, after the online/offline panel and its alive mark.
        const QRect mark = target->aliveMark()->geometry();
        note_->setGeometry(mark.right() + 1 + kNoteGap, mark.top(), kNoteWidth, mark.height());
        note_->setStyleSheet(QStringLiteral("color: red;"));
        note_->show();
    }
    note_->setText(discardNote(receiver_.discardCount()));
}

} // namespace live
