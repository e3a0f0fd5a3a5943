#pragma once
// The receiving side of the online heat screen: while that screen is open over the chooser
// and takes frames, the bytes that have come from the timing console are taken off its line
// every 100 ms, without waiting, and each whole frame is handed to the screen on the
// user-interface thread. A line that fails meanwhile is reported on the screen. While
// the screen takes none (offline, or after the operator declined to go on) the bytes wait
// on the line; frames already read then are held, in order, for the next look or the next
// heat. What the receiver drops is counted on the screen's status line, beside the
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

    // Bytes read off the line before the heat opened; they are taken before the line.
    void carry(const QByteArray& bytes) { held_ += bytes; }
    // The screen takes the frame the heat before handed over as it opens.
    void startsWith(const QString& frame) { noteTaken(frame); }
    // Touches of the heat before that are still on the line go to that heat.
    void followPrevious(const PreviousHeat& previous, const QString& caption) { followPreviousHeat(share_, previous, caption); }
    // Whether the heat before may still have touches on the line: no frame has ended its share.
    bool followsPrevious() const { return share_.isOpen(); }
    // This heat as the next heat finds it once its screen has closed.
    PreviousHeat heatLeft(const results::HeatEvent& ev) const { return {ev, dataUnended_, lastData_}; }
    // The frames read and not yet taken (held while the screen took none).
    const QByteArray& heldBytes() const { return held_; }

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
    // Frames read together go through the share to the screen, or are held while it takes none.
    void hand(online::Form27* target, const QStringList& frames);
    // The line failed or could not be opened again: the screen reports it (once; it stays
    // offline while the line stays down). True when the line was lost.
    bool reportLostLine(online::Form27* target);
    void noteTaken(const QString& frame);
    void showDiscards(online::Form27* screen);

    QWidget* chooser_;
    TimingFrameReceiver receiver_;
    QTimer timer_;
    online::Form27* taking_ = nullptr;
    QByteArray held_;
    QStringList read_; // frames cut from the bytes of one look, not yet handed on
    PreviousHeatShare share_;
    bool dataUnended_ = false; // the screen took data and no reset/end frame after its last
    QString lastData_;
    QPointer<QLabel> note_;
};

} // namespace live
