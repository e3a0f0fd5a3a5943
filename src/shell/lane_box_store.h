#pragma once
// Reading and writing table レーンボックス of the open meet, each under the database-error
// handler: a failure is shown under `title` and nothing of a failed save remains.

#include "shell/lane_box.h"

#include <QString>

#include <optional>
#include <vector>

namespace shell {

// The rows in course order; nullopt when reading failed.
std::optional<std::vector<LaneBoxRow>> readLaneBoxes(const QString& title);

// Replaces the ten rows in one transaction; false when the save failed or the operator
// declined to overwrite another terminal's change.
bool saveLaneBoxes(const LaneBoxAssignment& assignment, const QString& title);

} // namespace shell
