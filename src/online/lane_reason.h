#pragma once
// A reason chosen for a lane on the online screen: the lane takes it (or, for the
// record-mark item, loses its reason but keeps its mark) and is saved at once.
#include "online/online_heat.h"

namespace online {

// code is the position chosen in the lane's reason combo.
void SUB_LaneJiyuSet(OnlineHeat& heat, int lane, short code, const QString& caption);

} // namespace online
