#pragma once
// A surface that keeps every drawing operation instead of drawing: tests read it, and the
// preview replays it onto the preview window's printer.

#include "platform/printer/surface.h"

#include <vector>

namespace printer {

struct DrawOp {
    enum class Kind { BeginDoc, NewPage, EndDoc, AbortDoc, Text, Line, Box, FilledBox };
    Kind kind;
    QPointF from;  // text: top-left corner; line and box: first corner
    QPointF to;    // line and box: second corner
    QString text;
    Font font;
    QColor color;
    int widthDots = 0;
};

class RecordingSurface : public Surface {
public:
    explicit RecordingSurface(double dotsPerInch = 600);

    const std::vector<DrawOp>& ops() const { return ops_; }
    // The drawing operations of one page (1 = first) of all that was recorded.
    std::vector<DrawOp> page(int number) const;
    int pageCount() const;
    const Paper& paper() const { return paper_; }
    void clear() { ops_.clear(); }

    QSizeF pageSize() const override { return paperSizeTwips(paper_); }
    double dotsPerInch() const override { return dpi_; }
    void setPaper(const Paper& paper) override { paper_ = paper; }
    void beginDoc() override;
    void newPage() override;
    void endDoc() override;
    void abortDoc() override;
    void drawText(QPointF at, const QString& text, const Font& font, const QColor& color) override;
    void drawLine(QPointF from, QPointF to, int widthDots, const QColor& color) override;
    void drawBox(const QRectF& box, int widthDots, const QColor& color, bool filled) override;

private:
    std::vector<DrawOp> ops_;
    Paper paper_;
    double dpi_;
};

// Draws recorded operations on another surface, document and page breaks included.
void replay(const std::vector<DrawOp>& ops, Surface& target);

} // namespace printer
