#pragma once
// The receiving side of the online heat screen: while that screen is open over the chooser
// and takes frames, the bytes that have come from the timing console are taken off its line
// every 100 ms, without waiting, and each whole frame is handed to the screen on the
// user-interface thread. A line that fails meanwhile is reported on the screen. While
// the screen takes none (offline, or after the operator declined to go on) the bytes wait
// on the line. Every frame read is queued whole, in the order it came, and handed from the
// queue alone: a frame the screen leaves for later (its question waits for another window's
// commit) stays at the head with every frame after it, so the screen takes them exactly as it
// would have without the wait, and what is left when the screen closes goes to the next heat.
// What the receiver drops is counted on the screen's status line, beside the
// online/offline panel, so the count stays through the panel's caption swaps and no message
// box interrupts the heat.
#include "live/previous_heat.h"
#include "live/timing_frame_receiver.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QLabel;

namespace online {
class Form27;
}

namespace live {

// The pause between two looks at the line.
constexpr int kFramePollMs = 100;

class HeatFrameFeed : public QObject {
public:
    // Feeds the online heat screen opened with `chooser` as its parent.
    explicit HeatFrameFeed(QWidget* chooser);

    // Bytes read off the line before the heat opened; they come before the line's.
    void carry(const QByteArray& bytes) { receiver_.feed(bytes); }
    // The screen takes the frame the heat before handed over as it opens.
    void startsWith(const QString& frame) { noteTaken(frame); }
    // Touches of the heat before that are still on the line go to that heat.
    void followPrevious(const PreviousHeat& previous, const QString& caption) { followPreviousHeat(share_, previous, caption); }
    // Whether the heat before may still have touches on the line: no frame has ended its share.
    bool followsPrevious() const { return share_.isOpen(); }
    // This heat as the next heat finds it once its screen has closed.
    PreviousHeat heatLeft(const results::HeatEvent& ev) const { return {ev, dataUnended_, lastData_}; }
    // The bytes read and not yet taken, in order: the frames queued, then a frame begun.
    QByteArray heldBytes() const;

    // One look at the line; nothing while no heat screen is open, a message is open over it
    // (but the wait box of another window's lock wait), it takes no frames or a frame is being
    // taken. A frame begun is cut short once the line
    // has been quiet for the line's reply wait.
    void pumpOnce();
    int discardCount() const { return receiver_.discardCount(); }

    // The status-line text of a discard count.
    static QString discardNote(int count);

private:
    online::Form27* screen() const;
    // Frames read together go through the share; this heat's join the queue.
    void queueRead();
    // Hands the queued frames to the screen in order while it takes them.
    void takeQueued(online::Form27* target);
    // The line failed or could not be opened again: the screen reports it (once; it stays
    // offline while the line stays down). True when the line was lost.
    bool reportLostLine(online::Form27* target);
    void noteTaken(const QString& frame);
    void showDiscards(online::Form27* screen);

    QWidget* chooser_;
    TimingFrameReceiver receiver_;
    QTimer timer_;
    online::Form27* taking_ = nullptr;
    QStringList read_;   // frames cut from the bytes of one look, not yet sorted
    QStringList queued_; // this heat's frames not yet taken, in arrival order
    PreviousHeatShare share_;
    bool dataUnended_ = false; // the screen took data and no reset/end frame after its last
    QString lastData_;
    QPointer<QLabel> note_;
};

} // namespace live
