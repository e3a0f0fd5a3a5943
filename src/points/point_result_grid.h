#pragma once
// The grids of the point result screens: five leading columns (place, target code, target
// name, total, tie correction) of which only the tie correction takes typing, a whole number
// 0 to 99999999.

#include <QStringList>

#include <functional>
#include <vector>

class QTabWidget;
class QWidget;

namespace ui {
class SpreadGrid;
}

namespace points {

inline constexpr int kCorrectionColumn = 5;

// A grid with the given headings; typing reaches column 5 only.
ui::SpreadGrid* makePointResultGrid(const QStringList& headings, QWidget* parent);

// Column widths in characters of the grid's font, from column 1.
void setColumnWidthsInCharacters(ui::SpreadGrid& grid, const std::vector<double>& widths);

// Makes every cell of rows 1..n exist, columns other than 5 read-only.
void lockAllButCorrection(ui::SpreadGrid& grid);

// Calls `typed` with the row's target code (column 2) and the cell's text whenever the
// operator changes a tie correction.
void onCorrectionTyped(ui::SpreadGrid& grid, std::function<void(const QString&, const QString&)> typed);

// Adds a tab (caption three blanks) whose page holds the grid.
void addGridTab(QTabWidget& tabs, ui::SpreadGrid* grid);

// Sets the tab captions of totalling mode "1" (総合), "2" (男子, 女子) or "3" (男子, 女子, 総合),
// tab 2 first and tab 0 last so that tab 0 ends in front, and shows the grids the mode uses
// and hides the others. False for any other mode, which changes nothing.
bool showModeTabs(QTabWidget& tabs, const QString& mode);

// The printed title of the list in front: "総  合" or "男  子" on tab 0 by its caption,
// "女  子" on tab 1, "総  合" on tab 2; empty on tab 0 before any result creation.
QString printTitleOfTab(const QTabWidget& tabs);

} // namespace points
