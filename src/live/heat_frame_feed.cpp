#include "live/heat_frame_feed.h"

#include "online/form27.h"
#include "platform/line/line_transport.h"

#include <QApplication>
#include <QLabel>

namespace live {

HeatFrameFeed::HeatFrameFeed(QWidget* chooser)
    : QObject(chooser)
    , chooser_(chooser)
    , receiver_([this](const QString& frame) {
        if (taking_)
            taking_->takeFrame(frame);
    })
{
    timer_.setInterval(kFramePollMs);
    connect(&timer_, &QTimer::timeout, this, &HeatFrameFeed::pumpOnce);
    timer_.start();
}

QString HeatFrameFeed::discardNote(int count)
{
    return count > 0 ? QStringLiteral("受信エラー %1件").arg(count) : QString();
}

online::Form27* HeatFrameFeed::screen() const
{
    return chooser_->findChild<online::Form27*>(QString(), Qt::FindDirectChildrenOnly);
}

void HeatFrameFeed::pumpOnce()
{
    // A frame's message box runs events; the line waits until that frame is done.
    if (taking_)
        return;
    // While a message of the screen is open the bytes wait on the line: a frame taken then
    // would change the lanes under the operator's answer.
    online::Form27* target = screen();
    if (!target || QApplication::activeModalWidget() != target)
        return;
    taking_ = target;
    const int discardsBefore = receiver_.discardCount();
    receiver_.pump(currentLineTransport(), kFrameWaitMs);
    taking_ = nullptr;
    if (receiver_.discardCount() != discardsBefore)
        showDiscards(target);
}

void HeatFrameFeed::showDiscards(online::Form27* target)
{
    if (!note_ || note_->parent() != target) {
        note_ = new QLabel(target);
        note_->setObjectName(QStringLiteral("discardNote"));
        note_->setGeometry(250, 4, 200, 20);
        note_->setStyleSheet(QStringLiteral("color: red;"));
        note_->show();
    }
    note_->setText(discardNote(receiver_.discardCount()));
}

} // namespace live
