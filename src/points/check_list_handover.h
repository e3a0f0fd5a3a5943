#pragma once
// What the automatic calculation hands to its check list `SWPC02`: one line per calculated
// event with the event number as its data, the first line of the run for `LBL_TRANS`, and the
// line chosen first. The check list reads it when it opens and calls SWPC01's
// checkListEnded() when it closes.

#include <QString>

#include <vector>

namespace points {

struct CheckListItem {
    QString text;
    int event = 0;
};

struct CheckListHandOver {
    std::vector<CheckListItem> events; // CBX_EVT
    QString transLabel;                // LBL_TRANS
    int listIndex = -1;                // the chosen line, 0 once there is one

    void clear() { *this = CheckListHandOver{}; }
    void add(const QString& line, int event);
};

CheckListHandOver& checkListHandOver();

// The name under which the check list registers its opener.
inline QString checkListScreen() { return QStringLiteral("SWPC02"); }

} // namespace points
