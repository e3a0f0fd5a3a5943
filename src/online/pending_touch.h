#pragma once
// The touch the operator kept out of a heat (No to going on taking frames) waits for the heat
// the online screen opens next, for a frame names no event or heat. The heat the chooser moved
// on to once the declining heat closed is noted with it; a heat other than that one, or a touch
// that would replace a time already stored, takes it only on the operator's word.
#include "online/online_heat.h"

namespace online {

// The frame the operator kept out of the heat on the screen waits for the next heat.
void parkTouch(const QString& frame);

// The chooser has moved on to this event and heat: noted for the waiting touch, unless a heat
// was noted for it already (the touch then goes on waiting for that one).
void notePendingTouchHeat(int event, int heat);

// Whether the heat just loaded takes the waiting touch `frame`: at once when it is the heat the
// chooser moved on to and the touch replaces no time stored, otherwise when the operator says
// so to a question naming the lane, the time and the time it would replace. A touch the heat
// would ignore is taken without a word, for it changes nothing.
bool pendingTouchTaken(const OnlineHeat& heat, const QString& frame, const QString& caption);

} // namespace online
