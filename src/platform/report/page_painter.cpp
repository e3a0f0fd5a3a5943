/*
 * Draws laid-out report pages onto a paged Qt device. paintReport() walks the pages in order and
 * hands each to one BandPainter, which goes through the page's bands and their items, skips those
 * whose condition fails, and draws the rest. Positions stay in millimetres until an item is drawn
 * and are scaled to device units there. Fonts, measured widths and the painter's current font and
 * text pen are remembered between items to avoid repeated work.
 */
#include "platform/report/page_painter.h"

#include "platform/printer/font_mapping.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <deque>
#include <unordered_map>

namespace report {
namespace {

// Widths are cached per font because the same text measures differently in another one.
struct DeviceFont {
    FontSpec spec;
    QFont font;
    QFontMetricsF metrics;
    QHash<QString, double> advances; // list columns repeat the same texts row after row

    double advance(const QString& text)
    {
        const auto known = advances.constFind(text);
        if (known != advances.constEnd())
            return *known;
        const double measured = metrics.horizontalAdvance(text);
        advances.insert(text, measured);
        return measured;
    }
};

class BandPainter {
public:
    // The scale is device dots per millimetre: 600 dpi gives 600 / 25.4, about 23.6. The report is
    // held by reference and must outlive this object.
    BandPainter(const PreparedReport& report, QPainter& painter, QPaintDevice& device)
        : report_(report), painter_(painter), device_(device),
          pxPerMmX_(device.logicalDpiX() / 25.4), pxPerMmY_(device.logicalDpiY() / 25.4),
          pageCount_(QString::number(report.pages.size()))
    {
    }

    void paintPage(const Page& page, int pageNumber)
    {
        pageNumber_ = QString::number(pageNumber);
        currentFont_ = nullptr; // a new page may start from a fresh painter state (preview pages)
        textPenSet_ = false;
        for (const Placement& placed : page.bands) {
            const QPointF origin(report_.layout.marginLeft, placed.top);
            for (const Item& item : placed.band->items) {
                if (visible(item, placed.row))
                    paintItem(item, origin, placed.row);
            }
        }
    }

private:
    // Row -1 marks a band without a row, such as the page header of an empty table; its cells read
    // as empty.
    QString cell(int row, int column) const
    {
        return row < 0 ? QString() : cellText(report_.rows.rows[row][column]);
    }

    bool visible(const Item& item, int row) const
    {
        if (!item.condition)
            return true;
        return item.condition->holds(cell(row, item.condition->columnIndex));
    }

    QString textOf(const Item& item, int row) const
    {
        QString text;
        switch (item.kind) {
        case Item::Kind::Text:
            text = item.text;
            // Replacing {page} first cannot damage {pages}, because the closing brace is part of
            // the pattern.
            text.replace(QStringLiteral("{page}"), pageNumber_).replace(QStringLiteral("{pages}"), pageCount_);
            return text;
        case Item::Kind::Column:
            text = cell(row, item.columnIndex);
            break;
        case Item::Kind::Formula: {
            const auto it = report_.formulas.find(item.text);
            text = it == report_.formulas.end() ? QString() : it->second;
            break;
        }
        default:
            return {};
        }
        // The comparison ignores blanks around the text, but text that stays is returned
        // untrimmed. Fixed texts have returned above and are not hidden by value.
        if (item.hasHideValue && text.trimmed() == item.hideValue)
            return {};
        return text;
    }

    // Resolves an item's font once for the whole report, not once per row it is drawn for.
    DeviceFont& fontOf(const Item& item)
    {
        // For an item seen for the first time, operator[] inserts a null pointer, which is filled
        // in below. Keys are item addresses, so the template's items must not move while painting.
        DeviceFont*& resolved = itemFonts_[&item];
        if (!resolved)
            resolved = &fontFor(item.font);
        return *resolved;
    }

