/*
 * Turns a parsed template, the rows and the formula values into one object that is ready to draw.
 * Column names become indexes first, then the rows are sorted, and the pages are laid out last
 * because they depend on both the groups and the row order. A column name the table lacks stops
 * the work with an error before any sorting or layout.
 */
#include "platform/report/prepared_report.h"

#include "platform/report/report_error.h"

namespace report {
namespace {

class ColumnResolver {
public:
    ColumnResolver(const RowTable& rows, const QString& table, const QString& source)
        : rows_(rows), table_(table), source_(source)
    {
    }

    int operator()(const QString& column, int line) const
    {
        const int index = rows_.columnIndex(column);
        if (index < 0) {
            throw ReportError(ReportErrorNumber::UnknownColumn,
                              QStringLiteral("テンプレート「%1」の %2 行目: 列「%3」がワークテーブル「%4」にありません")
                                  .arg(source_)
                                  .arg(line)
                                  .arg(column, table_));
        }
        return index;
    }

private:
    const RowTable& rows_;
    QString table_;
    QString source_;
};

} // namespace

PreparedReport prepareReport(ReportTemplate layout, RowTable rows, std::map<QString, QString> formulas,
                             const QString& source)
{
    PreparedReport report;
    report.layout = std::move(layout);
    report.rows = std::move(rows);
    report.formulas = std::move(formulas);
    // Built only after the rows have moved into the report, because the resolver keeps a reference
    // to them.
    const ColumnResolver resolve(report.rows, report.layout.table, source);

    for (Band& band : report.layout.bands) {
        // The index is dropped here: the call only proves that the column exists, so the group
        // lookup further down cannot yield -1.
        if (!band.groupColumn.isEmpty())
            resolve(band.groupColumn, band.line);
        for (Item& item : band.items) {
            if (item.kind == Item::Kind::Column)
                item.columnIndex = resolve(item.text, item.line);
            if (item.condition)
                item.condition->columnIndex = resolve(item.condition->column, item.line);
        }
    }
    std::vector<int> order;
    for (const QString& column : report.layout.orderBy)
        order.push_back(resolve(column, report.layout.reportLine));
    report.rows.sortBy(order);

    // Groups point at bands inside report.layout, so they are taken once the layout has reached
    // its place.
    report.groups = report.layout.groups();
    for (Group& group : report.groups)
        group.columnIndex = report.rows.columnIndex(group.column);
    report.pages = layoutPages(report.layout, report.groups, report.rows);
    return report;
}

} // namespace report
