#pragma once
// The touches of the heat before: a heat closed before its last swimmers touched, or before
// the console's reset, leaves their frames on the line for the next heat to find. Those
// frames are stored in the heat they belong to, never taken into the next one, and never
// dropped unseen: where the console does not tell, the operator is asked.
#include "online/frame_take.h"
#include "results/lane_model.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace live {

// The heat whose online screen closed last, as the chooser keeps it.
struct PreviousHeat {
    results::HeatEvent ev;
    // Its screen took data and no reset/end frame came after its last data frame: touches
    // of its own may still be on the line.
    bool dataUnended = false;
    QString lastData; // its last data frame (15 characters, STX first)
};

// Stores a touch in its lane of the heat: a split in the first split cell without a time
// (a goal once every split holds one), a goal where the lane has none; a lane without a
// swimmer gets a row with 選手番号 0 for a goal. When the place is taken or the save fails
// the operator is told the heat, lane and time. True when stored.
bool storeTouchInHeat(const results::HeatEvent& ev, const online::ConsoleTouch& touch, const QString& caption);

// Sorts the frames a heat finds while the heat before it may still have touches on the line.
// Up to the first reset/end frame (which ends the previous heat and is not handed on) they
// are the previous heat's. A frame that cannot be the previous heat's (its lane has its goal
// there, or the heat has no such lane) ends that share and is this heat's, so a console that
// sends no reset holds none of this heat's frames back. A frame that could be either heat's
// waits for the frames read with it: a reset among them makes it the previous heat's;
// otherwise the operator is asked, naming its lane and time. An answer "this heat" ends the
// share: what came after that frame came after this heat began.
class PreviousHeatShare {
public:
    using Store = std::function<bool(const online::ConsoleTouch&)>;
    // Asks whether the touch is the previous heat's.
    using Ask = std::function<bool(const online::ConsoleTouch&)>;

    // Opens the share for `previous` (left closed unless its data is unended), with the
    // lanes that hold a goal there and the first free split cell of each.
    void open(const PreviousHeat& previous, const results::LaneModel& stored, const online::LaneOrderIndex& order,
              Store store, Ask ask);
    bool isOpen() const { return open_; }

    // Sorts frames read together, in order; returns those of this heat, in order. Frames that
    // could be either heat's wait for settle() unless a later frame of the batch decides.
    QStringList sort(const QStringList& frames);
    // Decides the waiting frames (asking); returns those of this heat.
    QStringList settle();

private:
    // Whether the lane's next touch is its goal there: a goal frame, or a split beyond the
    // split cells still free.
    bool goalTouch(const online::ConsoleTouch& touch) const;
    QStringList endShare();

    bool open_ = false;
    QString last_; // the last data frame seen, to drop the console's repeats
    int laneCount_ = 0;
    int splitCount_ = 0;
    std::array<bool, results::kLanes + 1> goal_{};    // a goal stored or waiting there
    std::array<int, results::kLanes + 1> nextCell_{}; // the split cell the lane's next split fills
    online::LaneOrderIndex order_{};
    QStringList waiting_;
    Store store_;
    Ask ask_;
};

// Opens the share for the heat before the one opening (with caption `caption`) when its
// touches may still be on the line and it is another heat: its rows are read to know the
// lanes with a goal (a heat that cannot be read leaves every touch to ask), touches are
// stored in it, and the operator is asked under the caption.
void followPreviousHeat(PreviousHeatShare& share, const PreviousHeat& previous, const QString& caption);

// A lane holds its goal in the heat: a time, or a reason other than an open swim.
bool goalStored(const results::LaneModel& model, int lane);
// The first split cell of the lane without a time; one beyond the splits when all hold one.
int firstFreeSplit(const results::LaneModel& model, int lane);

} // namespace live
