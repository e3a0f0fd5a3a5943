#pragma once
// Saving the online heat's lanes to 記録マスター through result entry's save, one lane at a
// time so that a failure can name every lane it left unsaved.
#include "online/online_heat.h"

#include <QList>

namespace online {

// Saves the lanes in use from fromLane to toLane. When a lane fails (after its own message,
// its pending edit cancelled) the lanes left unsaved are named in a message; they are
// returned, empty when everything was written.
QList<int> SUB_OnlineResultSave(OnlineHeat& heat, int fromLane, int toLane, const QString& caption);

// Saves every lane before the screen closes: true when the screen may close, that is when
// everything was written or the operator chose to close with the named lanes unsaved.
bool saveBeforeClosing(OnlineHeat& heat, const QString& caption);

} // namespace online
