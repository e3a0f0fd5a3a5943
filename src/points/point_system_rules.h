#pragma once
// The rules of the point systems screen over the texts it shows: what it registers and
// whether the shown system may hold unsaved changes.

#include "common/point_table.h"

#include <QString>

#include <array>

namespace points {

// The name box and the 20 point boxes as their texts stand.
struct ShownSystem {
    QString name;
    std::array<QString, 20> places;
};

// The 21 texts registered: the name trimmed, each place as " " + text, rightmost 4.
PointTexts registeredTexts(const ShownSystem& shown);

// Unchanged: for a new number, an empty name and every place "0.0"; for a stored one, every
// text exactly as in the snapshot taken at loading or registering.
bool pointSysUnchanged(bool isNew, const ShownSystem& shown, const ShownSystem& snapshot);

} // namespace points
