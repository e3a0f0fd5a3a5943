#include "platform/ui/grid_page_print.h"

#include "platform/printer/page_codes.h"
#include "platform/printer/printer.h"
#include "platform/ui/spread_grid.h"

#include <QHeaderView>
#include <QStringList>

#include <algorithm>
#include <numeric>

namespace ui {

namespace {

constexpr double kPadding = 60; // twips around a cell's text
const QString kCellFace = QStringLiteral("ＭＳ Ｐゴシック");

struct Layout {
    std::vector<int> columns; // grid columns printed
    std::vector<double> widths;
    printer::Font font;
    double headerHeight = 0;
    double rowHeight = 0;
};

QStringList linesOf(const QString& text) { return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n')); }

bool readsAsNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

Layout measure(const SpreadGrid& grid, const std::vector<int>& columns, int first, int last, bool headings,
               printer::Font font)
{
    Layout layout{columns, {}, font, 0, printer::textHeightTwips(font) + kPadding};
    int headerLines = 1;
    for (int c : columns) {
        double width = 0;
        if (headings) {
            const QStringList lines = linesOf(grid.text(0, c));
            headerLines = std::max<int>(headerLines, int(lines.size()));
            for (const QString& line : lines)
                width = std::max(width, printer::textWidthTwips(line, font));
        }
        for (int r = first; r <= last; ++r)
            width = std::max(width, printer::textWidthTwips(grid.text(r, c), font));
        layout.widths.push_back(width + 2 * kPadding);
    }
    layout.headerHeight = headings ? headerLines * printer::textHeightTwips(font) + kPadding : 0;
    return layout;
}

double lineHeight(const printer::PageLine& line, const printer::Font& fallback)
{
    double height = printer::textHeightTwips(fallback);
    for (const printer::PageRun& run : line)
        height = std::max(height, printer::textHeightTwips(run.font));
    return height;
}

double linesHeight(const std::vector<printer::PageLine>& lines, const printer::Font& fallback)
{
    double height = 0;
    for (const printer::PageLine& line : lines)
        height += lineHeight(line, fallback);
    return height;
}

class PagePainter {
public:
    PagePainter(printer::Printer& target, const GridPrintSettings& s, double pageWidth)
        : target_(target), left_(s.marginLeft), right_(pageWidth - s.marginRight)
    {
    }

    void text(double x, double y, const QString& text, const printer::Font& font, bool strikeOut = false)
    {
        target_.setFont(font);
        target_.setCurrentX(x);
        target_.setCurrentY(y);
        target_.printOn(text);
        if (strikeOut) {
            const double mid = y + printer::textHeightTwips(font) / 2;
            target_.line(x, mid, x + printer::textWidthTwips(text, font), mid);
        }
    }

    // Draws the lines from y down; returns the y under them.
    double pageLines(const std::vector<printer::PageLine>& lines, double y, const printer::Font& fallback)
    {
        for (const printer::PageLine& line : lines) {
            double leftX = left_;
            std::vector<std::pair<QString, const printer::PageRun*>> rightRuns;
            for (const printer::PageRun& run : line) {
                const QString t = run.pageNumber ? QString::number(target_.page()) : run.text;
                if (run.alignRight) {
                    rightRuns.emplace_back(t, &run);
                    continue;
                }
                text(leftX, y, t, run.font, run.strikeOut);
                leftX += printer::textWidthTwips(t, run.font);
            }
            double rightX = right_;
            for (const auto& entry : rightRuns)
                rightX -= printer::textWidthTwips(entry.first, entry.second->font);
            for (const auto& [t, run] : rightRuns) {
                text(rightX, y, t, run->font, run->strikeOut);
                rightX += printer::textWidthTwips(t, run->font);
            }
            y += lineHeight(line, fallback);
        }
        return y;
    }

private:
    printer::Printer& target_;
    double left_;
    double right_;
};

} // namespace

int printGridPages(const SpreadGrid& grid, const GridPrintSettings& s, printer::Printer& target)
{
    const printer::Orientation before = target.paper().orientation;
    if (s.orientation)
        target.setOrientation(*s.orientation);
    target.setScaleMode(printer::ScaleMode::Twips);
    const QSizeF page = printer::paperSizeTwips(target.paper());

    const int lastColumn = s.lastColumn > 0 ? std::min(s.lastColumn, grid.columnCount()) : grid.columnCount();
    std::vector<int> columns;
    for (int c = std::max(1, s.firstColumn); c <= lastColumn; ++c)
        if (!grid.isColumnHidden(c - 1))
            columns.push_back(c);
    int last = s.lastRow > 0 ? std::min(s.lastRow, grid.maxRows()) : grid.maxRows();
    if (s.dataOnly)
        while (last >= s.firstRow && std::none_of(columns.begin(), columns.end(),
                                                  [&](int c) { return !grid.text(last, c).trimmed().isEmpty(); }))
            --last;

    const double available = page.width() - s.marginLeft - s.marginRight;
    printer::Font font{kCellFace, grid.font().pointSizeF() > 0 ? grid.font().pointSizeF() : 9.0};
    Layout layout = measure(grid, columns, s.firstRow, last, s.columnHeadings, font);
    const double natural = std::accumulate(layout.widths.begin(), layout.widths.end(), 0.0);
    if (natural > available && available > 0) {
        font.size = std::max(4.0, font.size * available / natural);
        layout = measure(grid, columns, s.firstRow, last, s.columnHeadings, font);
    }
    const double tableWidth = std::accumulate(layout.widths.begin(), layout.widths.end(), 0.0);
    const printer::Font codeFont{QStringLiteral("ＭＳ ゴシック"), 12};
    const auto heading = printer::parsePageCodes(s.heading, codeFont);
    const auto footing = printer::parsePageCodes(s.footing, codeFont);
    const double footingTop = page.height() - s.marginBottom - linesHeight(footing, codeFont);
    const QColor shade = s.colour ? QColor(0xC0, 0xC0, 0xC0) : QColor(0xE0, 0xE0, 0xE0);

    PagePainter painter(target, s, page.width());
    int row = s.firstRow;
    int pages = 0;
    do {
        if (pages > 0)
            target.newPage();
        ++pages;
        double y = painter.pageLines(heading, s.marginTop, codeFont);
        const double tableTop = y;
        auto drawRow = [&](int r, double height) {
            double x = s.marginLeft;
            for (size_t i = 0; i < layout.columns.size(); ++i) {
                const double w = layout.widths[i];
                if (r == 0 && s.shadows)
                    target.line(x, y, x + w, y + height, printer::LineShape::FilledBox, shade);
                if (s.gridLines)
                    target.line(x, y, x + w, y + height, printer::LineShape::Box);
                double lineY = y + kPadding / 2;
                for (const QString& line : linesOf(grid.text(r, layout.columns[i]))) {
                    const double tw = printer::textWidthTwips(line, layout.font);
                    const double tx = r > 0 && readsAsNumber(line) ? x + w - kPadding - tw : x + kPadding;
                    painter.text(tx, lineY, line, layout.font);
                    lineY += printer::textHeightTwips(layout.font);
                }
                x += w;
            }
            y += height;
        };
        if (s.columnHeadings)
            drawRow(0, layout.headerHeight);
        for (bool first = true; row <= last && (first || y + layout.rowHeight <= footingTop); first = false) {
            drawRow(row, layout.rowHeight); // at least one row a page, however small the page
            ++row;
        }
        if (s.border && !layout.columns.empty())
            target.line(s.marginLeft, tableTop, s.marginLeft + tableWidth, y,
                        printer::LineShape::Box);
        painter.pageLines(footing, footingTop, codeFont);
    } while (row <= last);
    target.endDoc();
    target.setOrientation(before); // the next print starts from the printer's own setting
    return pages;
}

} // namespace ui
