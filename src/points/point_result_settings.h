#pragma once
// The point-result settings shared by the two point result screens: what the last result
// creation on either screen loaded, and the class chosen last on either.

#include <QString>

#include <optional>

namespace points {

struct PointResultSettings {
    QString gPntSetCode; // point settings code "11".."43"
    QString gPntUnit;    // calculation unit "1".."4"
    QString gPntMode;    // totalling mode "1".."3"
    QString gPntClassText; // first two characters of the class box, "00" for every class
    QString gPntCodeCaption = QStringLiteral("対象コード");
    QString gPntNameCaption = QStringLiteral("計算対象名");
};

PointResultSettings& pointResultSettings();

// Reloads the meet settings with the point options and copies the settings code, unit and
// mode and the column captions of the unit.
void loadPointResultSettings();

// The class a list reads: the chosen class number when the meet divides into classes,
// nothing (every stored row) otherwise.
std::optional<int> chosenClass();

} // namespace points
