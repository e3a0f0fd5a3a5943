#pragma once
// The online screen's mode and alive mark, apart from its widgets: offline while the
// operator acts or a message is open (timers stopped, " OFFLINE MODE " in the status
// panel), online otherwise; the alive mark changes colour every ninth tick.
#include <QString>

namespace online {

struct OnlineMode {
    bool online = false;
    QString panelCaption;
    QString savedCaption;

    // Going offline keeps the panel's caption to put back when going online; going
    // offline again keeps the one saved first.
    void set(bool goOnline);
};

struct AliveMark {
    int blinkCount = 0;
    bool yellow = false;
    // One tick of the 100 ms timer; true when the mark changed colour.
    bool tick();
};

} // namespace online
