#pragma once
// The printer object in the shape the drawing screens use: a current position in the
// current scale, a font, a draw width and colour, printed text, lines and boxes, page and
// document ends, paper size and orientation. It draws on a Surface: the system printer, a
// PDF file, the preview window or a recording for tests.
//
// A document begins with the first thing drawn. A new page is only started when something
// is drawn on it, so a page break on an empty page and one directly before the end of the
// document give no blank sheet.

#include "platform/printer/surface.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace printer {

// Scale modes by their usual numbers; Characters: 120 twips across, 240 twips down.
enum class ScaleMode { Twips = 1, Points = 2, Pixels = 3, Characters = 4, Inches = 5, Millimetres = 6, Centimetres = 7 };

enum class LineShape { Line, Box, FilledBox };

class Printer {
public:
    explicit Printer(std::shared_ptr<Surface> surface);

    Surface& surface() { return *surface_; }

    ScaleMode scaleMode() const { return scale_; }
    void setScaleMode(ScaleMode mode) { scale_ = mode; }
    double currentX() const;
    double currentY() const;
    void setCurrentX(double x);
    void setCurrentY(double y);
    // The left edge a line end returns to (0 unless set; the document's end resets it).
    double lineLeft() const;
    void setLineLeft(double x);
    double scaleWidth() const;  // drawing area in the current scale
    double scaleHeight() const;

    const Font& font() const { return font_; }
    void setFont(const Font& font) { font_ = font; }
    QString fontName() const { return font_.name; }
    void setFontName(const QString& name) { font_.name = name; }
    double fontSize() const { return font_.size; }
    void setFontSize(double points) { font_.size = points; }
    bool fontBold() const { return font_.bold; }
    void setFontBold(bool on) { font_.bold = on; }
    bool fontItalic() const { return font_.italic; }
    void setFontItalic(bool on) { font_.italic = on; }
    bool fontUnderline() const { return font_.underline; }
    void setFontUnderline(bool on) { font_.underline = on; }
    // The faces this printer offers, in list order (the mapping's names).
    QStringList fonts() const;

    int drawWidth() const { return drawWidth_; } // device dots
    void setDrawWidth(int dots) { drawWidth_ = dots < 1 ? 1 : dots; }
    QColor foreColor() const { return foreColor_; }
    void setForeColor(const QColor& color) { foreColor_ = color; }

    // Prints the text at the current position, then a line end: back to the left edge, one
    // line down. Line breaks inside the text start new lines.
    void print(const QString& text);
    // Prints the text and leaves the position just after it.
    void printOn(const QString& text);
    // Prints the text (one line) at the current position in a field width wide (current
    // scale): as printOn where it fits, otherwise condensed at the same height and baseline
    // so that it ends where the field ends (never past it). The position ends after the text
    // that fits, at the field's end after a condensed one.
    void printFitted(const QString& text, double width);
    // Draws from (x1, y1) to (x2, y2) in the current scale; the position ends at (x2, y2).
    void line(double x1, double y1, double x2, double y2, LineShape shape = LineShape::Line,
              std::optional<QColor> color = std::nullopt);

    double textWidth(const QString& text) const; // current scale
    double textHeight(const QString& text = QString()) const;

    void newPage();
    void endDoc();
    void killDoc(); // abandons the document being printed
    int page() const { return page_; }

    const Paper& paper() const { return paper_; }
    void setPaperSize(int code);
    void setOrientation(Orientation orientation);

private:
    double unitX() const; // twips per unit of the current scale
    double unitY() const;
    void startInk();      // begins the document or the pending page before drawing
    void printLine(const QString& text, bool lineEnd);
    void forgetDocument();

    std::shared_ptr<Surface> surface_;
    ScaleMode scale_ = ScaleMode::Twips;
    double x_ = 0; // twips
    double lineLeft_ = 0; // twips
    double y_ = 0;
    Font font_;
    int drawWidth_ = 1;
    QColor foreColor_ = Qt::black;
    Paper paper_;
    bool docOpen_ = false;
    bool pageHasInk_ = false;
    bool pageBreakPending_ = false;
    int page_ = 1;
};

} // namespace printer
