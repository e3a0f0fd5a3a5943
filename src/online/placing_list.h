#pragma once
// The heat's placing list: the finished lanes in place order, lanes with a reason after
// them (withdrawn, disqualified, retired), OPEN lanes last.
#include "online/online_heat.h"

#include <functional>

namespace online {

// Empties the list and every lane's place and leader mark.
void SUB_RankingClear(OnlineHeat& heat);

// Adds the line of a lane that has just touched with its place; a lane touching again
// rebuilds the list. rankEvent runs once every lane in use is listed.
void SUB_RankingLineAdd(OnlineHeat& heat, int lane, const std::function<void()>& rankEvent);

// Every listed lane's line drawn again from what the lane holds now (a lane that took
// another terminal's goal or reason).
void relistPlacing(OnlineHeat& heat);

// True when the lane has the open-swim reason.
bool isOpenLane(const OnlineHeat& heat, int lane);

// True when the lane has a reason other than the open swim (its times are not its own).
bool hasReason(const OnlineHeat& heat, int lane);

} // namespace online
