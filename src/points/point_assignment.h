#pragma once
// The point system of each event as the assignment screen stores it in SWPSET.

#include <QString>

#include <vector>

namespace points {

struct Assignment {
    int event = 0;
    int system = 0;          // 0: left out of the calculation
    bool calculated = false; // the mark of the current settings code
};

// The screen's caption, under which its listing and saving report errors.
QString assignmentTitle();

// Writes each assignment into its SWPSET row (added when missing): FLDB and the mark of the
// current settings code (gSysd 42); the other marks are kept. All rows are stored in one
// transaction: errors are reported under the screen's caption and end the save (false) with
// nothing stored.
bool SUB_PointSetToroku(const std::vector<Assignment>& assignments);

} // namespace points
