#pragma once
// Saving the online heat's lanes to 記録マスター through result entry's save, whole or not at
// all; lanes that took what another terminal stored are shown, in the placing list too.
#include "online/online_heat.h"

#include <QList>

namespace online {

// Saves the lanes in use from fromLane to toLane. When the save fails (after its own message)
// or the operator declines to overwrite, the lanes whose values on the screen are not stored
// are named in a message: those changed here and not written, and those whose change gave way
// to what another terminal stored. They are returned, empty when everything was written.
// A heat removed by another terminal is told once, by the first save that finds it gone, and
// the screen leaves; later saves write and tell nothing.
QList<int> SUB_OnlineResultSave(OnlineHeat& heat, int fromLane, int toLane, const QString& caption);

// Saves every lane before the screen closes: true when the screen may close, that is when
// everything was written or the operator chose to close with the named lanes unsaved.
bool saveBeforeClosing(OnlineHeat& heat, const QString& caption);

} // namespace online
