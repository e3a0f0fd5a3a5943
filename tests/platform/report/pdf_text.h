#pragma once
// Helpers of the report tests: a GUI application for painting, and the text of a PDF file
// page by page as pdftotext -layout reads it.

#include <QString>
#include <QStringList>

namespace report::test {

// Creates the application object once; painting text needs one.
void ensureApplication();

QStringList pdfPages(const QString& path);

} // namespace report::test
