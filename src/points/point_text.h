#pragma once
// Point texts: points are kept as whole tenths and stored as fixed texts with one decimal.

#include <QString>

namespace points {

// The largest total or subtotal the 6-character text holds: 9999.9 points.
inline constexpr int kMaxStoredTenths = 99999;

// A subtotal or total text of `tenths`: the whole part right-aligned in 4, ".", the tenths
// digit ("  12.5"); the empty text for zero or less. Callers keep tenths within
// kMaxStoredTenths.
QString pointText(int tenths);

// The tenths a stored point text or point-system value reads as (rounded); 0 when empty
// or not a number.
int pointTenths(const QString& text);

// A point-system value of `tenths` (0 to 999) as stored in SWPNT: " 9.5", "12.0".
QString systemValueText(int tenths);

// The calculated-mark field of SWPSET for a settings code ("11" -> FLDC ... "43" -> FLDN);
// empty for any other code.
QString markField(const QString& settingsCode);

} // namespace points
