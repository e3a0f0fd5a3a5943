#pragma once
// What a printed document is drawn on. Coordinates are twips from the top-left corner of
// the page's drawing area; line widths are in device dots, as the printer object gives them.

#include <QColor>
#include <QFont>
#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "platform/platform_error.h"

#include <utility>

namespace printer {

// A print job that the printer could not start, continue or finish (no printer set up, a
// spooler or a file refusing it). The surface has abandoned the document: nothing of it is
// printed. A handler that does not classify it shows its text, as for the platform's
// printer error it stands for.
class PrintJobFailed : public platform::Error {
public:
    static constexpr int kNumber = 482;
    static QString errorText() { return QStringLiteral("プリンタ エラーです。"); }
    // reason: what the operator can mend ("プリンタが設定されていません。"), empty when unknown.
    explicit PrintJobFailed(QString reason = {}) : platform::Error(kNumber, errorText()), reason_(std::move(reason)) {}
    const QString& reason() const { return reason_; }

private:
    QString reason_;
};

struct Font {
    QString name = QStringLiteral("ＭＳ ゴシック");
    double size = 9.75; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int stretch = 100; // width of the glyphs in percent of the face's own: below 100 condensed
    bool operator==(const Font&) const = default;
};

enum class Orientation { Portrait = 1, Landscape = 2 };

// Paper by the Windows paper numbers the layouts store (8 A3, 9 A4, 10 A4 small, 11 A5,
// 12 B4, 13 B5); 0 keeps the device's own paper.
struct Paper {
    int code = 0;
    Orientation orientation = Orientation::Portrait;
};

// The Qt font that draws a face at a size: the mapped family, sized in twips as pixels so
// that one logical unit of a twips-scaled painter is one twip.
QFont qtFont(const Font& font);
double textWidthTwips(const QString& text, const Font& font);
double textHeightTwips(const Font& font);
// Page size of a paper in twips (the device default is A4).
QSizeF paperSizeTwips(const Paper& paper);
// The page size a paper code stands for (A4 for the device default and unknown codes).
QPageSize::PageSizeId paperSizeId(int code);

class Surface {
public:
    virtual ~Surface() = default;

    virtual QSizeF pageSize() const = 0; // drawing area, twips
    virtual double dotsPerInch() const = 0;
    virtual void setPaper(const Paper& paper) = 0; // for the next document
    // Whether the paper of that code can be printed on; a surface that lists no sizes takes any.
    virtual bool takesPaper(int /*code*/) const { return true; }

    virtual void beginDoc() = 0;
    virtual void newPage() = 0;
    virtual void endDoc() = 0;
    virtual void abortDoc() = 0;

    // Text with its top-left corner at the point.
    virtual void drawText(QPointF at, const QString& text, const Font& font, const QColor& color) = 0;
    virtual void drawLine(QPointF from, QPointF to, int widthDots, const QColor& color) = 0;
    virtual void drawBox(const QRectF& box, int widthDots, const QColor& color, bool filled) = 0;
};

} // namespace printer
