#pragma once
// The receiving side of the online heat screen: while that screen is open over the chooser
// and takes frames, the bytes of the timing console are taken off the current line every
// 100 ms and each whole frame is handed to the screen on the user-interface thread. While
// the screen takes none (offline, or after the operator declined to go on) the bytes wait
// on the line; frames already read then are held, in order, for the next look or the next
// heat. What the receiver drops is counted on the screen's status line, beside the
// online/offline panel, so the count stays through the panel's caption swaps and no message
// box interrupts the heat.
#include "live/timing_frame_receiver.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QLabel;

namespace online {
class Form27;
}

namespace live {

// How long the rest of a frame begun is awaited before the frame counts as cut short.
constexpr int kFrameWaitMs = 30;
// The pause between two looks at the line.
constexpr int kFramePollMs = 100;

class HeatFrameFeed : public QObject {
public:
    // Feeds the online heat screen opened with `chooser` as its parent.
    explicit HeatFrameFeed(QWidget* chooser);

    // Bytes read off the line before the heat opened; they are taken before the line.
    void carry(const QByteArray& bytes) { held_ += bytes; }
    // The frames read and not yet taken (held while the screen took none).
    const QByteArray& heldBytes() const { return held_; }

    // One look at the line; nothing while no heat screen is open, a message is open over it,
    // it takes no frames or a frame is being taken.
    void pumpOnce();
    int discardCount() const { return receiver_.discardCount(); }

    // The status-line text of a discard count.
    static QString discardNote(int count);

private:
    online::Form27* screen() const;
    void showDiscards(online::Form27* screen);

    QWidget* chooser_;
    TimingFrameReceiver receiver_;
    QTimer timer_;
    online::Form27* taking_ = nullptr;
    QByteArray held_;
    QPointer<QLabel> note_;
};

} // namespace live
