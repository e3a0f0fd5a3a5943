/*
 * Keeps the drawing position in twips and translates calls made in the current scale for the
 * surface. Because of that, changing the scale mode moves nothing; only the numbers read back
 * differ. What leaves ink goes through startInk, which opens the document or a pending page at the
 * last moment, while newPage merely notes the break. Text advances the position by its measured
 * size, and shapes leave it at their end point. Ending, killing or losing a document resets
 * position, left edge and page number, but font, scale, colour and paper stay.
 */
#include "platform/printer/printer.h"

#include "platform/printer/font_mapping.h"

#include <algorithm>
#include <cmath>

namespace printer {

Printer::Printer(std::shared_ptr<Surface> surface) : surface_(std::move(surface)) {}

double Printer::unitX() const
{
    switch (scale_) {
    case ScaleMode::Twips: return 1;
    case ScaleMode::Points: return 20;
    // Depends on the surface: 2.4 twips at 600 dots per inch, 15 at 96.
    case ScaleMode::Pixels: return 1440.0 / surface_->dotsPerInch();
    case ScaleMode::Characters: return 120;
    case ScaleMode::Inches: return 1440;
    case ScaleMode::Millimetres: return 1440 / 25.4;
    case ScaleMode::Centimetres: return 1440 / 2.54;
    }
    return 1;
}

double Printer::unitY() const { return scale_ == ScaleMode::Characters ? 240 : unitX(); }

double Printer::currentX() const { return x_ / unitX(); }
double Printer::currentY() const { return y_ / unitY(); }
void Printer::setCurrentX(double x) { x_ = x * unitX(); }
void Printer::setCurrentY(double y) { y_ = y * unitY(); }
double Printer::lineLeft() const { return lineLeft_ / unitX(); }
void Printer::setLineLeft(double x) { lineLeft_ = x * unitX(); }
double Printer::scaleWidth() const { return surface_->pageSize().width() / unitX(); }
double Printer::scaleHeight() const { return surface_->pageSize().height() / unitY(); }

QStringList Printer::fonts() const { return printerFontNames(); }

void Printer::startInk()
{
    // A job the surface has abandoned is forgotten here too: the next print starts afresh.
    try {
        if (!docOpen_) {
            // The paper is handed over only here, so a change made while a document is open waits
            // for the next one.
            surface_->setPaper(paper_);
            surface_->beginDoc();
            docOpen_ = true;
        } else if (pageBreakPending_) {
            surface_->newPage();
        }
    } catch (const PrintJobFailed&) {
        forgetDocument();
        throw;
    }
    // Reached only when the surface call succeeded.
    pageBreakPending_ = false;
    pageHasInk_ = true;
}

void Printer::printLine(const QString& text, bool lineEnd)
{
    if (!text.isEmpty()) {
        startInk();
        surface_->drawText(QPointF(x_, y_), text, font_, foreColor_);
    }
    // In an open document an empty line just moves the position; it does not start a pending page.
    if (lineEnd) {
        if (text.isEmpty() && !docOpen_)
            startInk(); // an empty line still starts the document, as any print does
        x_ = lineLeft_;
        y_ += textHeightTwips(font_);
    } else {
        x_ += textWidthTwips(text, font_);
    }
}

void Printer::print(const QString& text)
{
    // An empty text still splits into one empty piece, so it moves down one line.
    const QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (const QString& l : lines)
        printLine(l, true);
}

void Printer::printOn(const QString& text)
{
    const QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    // Only the last piece gets no line end: "a\nb" leaves the position after b, and "a\n" leaves
    // it at the left edge of the next line.
    for (qsizetype i = 0; i < lines.size(); ++i)
        printLine(lines[i], i + 1 < lines.size());
}

void Printer::printFitted(const QString& text, double width)
{
    const double field = width * unitX();
    const double natural = textWidthTwips(text, font_);
    if (natural <= field) {
        printLine(text, false);
        return;
    }
    // The stretch is a whole percentage: rounded down, the text ends at most a hundredth of
    // its width before the field's end.
    Font condensed = font_;
    // With a stretch of 100, a field of 1440 twips and a natural width of 2000, the result is 72.
    // At least 1 is kept for very narrow fields.
    condensed.stretch = std::max(1, static_cast<int>(std::floor(font_.stretch * field / natural)));
    startInk();
    surface_->drawText(QPointF(x_, y_), text, condensed, foreColor_);
    // Advances by the field, not by the drawn width, so what follows lines up even when rounding
    // leaves the text slightly short.
    x_ += field;
}

void Printer::line(double x1, double y1, double x2, double y2, LineShape shape, std::optional<QColor> color)
{
    startInk();
    const QPointF from(x1 * unitX(), y1 * unitY());
    const QPointF to(x2 * unitX(), y2 * unitY());
    const QColor ink = color.value_or(foreColor_);
    if (shape == LineShape::Line)
        surface_->drawLine(from, to, drawWidth_, ink);
    else
        surface_->drawBox(QRectF(from, to), drawWidth_, ink, shape == LineShape::FilledBox);
    x_ = to.x();
    y_ = to.y();
}

double Printer::textWidth(const QString& text) const
{
    double widest = 0;
    for (const QString& l : QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n'))
        widest = std::max(widest, textWidthTwips(l, font_));
    return widest / unitX();
}

double Printer::textHeight(const QString& text) const
{
    // An empty text counts as one line, which gives the line height by default.
    const qsizetype lines = text.count(u'\n') + 1;
    return static_cast<double>(lines) * textHeightTwips(font_) / unitY();
}

void Printer::newPage()
{
    // Clearing pageHasInk_ makes further breaks before any drawing count as one. The page number
    // rises at once, before the surface starts the sheet.
    if (docOpen_ && pageHasInk_) {
        pageBreakPending_ = true;
        pageHasInk_ = false;
        ++page_;
    }
    x_ = 0;
    y_ = 0;
}

void Printer::endDoc()
{
    const bool open = docOpen_;
    // Reset before the surface is called, so that an exception from its endDoc leaves this object
    // ready for a new document; the open flag is saved first for that reason.
    forgetDocument();
    if (open)
        surface_->endDoc();
}

void Printer::killDoc()
{
    // With no document open there is nothing to abort, but position, left edge and page number are
    // still reset.
    if (docOpen_)
        surface_->abortDoc();
    forgetDocument();
}

void Printer::forgetDocument()
{
    docOpen_ = pageHasInk_ = pageBreakPending_ = false;
    page_ = 1;
    x_ = y_ = lineLeft_ = 0;
}

void Printer::setPaperSize(int code) { paper_.code = code; }

void Printer::setOrientation(Orientation orientation) { paper_.orientation = orientation; }

} // namespace printer
