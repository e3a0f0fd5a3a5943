#pragma once
// A report template in memory: the page, the bands and what each band draws.
// Lengths are millimetres; item positions are relative to their band's top left corner,
// which lies inside the page margins. The text format is described in data/templates/FORMAT.md.

#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace report {

struct FontSpec {
    QString family;
    double size = 0; // points
    bool bold = false;
    bool operator==(const FontSpec&) const = default;
};

enum class Align { Left, Center, Right };

// Draw the item only when a column of the band's row holds (or does not hold) a text.
// The value may list alternatives separated by "|": the column holds one of them.
struct Condition {
    QString column;
    QString value;
    bool equal = true;
    int columnIndex = -1; // resolved against the work table when the print runs

    bool holds(const QString& cell) const
    {
        const bool found = value.contains(u'|') ? value.split(u'|').contains(cell) : cell == value;
        return found == equal;
    }
};

struct Item {
    enum class Kind { Text, Column, Formula, Line, Box };
    Kind kind = Kind::Text;
    double x = 0, y = 0, w = 0, h = 0; // a line runs from (x, y) to (x + w, y + h)
    QString text;                      // fixed text (Text), column name (Column) or formula name
    QString hideValue;                 // Column/Formula: a value shown as blank, when hasHideValue
    bool hasHideValue = false;
    Align align = Align::Left;
    FontSpec font;                     // filled from the report's default where the item sets none
    double lineWidth = 0.2;            // Line, Box
    std::optional<Condition> condition;
    int line = 0;                      // line of the template file, for messages
    int columnIndex = -1;              // resolved against the work table when the print runs
};

struct Band {
    enum class Kind { PageHeader, GroupHeader, Detail, GroupFooter, PageFooter };
    Kind kind = Kind::Detail;
    double height = 0;
    QString groupColumn;    // group bands: the column whose change starts a new group
    bool newPage = false;   // group header: every group after the first starts a new page
    bool keepTogether = false; // group header: a group that fits on a page is not split across two
    bool repeat = false;    // group header: printed again at the top of each page its group continues on
    int rowsPerPage = 0;    // detail: at most this many rows on one page (0 = as many as fit)
    std::vector<Item> items;
    int line = 0;
};

struct Group {
    QString column;
    int columnIndex = -1;
    const Band* header = nullptr;
    const Band* footer = nullptr;
};

struct FormulaDefault {
    QString name;
    QString value;
};

struct ReportTemplate {
    QString table;       // work table the report reads
    QStringList orderBy; // columns the rows are sorted by before printing
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double marginTop = 10, marginRight = 10, marginBottom = 10, marginLeft = 10;
    FontSpec font{QStringLiteral("ＭＳ ゴシック"), 10, false};
    QString title; // document title when the control sets none
    int reportLine = 1; // line of the report statement, for messages
    std::vector<FormulaDefault> formulas;
    std::vector<Band> bands; // in file order

    const Band* band(Band::Kind kind) const;
    // Group levels, outermost first, in the order their headers or footers first appear.
    std::vector<Group> groups() const;
    // Paper size in millimetres, turned by the orientation.
    QSizeF paperSizeMm() const;
};

} // namespace report
