#pragma once
// Text of a PDF file page by page, as pdftotext -layout reads it. (Linking this file also
// gives the test run the application object that painting needs.)

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace report::test {

QStringList pdfPages(const QString& path);

// The headings of a page as a reader meets them: those printed above its first row, and all.
// Headings are the lines matching `heading` (the matched part, blanks simplified); the first
// row is the first other line matching `row`.
struct PageHeadings {
    QString firstRow; // empty when the page prints no row
    QStringList aboveFirstRow;
    QStringList all;
};
std::vector<PageHeadings> pageHeadings(const QStringList& pages, const QRegularExpression& heading,
                                       const QRegularExpression& row);

// Checks that every page prints a row and that its first row stands under a heading printed on
// that page; with `groupsWhole`, also that no heading stands on two pages (a group that fits on
// a page is not split over two). Returns what pageHeadings read.
std::vector<PageHeadings> expectRowsUnderHeadings(const QStringList& pages, const QRegularExpression& heading,
                                                  const QRegularExpression& row, bool groupsWhole);

} // namespace report::test
