#pragma once
// The spreadsheet grid's own page printing: a cell range of the grid drawn on the printer
// object page by page, under a page heading and over a page footing written in the page
// codes (platform/printer/page_codes.h), with margins in twips, orientation, column and row
// headings, border, grid lines and header shading as asked.

#include "platform/printer/surface.h"

#include <QString>

#include <optional>

namespace printer {
class Printer;
}

namespace ui {

class SpreadGrid;

struct GridPrintSettings {
    int marginLeft = 0; // twips
    int marginRight = 0;
    int marginTop = 0;
    int marginBottom = 0;
    std::optional<printer::Orientation> orientation; // none: the printer's own; restored after
    int firstRow = 1;
    int lastRow = 0; // 0: the grid's last row
    int firstColumn = 1;
    int lastColumn = 0; // 0: the grid's last column
    bool columnHeadings = true;
    bool rowHeadings = false; // printed only where the grid shows them
    bool border = true;
    bool gridLines = true;
    bool shadows = false; // header cells shaded
    bool colour = false;  // false prints black on white
    bool dataOnly = true; // rows after the last one with text in the range are left out
    QString jobName;
    QString cancelText;
    QString heading; // page codes
    QString footing;
};

// Prints the range; hidden columns are left out. Columns too wide for the page are drawn
// in a smaller font. Returns the number of pages.
int printGridPages(const SpreadGrid& grid, const GridPrintSettings& settings, printer::Printer& target);

} // namespace ui
