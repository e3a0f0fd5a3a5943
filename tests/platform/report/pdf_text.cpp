/*
 * Reads PDFs back as text so that tests can check what was printed. pdfPages runs pdftotext and
 * gives one string per page, pageHeadings sorts the lines of each page into headings and a first
 * row, and expectRowsUnderHeadings puts gtest expectations on that result. A static initialiser
 * registers the environment that holds the QApplication, so it is known to gtest before any test
 * runs.
 */
#include "pdf_text.h"

#include <QApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace report::test {

namespace {

// Painting text needs an application object. It lives for the whole test run and goes
// before the program's static objects do, as Qt's printing support expects.
class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // QApplication keeps referring to argc and argv for as long as it lives, so they are
        // static and outlast this call.
        static int argc = 1;
        static char name[] = "test_report";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

// gtest owns the environments it is given.
[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace

// An empty list means that pdftotext did not start, ran for over 60 seconds or ended with a
// nonzero code. The argument "-" sends the text to standard output.
QStringList pdfPages(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return {};
    // "a\fb\f" splits into "a", "b" and "", and the last piece is dropped. Just one piece goes, so
    // a blank last page still counts.
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast(); // pdftotext ends every page with a form feed
    return pages;
}

std::vector<PageHeadings> pageHeadings(const QStringList& pages, const QRegularExpression& heading,
                                       const QRegularExpression& row)
{
    std::vector<PageHeadings> read;
    for (const QString& page : pages) {
        PageHeadings p;
        for (const QString& line : page.split(u'\n')) {
            // Headings are tried first, so a line matching both patterns is never taken as a row.
            // For the lines H1, row, H2 the result is aboveFirstRow = {H1} and all = {H1, H2}.
            if (const auto m = heading.match(line); m.hasMatch()) {
                p.all << m.captured(0).simplified();
                if (p.firstRow.isEmpty())
                    p.aboveFirstRow << p.all.back();
            } else if (p.firstRow.isEmpty() && row.match(line).hasMatch()) {
                p.firstRow = line;
            }
        }
        // A page without headings or rows gets an entry too, which keeps the indexes of the result
        // equal to those of `pages`.
        read.push_back(p);
    }
    return read;
}

std::vector<PageHeadings> expectRowsUnderHeadings(const QStringList& pages, const QRegularExpression& heading,
                                                  const QRegularExpression& row, bool groupsWhole)
{
    const std::vector<PageHeadings> read = pageHeadings(pages, heading, row);
    // Groups are told apart by heading text alone. A heading repeated on one page counts once,
    // since the pages are held in a set.
    std::map<QString, std::set<size_t>> pagesOfHeading;
    for (size_t p = 0; p < read.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1) + ":\n" + pages[static_cast<qsizetype>(p)].toStdString());
        EXPECT_FALSE(read[p].firstRow.isEmpty()) << "the page prints no row";
        EXPECT_FALSE(read[p].aboveFirstRow.isEmpty())
            << "the page begins with a row under no heading: " << read[p].firstRow.toStdString();
        for (const QString& h : read[p].all)
            pagesOfHeading[h].insert(p);
    }
    if (groupsWhole) {
        for (const auto& [text, onPages] : pagesOfHeading)
            EXPECT_EQ(onPages.size(), 1u) << text.toStdString() << " is split over pages";
    }
    return read;
}

} // namespace report::test
