#pragma once
// What the two point result screens print their grids under: the page heading naming the
// meet, the list and the class, and the page footing with the system's name and the page.

#include <QString>

namespace ui {
class SpreadGrid;
struct GridPrintSettings;
} // namespace ui

namespace points {

// The list-title piece of a heading: "/l/n/l/f2" and the title ("総  合", "男  子", "女  子").
QString titlePiece(const QString& title);

// The heading codes: the meet name, then the title piece, five blanks and the class name.
QString resultPageHeading(const QString& meetName, const QString& titlePiece, const QString& className);
QString resultPageFooting();

// The class name of a class box item ("01  一般" -> "一般"): from the third character, 20
// characters, blanks trimmed.
QString classNameOfItem(const QString& itemText);

// Prints the grid on the program's printer (the printer, or a PDF in the print-to-PDF
// folder) under the settings, with "印刷" as job name and "印刷の中止" as cancel text.
void printResultGrid(const ui::SpreadGrid& grid, ui::GridPrintSettings settings);

} // namespace points
