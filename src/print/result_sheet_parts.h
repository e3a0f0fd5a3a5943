#pragma once
// The result part of a lane line on the result sheets in programme form: place, time and
// record marks, or the status word, for a relay, a wide individual and a narrow individual
// block. Places are counted over a heat's seats in the order status, goal, lane.

#include "print/booklet_data.h"

#include <QString>

namespace print::booklet {

class HeatPlaces {
public:
    // The result part of the heat's next seat; the seats must come in the order status,
    // goal, lane. Normal seats with a time are numbered, equal goal texts sharing a place
    // (1, 1, 3); open swims show "OP"; a goal of "99:99.99" is no time and takes no place.
    QString resultPart(BlockKind kind, const SeatResult& seat);

private:
    int counter_ = 0;
    QString place_;
    QString lastGoal_;
};

} // namespace print::booklet
