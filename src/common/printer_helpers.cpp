/*
 * Draws text, rules and boxes on a printer target and picks typefaces from a list. Text goes out
 * in two steps: position and font size first, then the print call that starts there. A FieldLine
 * only gathers pieces with their widths; its printing decides whether they go out as one text or
 * with condensed fields between plain runs. The font size set on the target stays in force for
 * what is drawn next.
 */
#include "common/printer_helpers.h"

#include "common/byte_text.h"
#include "common/text_trim.h"

#include <algorithm>
#include <cmath>

namespace {

// Whole-number arguments: rounded half to even, as the drawing code always passed them.
double asInteger(double value) { return std::nearbyint(value); }

// A P marks a proportional face and a leading @ a vertical one, each looked for in half and full
// width: ゴシック passes, Ｐゴシック does not. The search is case-sensitive and covers the whole name, so a
// capital P anywhere rules a face out.
bool isFixedHorizontal(const QString& name)
{
    for (const QString& mark : {QStringLiteral("P"), QStringLiteral("Ｐ"), QStringLiteral("@"), QStringLiteral("＠")})
        if (name.contains(mark))
            return false;
    return true;
}

// Width of a field of n bytes in the target's current font and scale.
double fieldWidth(const printer::Printer& target, int bytes) { return target.textWidth(QString(bytes, u' ')); }

} // namespace

FieldLine& FieldLine::append(const QString& plain)
{
    pieces_.push_back({plain, 0});
    return *this;
}

FieldLine& FieldLine::append(const FieldLine& more)
{
    pieces_.insert(pieces_.end(), more.pieces_.begin(), more.pieces_.end());
    return *this;
}

FieldLine& FieldLine::appendField(const QString& text, int bytes)
{
    const QString kept = trimTrailingHalfWidthBlanks(text);
    // Zero bytes marks plain text, so a field is at least 1 wide. The length is taken after
    // trimming, so trailing blanks alone never make a field overflow.
    pieces_.push_back({kept, std::max(bytes, 1), FNC_ByteLen(kept)});
    return *this;
}

QString FieldLine::text() const
{
    QString line;
    for (const Piece& piece : pieces_)
        line += piece.inLine();
    return line;
}

QString FieldLine::Piece::inLine() const
{
    if (bytes == 0)
        return text;
    // In a field of 10, a text of 6 bytes gets 4 blanks and one of 12 is cut to 10.
    return overflows() ? FNC_ByteLeft(text, bytes) : text + QString(bytes - length, u' ');
}

void SUB_PrtFieldLine(printer::Printer& target, double x, double y, double fontSize, const FieldLine& line)
{
    // Where every field fits, this prints the line's text in one piece, as SUB_PrtText does.
    SUB_PrtPosSet(target, x, y, fontSize);
    QString held; // what prints as it is, gathered up to the next condensed field
    for (const FieldLine::Piece& piece : line.pieces_) {
        if (!piece.overflows()) {
            held += piece.inLine();
            continue;
        }
        target.printOn(held);
        held.clear();
        target.printFitted(piece.text, fieldWidth(target, piece.bytes));
    }
    // Runs even when nothing is held, since this call ends the line that printOn left open.
    target.print(held);
}

void SUB_PrtPosSet(printer::Printer& target, double x, double y, double fontSize)
{
    target.setCurrentX(asInteger(x));
    target.setCurrentY(asInteger(y));
    target.setFontSize(asInteger(fontSize));
}

void SUB_PrtText(printer::Printer& target, double x, double y, double fontSize, const QString& text)
{
    SUB_PrtPosSet(target, x, y, fontSize);
    target.print(text);
}

void SUB_PrtLine(printer::Printer& target, double x1, double y1, double x2, double y2, int kind)
{
    using printer::LineShape;
    target.setScaleMode(printer::ScaleMode::Characters);
    target.setDrawWidth(3);
    SUB_PrtPosSet(target, 0, 0, 1);
    switch (kind) {
    case 1: target.line(x1, y1, x2, y2, LineShape::Box); break;
    case 2: target.line(x1, y1, x2, y2, LineShape::FilledBox); break;
    case 3: target.line(x1, y1, x2, y1); break;
    case 4: target.line(x1, y1, x1, y2); break;
    case 5: target.line(x1, y1, x2, y2, LineShape::Box, QColor(255, 255, 255)); break;
    default: target.line(x1, y1, x2, y2); break;
    }
    target.setDrawWidth(1);
}

void SUB_PrtFontGet(QString& gothic, QString& mincho, const QStringList& fontList)
{
    gothic.clear();
    mincho.clear();
    for (const QString& name : fontList) {
        if ((name.contains(QStringLiteral("ｺﾞｼｯｸ")) || name.contains(QStringLiteral("ゴシック")))
            && isFixedHorizontal(name)) {
            gothic = name;
            break;
        }
    }
    // A loop of its own, as the first one stops at its match and a mincho face may stand earlier
    // in the list.
    for (const QString& name : fontList) {
        if (name.contains(QStringLiteral("明朝")) && isFixedHorizontal(name)) {
            mincho = name;
            break;
        }
    }
}