    DeviceFont& fontFor(const FontSpec& spec)
    {
        for (DeviceFont& f : fonts_) {
            if (f.spec == spec)
                return f;
        }
        QFont font(spec.family);
        font.setPointSizeF(spec.size);
        font.setBold(spec.bold);
        font.setStyleHint(QFont::AnyStyle, QFont::PreferDefault);
        fonts_.push_back(DeviceFont{spec, font, QFontMetricsF(font, &device_), {}});
        return fonts_.back();
    }

    void paintItem(const Item& item, QPointF origin, int row)
    {
        const QPointF topLeft = toDevice(origin + QPointF(item.x, item.y));
        if (item.kind == Item::Kind::Line || item.kind == Item::Kind::Box) {
            painter_.setPen(QPen(Qt::black, item.lineWidth * pxPerMmX_, Qt::SolidLine, Qt::FlatCap));
            painter_.setBrush(Qt::NoBrush);
            // The line pen has replaced the text pen, so the next text must set its own again.
            textPenSet_ = false;
            const QPointF size(item.w * pxPerMmX_, item.h * pxPerMmY_);
            if (item.kind == Item::Kind::Line)
                painter_.drawLine(topLeft, topLeft + size);
            else
                painter_.drawRect(QRectF(topLeft, QSizeF(size.x(), size.y())));
            return;
        }
        QString text = textOf(item, row);
        if (text.isEmpty())
            return;
        DeviceFont& font = fontOf(item);
        const double width = item.w * pxPerMmX_;
        double advance = font.advance(text);
        // Cuts from the end until the text fits, with half a device unit of tolerance: at a width
        // of 472.4, an advance of 472.8 stays whole and 473 loses a character. A surrogate pair
        // goes as one, so no half character remains.
        while (advance > width + 0.5 && !text.isEmpty()) { // a field never spills over its neighbours
            text.chop(text.back().isLowSurrogate() && text.size() > 1 ? 2 : 1);
            advance = font.advance(text);
        }
        // With a width of 100 and an advance of 60, centred text starts 20 units in and
        // right-aligned text 40.
        double x = topLeft.x();
        if (item.align == Align::Center)
            x += (width - advance) / 2;
        else if (item.align == Align::Right)
            x += width - advance;
        // drawText() takes the baseline, hence the ascent. An item with a height centres its line
        // in it: 40 units for a 30-unit font moves the text down 5, and a font taller than the
        // item moves it up.
        double y = topLeft.y() + font.metrics.ascent();
        if (item.h > 0)
            y += (item.h * pxPerMmY_ - font.metrics.height()) / 2;
        if (&font != currentFont_) { // each change is a state change in the PDF stream
            painter_.setFont(font.font);
            currentFont_ = &font;
        }
        if (!textPenSet_) {
            painter_.setPen(Qt::black);
            textPenSet_ = true;
        }
        painter_.drawText(QPointF(x, y), text);
    }

    QPointF toDevice(QPointF mm) const { return {mm.x() * pxPerMmX_, mm.y() * pxPerMmY_}; }

    const PreparedReport& report_;
    QPainter& painter_;
    QPaintDevice& device_;
    const double pxPerMmX_, pxPerMmY_;
    const QString pageCount_;
    QString pageNumber_;
    std::deque<DeviceFont> fonts_; // a deque keeps the addresses itemFonts_ holds
    std::unordered_map<const Item*, DeviceFont*> itemFonts_;
    const DeviceFont* currentFont_ = nullptr;
    bool textPenSet_ = false;
};

} // namespace

void paintReport(const PreparedReport& report, QPainter& painter, QPagedPaintDevice& device)
{
    printer::installFontSubstitutions(); // templates name the faces the system asks for
    BandPainter bands(report, painter, device);
    // The device already stands on its first page, so newPage() comes only between pages; calling
    // it for the first would leave a blank sheet in front.
    for (size_t i = 0; i < report.pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        bands.paintPage(report.pages[i], static_cast<int>(i) + 1);
    }
}

} // namespace report
