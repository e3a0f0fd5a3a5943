/*
 * Prints through Printer onto real PDF files and examines them with the command line tools
 * pdftotext, pdftoppm and pdfinfo, which must be installed. The tests cover text and boxes on a
 * page, the numbering of files in a folder, and a recorded document replayed onto a PDF surface.
 * Each test has its own temporary folder, and a document must be ended before a tool reads its
 * file.
 */
#include "platform/printer/font_mapping.h"
#include "platform/printer/painter_surface.h"
#include "platform/printer/printer.h"
#include "platform/printer/recording_surface.h"

#include "gui_app.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace printer;

namespace {

// Waits up to 30 seconds and returns the standard output only. A program that is missing or fails
// without output gives an empty string, so the caller's check for expected text fails.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class PdfOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guiApp();
        installFontSubstitutions();
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
};

TEST_F(PdfOutputTest, TextAndBoxesReachThePdfPage)
{
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    Printer prt(std::make_shared<PrinterSurface>(PrinterSurface::Output::PdfFile, path));
    prt.setPaperSize(9);
    prt.setScaleMode(ScaleMode::Characters);
    prt.setFontName(QStringLiteral("ＭＳ 明朝"));
    prt.setFontSize(12);
    prt.setCurrentX(2);
    prt.setCurrentY(2);
    prt.print(QStringLiteral("第１回水泳大会"));
    prt.setDrawWidth(6);
    prt.line(10, 10, 40, 20, LineShape::Box);              // black frame
    prt.line(50, 10, 80, 20, LineShape::FilledBox);        // black block
    prt.line(10, 30, 40, 40, LineShape::Box);              // black frame ...
    // Has to come after the black frame on the same corners: the later drawing covers the earlier
    // one, and the last check below relies on that.
    prt.line(10, 30, 40, 40, LineShape::Box, QColor(Qt::white)); // ... covered in white
    prt.endDoc();

    EXPECT_TRUE(run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")})
                    .contains(QStringLiteral("第１回水泳大会")));
    // At 72 dpi one pixel is one point. With -singlefile the tool adds no page number to the name,
    // so the picture is page.png, as read below.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), path, dir.filePath(QStringLiteral("page"))});
    const QImage image(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(image.isNull());
    // 72 dpi: a character cell is 6 x 12 pixels.
    auto dark = [&](int col, int row) { return qGray(image.pixel(col * 6, row * 12)) < 128; };
    // Cell (10, 15) is pixel (60, 180), on the left edge of the frame that spans rows 10 to 20.
    // Column 25 lies between its sides and must stay light, which tells a frame from a filled box.
    EXPECT_TRUE(dark(10, 15)) << "left edge of the frame";
    EXPECT_FALSE(dark(25, 15)) << "inside of the frame";
    EXPECT_TRUE(dark(65, 15)) << "inside of the filled box";
    EXPECT_FALSE(dark(10, 35)) << "a frame drawn over in white";
}

TEST_F(PdfOutputTest, EachDocumentGoesToTheNextNumberedFileOfTheFolder)
{
    // The test keeps its own pointer to the surface because lastFile() is asked of the surface,
    // not of the printer.
    auto surface = std::make_shared<PrinterSurface>(PrinterSurface::Output::PdfFolder, dir.path());
    Printer prt(surface);
    prt.print(QStringLiteral("one"));
    prt.endDoc();
    prt.print(QStringLiteral("two"));
    // A page break stays within the document, while endDoc() closes the file. Three printed texts
    // therefore give two files, the second with two pages.
    prt.newPage();
    prt.print(QStringLiteral("three"));
    prt.endDoc();
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}),
              QStringList({QStringLiteral("0001_printer.pdf"), QStringLiteral("0002_printer.pdf")}));
    const QString second = run(QStringLiteral("pdfinfo"), {surface->lastFile()});
    EXPECT_TRUE(second.contains(QRegularExpression(QStringLiteral("Pages:\\s+2"))));
}

TEST_F(PdfOutputTest, ARecordingReplaysOntoAPrinter)
{
    // The preview window draws a recorded document this way.
    auto recording = std::make_shared<RecordingSurface>();
    Printer prt(recording);
    prt.print(QStringLiteral("一頁目"));
    prt.newPage();
    prt.print(QStringLiteral("二頁目"));
    prt.endDoc();
    const QString path = dir.filePath(QStringLiteral("replayed.pdf"));
    PrinterSurface pdf(PrinterSurface::Output::PdfFile, path);
    // The recorded operations go straight to the PDF surface without a Printer, page break and
    // document end included, so the file is complete when this returns.
    replay(recording->ops(), pdf);
    const QString text = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("一頁目")));
    EXPECT_TRUE(text.contains(QStringLiteral("二頁目")));
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {path}).contains(QRegularExpression(QStringLiteral("Pages:\\s+2"))));
}

} // namespace
