#pragma once
// The heat on the online screen: the result lane model shared with result entry, and what
// the online screen keeps beside it for every lane (lap counter, place, leader colour, the
// captions of its columns, its reason combo) and for the frames from the timing console.
#include "results/heat_load.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

namespace online {

using results::kLanes;

// What a lane row shows besides the lane model; plain texts, drawn by the screen.
struct LaneView {
    short lapNo = 1;        // the next split cell
    bool highlight = false; // the lane's last frame carried place 1
    bool red = false;       // drawn as leader
    bool ranked = false;    // has its line in the placing list
    QString distance;       // the Lap/Goal column: "Goal" or the metres reached
    QString counter;        // the lap counter's distance, metres and "m"
    QString place;          // 2 characters
    QString lapTime;        // last lap or goal time, 8 characters
    QString goalBox;        // the goal time box
    int slider = 0;
    short comboIndex = 0;   // position chosen in the reason combo
    QString comboMark;      // the record-mark item after the reasons; empty when none
};

struct OnlineHeat {
    results::HeatSession session;
    std::array<LaneView, kLanes + 1> view;
    // For each console lane digit 0 to 9, the screen lane whose position the lane order
    // gives it; 0 when the order lacks the digit.
    std::array<short, 10> laneOrderIndex{};
    short lengthCount = 1; // lengths of the distance
    short splitCount = 0;  // split cells before the goal
    short lapLength = 0;   // metres per length
    short frameState = 1;  // 1 taking, 2 asking after a reset frame, 3 declined
    QString lastFrame;     // the 14 characters of the last frame taken
    QStringList placing;   // the heat's placing list, kept sorted
    // Redraws the lanes after a save let some take what another terminal stored.
    std::function<void()> showTakenLanes;
    // Set by the save that found the heat removed by another terminal, which told the
    // operator: nothing of the heat can be stored, and the screen leaves by `leave`.
    bool removedElsewhere = false;
    std::function<void()> leave;

    results::LaneModel& model() { return session.model; }
    const results::LaneModel& model() const { return session.model; }
    short laneCount() const { return session.model.mLaneCount; }
};

// The heat's counters and lane order from the current event and the settings, every lane
// with its lap counter at 1 and nothing loaded.
void prepareOnlineHeat(OnlineHeat& heat);

// Loads the heat's rows into the lane model after prepareOnlineHeat (throws dao::DaoError):
// the online display line of every lane, and "Goal" for a lane whose goal counts.
void loadOnlineHeat(OnlineHeat& heat, const std::shared_ptr<dao::Database>& db);

// A lane's view after it took what is stored: "Goal" when its goal counts, its reason chosen.
void showStoredLane(OnlineHeat& heat, int lane);

// The right-aligned metres of a distance in 4 characters.
QString metresText(int metres);

// The online display line of a swimmer or relay-team text.
using results::onlineLaneText;

} // namespace online
