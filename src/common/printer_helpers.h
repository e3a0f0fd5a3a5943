#pragma once
// Placing text, rules and boxes on a drawing target, and picking the printer's gothic and
// mincho faces, for the screens that draw their pages themselves.

#include "platform/printer/font_mapping.h"
#include "platform/printer/printer.h"

#include <QString>
#include <QStringList>

#include <vector>

// Current position (x, y) in the target's current scale and the font size in points.
// The arguments are whole numbers: fractions are rounded as to 16-bit integers.
void SUB_PrtPosSet(printer::Printer& target, double x, double y, double fontSize);

// SUB_PrtPosSet, then the text followed by a line end.
void SUB_PrtText(printer::Printer& target, double x, double y, double fontSize, const QString& text);

// A line of fixed-width text built from pieces, some of them fields of a set width in bytes
// whose text (a name as the register holds it) may be wider than the field.
class FieldLine {
public:
    FieldLine() = default;
    explicit FieldLine(const QString& plain) { append(plain); }
    FieldLine& append(const QString& plain);
    FieldLine& append(const FieldLine& more);
    // A field of the width; blanks at the text's end do not count.
    FieldLine& appendField(const QString& text, int bytes);

    // The line as one text, each field cut or blank-padded to its width.
    QString text() const;

private:
    friend void SUB_PrtFieldLine(printer::Printer&, double, double, double, const FieldLine&);
    struct Piece {
        QString text;
        int bytes = 0; // 0: plain text, printed as it is
        int length = 0; // the text's own bytes, measured once

        bool overflows() const { return bytes > 0 && length > bytes; }
        // The piece as the line's text has it: a field cut or blank-padded to its width.
        QString inLine() const;
    };
    std::vector<Piece> pieces_;
};

// SUB_PrtText of the line's text where every field holds its text whole; otherwise the
// line piece by piece at the same places, each field too narrow for its text printing it
// whole, condensed to end where the field ends.
void SUB_PrtFieldLine(printer::Printer& target, double x, double y, double fontSize, const FieldLine& line);

// One figure in character cells with a thick pen: 1 box, 2 filled box, 3 horizontal rule at
// y1, 4 vertical rule at x1 from y1 to y2, 5 box in white, anything else a straight line.
// Leaves the target in character cells, draw width 1 and font size 1 point.
void SUB_PrtLine(printer::Printer& target, double x1, double y1, double x2, double y2, int kind);

// The first fixed-pitch, horizontal gothic and mincho faces of the font list (empty when none).
void SUB_PrtFontGet(QString& gothic, QString& mincho,
                    const QStringList& fontList = printer::printerFontNames());
