#pragma once
// A report ready to draw: its template, the rows read from the work table, the formula
// values and the pages they fill.

#include "platform/report/page_layout.h"
#include "platform/report/report_template.h"
#include "platform/report/row_table.h"

#include <map>
#include <vector>

namespace report {

struct PreparedReport {
    ReportTemplate layout;
    RowTable rows;
    std::map<QString, QString> formulas;
    std::vector<Group> groups;
    std::vector<Page> pages;

    PreparedReport() = default;
    PreparedReport(PreparedReport&&) = default; // bands keep their addresses when moved
    PreparedReport& operator=(PreparedReport&&) = default;
    PreparedReport(const PreparedReport&) = delete;
    PreparedReport& operator=(const PreparedReport&) = delete;
};

// Resolves every column the template names against the table, sorts the rows by the
// template's order and lays the pages out. Throws ReportError (UnknownColumn) naming the
// template line of a column that the table lacks.
PreparedReport prepareReport(ReportTemplate layout, RowTable rows, std::map<QString, QString> formulas,
                             const QString& source);

} // namespace report
