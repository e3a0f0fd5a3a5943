#pragma once
// The layout in use, in memory: per item its shift in millimetres (a larger X moves it left,
// a larger Y up), font, size, bold, italic and print flag. Loaded from CRSYS.mdb for one
// layout number, edited in the preview, stored back into the layout's rows.

#include "certificate/layout_format.h"

#include <QString>

#include <array>

namespace dao {
class Database;
} // namespace dao

namespace crs {

inline constexpr int kPositionCount = kLayoutItemCount + 1; // items 0..18, 殿 included

struct CurrentLayout {
    std::array<short, kPositionCount> x{};
    std::array<short, kPositionCount> y{};
    std::array<QString, kLayoutItemCount> fontName;
    std::array<short, kLayoutItemCount> fontSize{};
    std::array<bool, kLayoutItemCount> bold{};
    std::array<bool, kLayoutItemCount> italic{};
    std::array<short, kLayoutItemCount> showOrNot{}; // 0 printed, anything else left off
};

inline CurrentLayout gLayout;

// Positions and fonts of a layout; a missing name, position or font row gives "no current
// row" (3021) and a null value "invalid use of null" (94), leaving the rest unchanged.
void SUB_LayoutLoad(dao::Database& db, short number, CurrentLayout& layout);
// Print flags of a layout; without a row every item is printed.
void SUB_ShowOrNotLoad(dao::Database& db, short number, CurrentLayout& layout);

// Stores the print flags into the layout's row, adding the row when it has none.
void storeShowFlags(dao::Database& db, short number, const CurrentLayout& layout);
// Stores fonts, positions and flags into the layout's three rows, in one transaction; a
// layout without one of them stores nothing and throws "no current row" (3021).
void SUB_LayoutHozon(dao::Database& db, short number, const CurrentLayout& layout);

} // namespace crs
