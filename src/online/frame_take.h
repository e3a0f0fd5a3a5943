#pragma once
// Taking the timing console's frames into the online heat: one 15-character frame per split
// or goal touch of a lane (STX, a filler, "R" on a reset, the lane digit, the place digit, a
// filler, the 8-character time and "L" or "G").
#include "online/online_heat.h"

#include <array>
#include <functional>
#include <stdexcept>

namespace online {

// For each console lane digit 0 to 9, the screen lane whose position the meet's lane order
// (the lane digits of lane boxes 1 to 10) gives it; 0 when the order lacks the digit.
using LaneOrderIndex = std::array<short, 10>;
LaneOrderIndex currentLaneOrderIndex();

// One touch as a data frame reports it (the 14 characters after STX): the screen lane of its
// lane digit (a digit the order lacks, or no digit, is lane 10), its place text (" 0" read
// as "10"), its kind letter and its 8-character time.
struct ConsoleTouch {
    int lane = 0;
    QString place;
    QChar kind;
    QString time;
    bool touchKind() const { return kind == QLatin1Char('L') || kind == QLatin1Char('G'); }
};
ConsoleTouch consoleTouch(const QString& body, const LaneOrderIndex& order);

// What taking a frame asks of the screen around it.
struct FrameHooks {
    std::function<void()> goOffline;           // the operator declined to go on with this heat
    std::function<void(int lane)> saveLane;    // a goal has come for the lane
    std::function<void()> rankEvent;           // every lane in use is placed
    std::function<void(int lane)> laneEnabled; // an empty lane came alive
};

// A frame that cannot be applied (a touch beyond the 60 cells a lane holds); the heat is
// left exactly as it was before the frame.
class FrameRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Applies one frame. After a reset frame the next data frame asks whether to go on taking
// frames into this heat; No parks it in the pending frame and goes offline. False when the
// frame is left as it came, to be given again ahead of every frame that came after it (a
// reset among those applies only after it): the question cannot be asked while another
// window's commit waits with its transaction open.
bool SUB_TimingFrameTake(OnlineHeat& heat, const QString& frame, const FrameHooks& hooks);

// The record test of the lane's goal against its records, storing the marks in the lane
// and its record-mark item in the reason combo.
void judgeGoal(OnlineHeat& heat, int lane);
// The lane's first record mark as the item after the reasons, chosen unless the lane has a
// reason; no item without a mark.
void showMarkItem(OnlineHeat& heat, int lane);

// The lane's split cells made ready for frames: cells beyond the splits blank, the others
// without a time the blank time; the lane in use.
void SUB_LaneSplitReset(OnlineHeat& heat, int lane);

} // namespace online
