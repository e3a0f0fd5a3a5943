/*
 * Tests the steps beneath the control: a template given as a string is parsed, prepared with rows
 * in memory and then drawn. The same prepared report goes through writePdf and through a QPrinter,
 * and pdfinfo and pdftotext read the resulting files. The other tests cover the numbering of PDF
 * files and the cutting of text that is too wide for its field.
 */
#include "platform/report/prepared_report.h"
#include "platform/report/report_output.h"
#include "platform/report/template_parser.h"

#include "pdf_text.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

using namespace report;

namespace {

// One detail band and one row make exactly one page. "t.rpt" is only a name passed along, as the
// template text comes from the string.
PreparedReport onePageReport(const QString& paper, const QString& orientation)
{
    const QString text = QStringLiteral("report table=W paper=%1 orientation=%2\n"
                                        "detail height=6\n"
                                        "field x=0 y=0 w=50 column=名前\n")
                             .arg(paper, orientation);
    RowTable rows;
    rows.columns = {QStringLiteral("名前")};
    rows.rows.push_back({QStringLiteral("自由形の行")});
    return prepareReport(parseTemplate(text, QStringLiteral("t.rpt")), std::move(rows), {}, QStringLiteral("t.rpt"));
}

// "Page size:      728.504 x 1031.81 pts (JIS B4)" → the two sizes, rounded.
QString pageSize(const QString& pdf)
{
    // Gives an empty string when no size line is found, for instance when pdfinfo cannot be run,
    // so the caller's comparison fails.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(u'\n')) {
        if (!line.startsWith(QStringLiteral("Page size:")))
            continue;
        // "Page size:" has 10 characters. What follows splits into "728.504", "x", "1031.81" and
        // so on, so parts 0 and 2 are the width and height and give "729x1032".
        const QStringList parts = line.mid(10).simplified().split(u' ');
        return QStringLiteral("%1x%2").arg(qRound(parts[0].toDouble())).arg(qRound(parts[2].toDouble()));
    }
    return {};
}

} // namespace

TEST(ReportOutput, PaperAndOrientationReachThePdfWriterAndThePrinter)
{
    QTemporaryDir dir;
    // The sizes are in points of 1/72 inch: A4 is 210 x 297 mm, or 595 x 842 points. Landscape
    // swaps the two numbers.
    const struct {
        QString paper, orientation, points;
    } cases[] = {
        {QStringLiteral("A4"), QStringLiteral("portrait"), QStringLiteral("595x842")},
        {QStringLiteral("A4"), QStringLiteral("landscape"), QStringLiteral("842x595")},
        {QStringLiteral("B4"), QStringLiteral("portrait"), QStringLiteral("729x1032")},
        {QStringLiteral("B4"), QStringLiteral("landscape"), QStringLiteral("1032x729")},
    };
    int n = 0;
    for (const auto& c : cases) {
        const PreparedReport report = onePageReport(c.paper, c.orientation);
        // n goes up here and is used again for the printer's file, so w1.pdf and p1.pdf belong to
        // the same case.
        const QString written = dir.filePath(QStringLiteral("w%1.pdf").arg(++n));
        writePdf(report, written, QStringLiteral("title"));

        // The printer path (printer and preview) draws with the printer's own coordinates.
        const QString printed = dir.filePath(QStringLiteral("p%1.pdf").arg(n));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        // Paper and orientation must be set before painting starts, because they fix the size of
        // the first page.
        setUpPrinter(report, printer);
        paintOnPrinter(report, printer);

        for (const QString& pdf : {written, printed}) {
            EXPECT_EQ(pageSize(pdf), c.points) << pdf.toStdString();
            const QStringList pages = test::pdfPages(pdf);
            ASSERT_EQ(pages.size(), 1);
            EXPECT_TRUE(pages[0].contains(QStringLiteral("自由形の行")));
        }
    }
}

TEST(ReportOutput, PdfFilesAreNumberedAfterTheHighestNumberInTheFolder)
{
    QTemporaryDir dir;
    EXPECT_EQ(QFileInfo(nextPdfPath(dir.path(), QStringLiteral("一覧.rpt"))).fileName(), QStringLiteral("0001_一覧.pdf"));
    for (const char* name : {"0003_a.pdf", "0012_b.pdf", "notes.pdf", "0040_c.txt"}) {
        // Opening for writing is enough to create the file; it stays empty, since the test is
        // about names.
        QFile file(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(QFileInfo(nextPdfPath(dir.path(), QStringLiteral("一覧.rpt"))).fileName(), QStringLiteral("0013_一覧.pdf"));
}

TEST(ReportOutput, TextWiderThanItsFieldIsCutAtTheRight)
{
    // Five letters take 8.8 mm and a sixth would end at about 10.6 mm, beyond the field's 10 mm.
    // Column B starts at 12 mm and so stays clear of the cut text.
    const QString text = QStringLiteral("report table=W font=IPAGothic size=10\n"
                                        "detail height=6\n"
                                        "field x=0 y=0 w=10 column=A\n"
                                        "field x=12 y=0 w=40 align=right column=B\n");
    RowTable rows;
    rows.columns = {QStringLiteral("A"), QStringLiteral("B")};
    // At 10 points a half-width letter is 1.76 mm wide: five fit in 10 mm.
    rows.rows.push_back({QStringLiteral("ABCDEFGHIJ"), QStringLiteral("右寄せ")});
    const PreparedReport report =
        prepareReport(parseTemplate(text, QStringLiteral("t.rpt")), std::move(rows), {}, QStringLiteral("t.rpt"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cut.pdf"));
    writePdf(report, pdf, QString());
    // value(0) gives an empty string if no page could be read, so the expectations fail with a
    // message instead of indexing an empty list.
    const QString page = test::pdfPages(pdf).value(0);
    EXPECT_TRUE(page.contains(QStringLiteral("ABCDE"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("ABCDEF"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("右寄せ")));
}
