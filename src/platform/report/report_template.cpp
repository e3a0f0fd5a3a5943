/*
 * Answers questions about a parsed template: which band has a kind, which group levels exist and
 * how large the turned paper is. The band pointers it hands out point into the template's own
 * vector and hold only while that vector is unchanged.
 */
#include "platform/report/report_template.h"

#include "platform/report/row_table.h"

namespace report {

const Band* ReportTemplate::band(Band::Kind kind) const
{
    for (const Band& b : bands) {
        if (b.kind == kind)
            return &b;
    }
    return nullptr;
}

std::vector<Group> ReportTemplate::groups() const
{
    std::vector<Group> result;
    for (const Band& b : bands) {
        if (b.kind != Band::Kind::GroupHeader && b.kind != Band::Kind::GroupFooter)
            continue;
        // Header and footer of one column meet in one entry: header A, header B, footer B, footer
        // A give the groups A, B.
        auto it = std::find_if(result.begin(), result.end(), [&](const Group& g) {
            return columnKey(g.column) == columnKey(b.groupColumn);
        });
        if (it == result.end()) {
            result.push_back(Group{b.groupColumn, -1, nullptr, nullptr});
            it = result.end() - 1;
        }
        (b.kind == Band::Kind::GroupHeader ? it->header : it->footer) = &b;
    }
    return result;
}

QSizeF ReportTemplate::paperSizeMm() const
{
    const QSizeF size = QPageSize(paper).size(QPageSize::Millimeter);
    // Landscape swaps the sides: A4 becomes 297 by 210.
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

} // namespace report
