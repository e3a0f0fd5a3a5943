#pragma once
// One point system of `SWPNT` in the open meet, exchanged as 21 texts: index 0 the name
// (20 bytes when read), 1-20 the points for places 1-20. Failures show their box under
// "ポイント取得".

#include <QString>

#include <array>

namespace dao {
class Recordset;
}

using PointTexts = std::array<QString, 21>;

// True when the system's row was found and read; the texts are cleared first.
bool FNC_PointGet(short number, PointTexts& points);

// Writes the system's row (adds it when missing); false for a number outside 1-99 and on
// failure. A row changed by another terminal meanwhile asks whether to overwrite.
bool FNC_PointPut(short number, const PointTexts& points);

// The save of FNC_PointPut on a dynaset of the system's rows opened by the caller: edits
// its first row or adds one, then saves. Answered No, the overwrite question requeries the
// dynaset, which then holds the other terminal's row.
bool pointRowSave(dao::Recordset& rs, short number, const PointTexts& points);
