/*
 * Switches the status panel between its own caption and the offline one, and times the alive
 * mark's colour change.
 */
#include "online/online_mode.h"

namespace online {

void OnlineMode::set(bool goOnline)
{
    if (goOnline) {
        panelCaption = savedCaption;
    } else if (online) {
        savedCaption = panelCaption;
        panelCaption = QStringLiteral(" OFFLINE MODE ");
    } else {
        panelCaption = QStringLiteral(" OFFLINE MODE ");
    }
    online = goOnline;
}

bool AliveMark::tick()
{
    // Eight ticks raise blinkCount from 0 to 8; the ninth changes the colour and starts again from
    // 0.
    if (blinkCount <= 7) {
        ++blinkCount;
        return false;
    }
    yellow = !yellow;
    blinkCount = 0;
    return true;
}

} // namespace online
