#pragma once
// The copy of one event's subtotals that the manual entry takes when the event is chosen
// and puts back on a confirmed cancel. Copies live in WSWRSTN of the meet database, each
// marked with the terminal that took it, so terminals editing at once keep their own.

#include "points/manual_rows.h"

#include <QString>

namespace points {

// This program on this computer: host name and process number.
QString thisTerminal();

class SubtotalBackup {
public:
    explicit SubtotalBackup(QString terminal = thisTerminal());

    // Replaces this terminal's copy by the event's subtotals (settings code, class). False
    // after a reported failure: the event must not be edited then.
    bool take(const ManualEvent& event, const ManualSettings& settings);

    // Puts the copy back in place of the event's subtotals and rebuilds the totals of every
    // target whose subtotals that changed, in one transaction. Refused (reported, nothing
    // changed) when the copy is not the one taken for this event.
    bool restore(const ManualEvent& event, const ManualSettings& settings);

private:
    int copiedRows(const ManualEvent& event, const ManualSettings& settings) const;

    QString terminal_;
    short takenFor_ = 0;
    int takenRows_ = -1;
};

} // namespace points
