#pragma once
// A reason chosen for a lane on the online screen: the lane takes it (or, for the
// record-mark item, loses its reason but keeps its mark) and is saved at once.
#include "online/online_heat.h"

#include <optional>

namespace online {

// code is the position chosen in the lane's reason combo.
void SUB_LaneJiyuSet(OnlineHeat& heat, int lane, short code, const QString& caption);

// Enter on a lane's goal box: the typed time checked (an invalid one shows the check's
// message and changes nothing, a lane with a reason other than the open swim takes none),
// judged against the records as a goal frame is, and the lane saved. True when stored.
bool typeGoal(OnlineHeat& heat, int lane, const QString& boxText, const QString& caption);

// Enter on the correction box aimed at split cell `cell` of a lane: the typed time checked
// (an invalid one shows the check's message and changes nothing), written into the cell
// (a time under a second as the empty mask) and the lane saved. The text the box then
// shows; nothing when refused, or when the box is aimed at no lane or cell.
std::optional<QString> correctSplit(OnlineHeat& heat, int lane, int cell, const QString& boxText, const QString& caption);

} // namespace online
