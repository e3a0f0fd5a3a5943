#pragma once
// The point system of each event as the assignment screen stores it in SWPSET.

#include <QString>

#include <vector>

namespace points {

struct Assignment {
    int event = 0;
    int system = 0;          // 0: left out of the calculation
    bool calculated = false; // the mark of the current settings code
    // As the screen listed the event: one the operator left so keeps what is stored now,
    // which another terminal may have calculated or assigned since.
    int listedSystem = 0;
    bool listedCalculated = false;
    bool changed() const { return system != listedSystem || calculated != listedCalculated; }
};

// The screen's caption, under which its listing and saving report errors.
QString assignmentTitle();

// Writes each assignment the operator changed into its SWPSET row (added when missing): FLDB
// and the mark of the current settings code (gSysd 42); the other marks are kept. An event
// left as listed only gets its row, as listed, when it has none. An event the programme no
// longer holds gets nothing; its number goes to `gone`. All rows are read and stored in one
// transaction: errors are reported under the screen's caption and end the save (false) with
// nothing stored.
bool SUB_PointSetToroku(const std::vector<Assignment>& assignments, std::vector<int>& gone);

} // namespace points
