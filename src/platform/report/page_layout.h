#pragma once
// Splits a report into pages: which band stands where on which page, and for which row.

#include "platform/report/report_template.h"
#include "platform/report/row_table.h"

#include <vector>

namespace report {

struct Placement {
    const Band* band = nullptr;
    double top = 0; // millimetres from the paper's top edge
    int row = -1;   // the row whose values the band shows; -1 for none
};

struct Page {
    std::vector<Placement> bands;
    int firstRow = -1; // first row printed on the page (its header shows this row's values)
    int lastRow = -1;  // last row printed on the page (its footer shows this row's values)
};

// Text of a cell as the report prints it: null prints as nothing.
QString cellText(const QVariant& value);

// Lays the rows out page by page. The groups' column indexes must be resolved against `rows`.
// Group headers show their group's first row, group footers its last; a group header is
// kept on the page of its first detail row. A header marked keep-together keeps its whole
// group on one page when the group fits on one; a header marked repeat is printed again
// (showing its group's first row) at the top of each page its group continues on. An empty
// table gives one page with the page bands.
std::vector<Page> layoutPages(const ReportTemplate& t, const std::vector<Group>& groups, const RowTable& rows);

} // namespace report
