#pragma once
// Placing text, rules and boxes on a drawing target, and picking the printer's gothic and
// mincho faces, for the screens that draw their pages themselves.

#include "platform/printer/font_mapping.h"
#include "platform/printer/printer.h"

#include <QString>
#include <QStringList>

// Current position (x, y) in the target's current scale and the font size in points.
// The arguments are whole numbers: fractions are rounded as to 16-bit integers.
void SUB_PrtPosSet(printer::Printer& target, double x, double y, double fontSize);

// SUB_PrtPosSet, then the text followed by a line end.
void SUB_PrtText(printer::Printer& target, double x, double y, double fontSize, const QString& text);

// One figure in character cells with a thick pen: 1 box, 2 filled box, 3 horizontal rule at
// y1, 4 vertical rule at x1 from y1 to y2, 5 box in white, anything else a straight line.
// Leaves the target in character cells, draw width 1 and font size 1 point.
void SUB_PrtLine(printer::Printer& target, double x1, double y1, double x2, double y2, int kind);

// The first fixed-pitch, horizontal gothic and mincho faces of the font list (empty when none).
void SUB_PrtFontGet(QString& gothic, QString& mincho,
                    const QStringList& fontList = printer::printerFontNames());
