#pragma once
// Reading and writing table レーンボックス of the open meet.

#include "shell/lane_box.h"

#include <QString>

#include <optional>
#include <vector>

namespace shell {

struct LaneBoxRead {
    std::vector<LaneBoxRow> rows;
    int error = 0; // 0 read; else the database error number, text in `text`
    QString text;
};

LaneBoxRead readLaneBoxes();

// Replaces the ten rows in one transaction; 0 on success, else the error number (nothing
// of the save remains) with its text.
struct LaneBoxSave {
    int error = 0;
    QString text;
};
LaneBoxSave saveLaneBoxes(const LaneBoxAssignment& assignment);

} // namespace shell
