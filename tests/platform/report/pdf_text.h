#pragma once
// Text of a PDF file page by page, as pdftotext -layout reads it. (Linking this file also
// gives the test run the application object that painting needs.)

#include <QString>
#include <QStringList>

namespace report::test {

QStringList pdfPages(const QString& path);

} // namespace report::test
