#pragma once
// The page heading and footing codes of the grid's page printing: "/fn" with a font name and
// "/fz" with a size in points, each in double quotation marks; "/fb", "/fi", "/fu", "/fk" with
// 1 or 0 (bold, italic, underline, strike-out); "/fs" with a digit stores the font so
// described under that number and "/f" with a digit switches to it; "/l" and "/r" align what
// follows left or right; "/n" ends a line; "/p" is the page number. Anything else is text.

#include "platform/printer/surface.h"

#include <QString>

#include <vector>

namespace printer {

struct PageRun {
    Font font;
    bool strikeOut = false;
    bool alignRight = false;
    bool pageNumber = false; // the run stands for the page number
    QString text;
    bool operator==(const PageRun&) const = default;
};

// The runs of one printed line, in order.
using PageLine = std::vector<PageRun>;

// The lines of a heading or footing; text after the last "/n" makes a line only when there
// is some. `start` is the font before the first code.
std::vector<PageLine> parsePageCodes(const QString& codes, const Font& start);

} // namespace printer
