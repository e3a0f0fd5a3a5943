#pragma once
// The point options of SWPSYS: their captions on the options screen and their save.

#include <QString>
#include <QStringList>

#include <cstddef>

namespace points {

// The options screen's caption, under which its save reports errors.
QString optionsTitle();

// The button captions of option group 1 to 5 (unit, grouping, target events, ties, precision).
QStringList optionCaptions(int group);

// The hint each group shows when one of its buttons is chosen.
QString optionHint(int group);

// Element `element` of gSysd as a whole number; `whenBlank` when it holds none.
short sysdShort(size_t element, int whenBlank);

} // namespace points

// Writes gSysd elements 43 to 47 into the SWPSYS row FLDA 0, adding it when missing. Errors
// are reported under the options screen's caption.
void SUB_PointOptionSave();
