/*
 * Drives ReportControl from its setters to the finished output, using a template written to a
 * temporary folder and rows held in memory. ZU_PRINT_TO_PDF_DIR turns each print into a PDF file,
 * which the tests read back through pdfPages; the preview and printer tests unset it to reach
 * those destinations. The row source factory looks at the fixture's table when a print asks for
 * data, so a test adds its rows first and then calls setAction(1) or printReport.
 */
#include "platform/report/report_control.h"
#include "platform/report/report_error.h"

#include "pdf_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QPointer>

using namespace report;

namespace {

// Time has no default value here while 見出し has one, which the test of a cleared formula slot
// relies on. The fourth column serves two items: its own field hides "0", and the text 区切り is
// drawn just for rows where it is "A".
const char* const kTemplate = R"(report table=一覧 order=フィールド1 paper=A4 title="一覧表"
formula name=見出し value="既定の見出し"
formula name=Time
pageheader height=15
  field x=0 y=0 w=120 formula=見出し
  field x=130 y=0 w=60 formula=Time
groupheader column=フィールド2 height=8
  text x=0 y=1 w=30 "組"
  field x=10 y=1 w=20 column=フィールド2
detail height=6
  field x=0 y=0 w=20 align=right column=フィールド1
  field x=25 y=0 w=80 column=フィールド3
  field x=110 y=0 w=20 column=フィールド4 hide="0"
  text x=140 y=0 w=30 if="フィールド4=A" "区切り"
pagefooter height=8
  text x=0 y=0 w=190 align=center "{page} / {pages}"
)";

class ReportControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        pdfDir_ = dir_.filePath(QStringLiteral("pdf"));
        // Set before any print. The fixture only names this folder and does not create it.
        qputenv("ZU_PRINT_TO_PDF_DIR", pdfDir_.toUtf8());
        templatePath_ = dir_.filePath(QStringLiteral("一覧.rpt"));
        restoreTemplate();
        // No such file is made. The path is handed to the factory below, which records it and
        // answers from memory.
        control_.setDataFiles(0, dir_.filePath(QStringLiteral("PRINT.MDB")));
        // The lambda holds `this` and reads table_ when it is called, so the columns set below and
        // rows added later by a test are seen.
        control_.setRowSourceFactory([this](const QString& dataFile) {
            openedDataFile_ = dataFile;
            auto source = std::make_unique<MemoryRowSource>();
            source->add(QStringLiteral("一覧"), table_);
            return source;
        });
        table_.columns = {QStringLiteral("フィールド1"), QStringLiteral("フィールド2"), QStringLiteral("フィールド3"),
                          QStringLiteral("フィールド4")};
    }

    void TearDown() override { qunsetenv("ZU_PRINT_TO_PDF_DIR"); }

    // Puts back both the file's text and the control's file name, because a failure case may have
    // changed either.
    void restoreTemplate()
    {
        writeTemplate(QString::fromUtf8(kTemplate));
        control_.setReportFileName(templatePath_);
    }

    void writeTemplate(const QString& text)
    {
        // The file is closed when `file` goes out of scope, so the text is on disk before the
        // control reads it. A failed ASSERT leaves just this helper, not the calling test.
        QFile file(templatePath_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }

    // The values follow the order of table_.columns, フィールド1 to フィールド4, so `heat` is the column the
    // template groups by.
    void addRow(int number, int heat, const QString& name, const QString& mark = QString())
    {
        table_.rows.push_back({number, heat, name, mark});
    }

    // Members are destroyed in reverse order: the control, whose factory points into this fixture,
    // goes before the table and the folder.
    QTemporaryDir dir_;
    QString pdfDir_;
    QString templatePath_;
    RowTable table_;
    QString openedDataFile_;
    ReportControl control_;
};

} // namespace

TEST_F(ReportControlTest, PrintsRowsFormulasAndPageNumbersIntoNumberedPdfFiles)
{
    // Rows 0 to 29 form group 1 and rows 30 to 59 group 2. At 6 mm each, 60 rows need 360 mm, more
    // than the 297 mm of an A4 page, so the report has to break. Row 5 alone has the mark "A".
    for (int i = 0; i < 60; ++i)
        addRow(i, i < 30 ? 1 : 2, QStringLiteral("選手%1").arg(i, 2, 10, QChar(u'0')), i == 5 ? QStringLiteral("A") : QStringLiteral("0"));
    // A slot number is not tied to the order of the template's formula lines: slot 1 fills the
    // first one and slot 0 the second, matched by the name before "=". Single and double quotes
    // are both used.
    control_.setFormulas(1, QStringLiteral("見出し='第10回 記録会'"));
    control_.setFormulas(0, QStringLiteral("Time=\"2024/05/01 09:30\""));
    control_.setAction(1);

    EXPECT_EQ(openedDataFile_, dir_.filePath(QStringLiteral("PRINT.MDB")));
    const QString first = control_.lastOutputFile();
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("0001_一覧.pdf"));
    const QStringList pages = test::pdfPages(first);
    ASSERT_EQ(pages.size(), control_.lastPageCount());
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("第10回 記録会")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("2024/05/01 09:30")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("選手00")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("区切り"))); // row 5 carries the mark
    EXPECT_EQ(pages[0].count(QStringLiteral("区切り")), 1);
    // フィールド4 is the last thing on such a line, so a printed "0" would stand right before the line
    // break.
    EXPECT_FALSE(pages[0].contains(QStringLiteral(" 0\n"))); // "0" cells are hidden
    EXPECT_TRUE(pages.back().contains(QStringLiteral("選手59")));
    // arg replaces both %1 marks, so a report of two pages must end with "2 / 2".
    EXPECT_TRUE(pages.back().contains(QStringLiteral("%1 / %1").arg(pages.size())));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("1 / %1").arg(pages.size())));

    // The next print gets the next number; a cleared slot falls back to the template's value.
    control_.setFormulas(1, QString());
    control_.setAction(1);
    EXPECT_EQ(QFileInfo(control_.lastOutputFile()).fileName(), QStringLiteral("0002_一覧.pdf"));
    EXPECT_TRUE(test::pdfPages(control_.lastOutputFile())[0].contains(QStringLiteral("既定の見出し")));
    // The second print must leave the first file in place.
    EXPECT_TRUE(QFileInfo::exists(first));
}

// The table has columns but no rows; the report still gives one page, with its footer counting "1
// / 1".
TEST_F(ReportControlTest, EmptyWorkTablePrintsOnePage)
{
    control_.setAction(1);
    EXPECT_EQ(control_.lastPageCount(), 1);
    EXPECT_TRUE(test::pdfPages(control_.lastOutputFile())[0].contains(QStringLiteral("1 / 1")));
}

TEST_F(ReportControlTest, FailuresRaiseTheControlsErrorAndWriteNothing)
{
    // Each case spoils one thing in an otherwise printable setup. フィールド30 is not among the four
    // columns, 別の表 is not a table the memory source holds, and the formula in slot 3 has no "="
    // with a value.
    const struct {
        std::function<void()> arrange;
        ReportErrorNumber expected;
    } cases[] = {
        {[&] { control_.setReportFileName(dir_.filePath(QStringLiteral("ない.rpt"))); },
         ReportErrorNumber::TemplateUnreadable},
        {[&] { control_.setReportFileName(QString()); }, ReportErrorNumber::TemplateUnreadable},
        {[&] { writeTemplate(QStringLiteral("report table=一覧\ndetail height=abc\n")); },
         ReportErrorNumber::TemplateSyntax},
        {[&] { writeTemplate(QStringLiteral("report table=一覧\ndetail height=5\nfield x=0 y=0 w=5 column=フィールド30\n")); },
         ReportErrorNumber::UnknownColumn},
        {[&] { writeTemplate(QStringLiteral("report table=別の表\ndetail height=5\n")); },
         ReportErrorNumber::DataUnreadable},
        {[&] { control_.setFormulas(3, QStringLiteral("見出し")); }, ReportErrorNumber::FormulaSyntax},
    };
    // Every case prints twice: setAction(1) has to throw, while printReport has to return the same
    // number and leave its message in lastErrorText.
    for (const auto& c : cases) {
        restoreTemplate();
        table_.rows.clear();
        addRow(1, 1, QStringLiteral("a"));
        c.arrange();
        try {
            control_.setAction(1);
            ADD_FAILURE() << "printed despite error " << static_cast<int>(c.expected);
        } catch (const platform::Error& e) { // what a procedure's error handler catches
            EXPECT_EQ(e.number(), static_cast<int>(c.expected)) << e.text().toStdString();
            EXPECT_FALSE(e.generalText().isEmpty());
        }
        EXPECT_EQ(control_.printReport(), static_cast<int>(c.expected));
        EXPECT_FALSE(control_.lastErrorText().isEmpty());
        // The folder is shared by all cases, so one stray file would also fail those after it. A
        // folder that was never created lists as empty too.
        EXPECT_TRUE(QDir(pdfDir_).entryList(QDir::Files).isEmpty());
        // restoreTemplate does not touch formula slots, so a bad formula left here would spoil any
        // case that followed.
        control_.setFormulas(3, QString());
    }
}

// setAction(0) prints nothing, whereas printReport needs no action value and returns 0 on success.
TEST_F(ReportControlTest, OnlyActionOneRuns)
{
    control_.setAction(0);
    EXPECT_TRUE(control_.lastOutputFile().isEmpty());
    EXPECT_EQ(control_.printReport(), 0);
    EXPECT_FALSE(control_.lastOutputFile().isEmpty());
}

TEST_F(ReportControlTest, PreviewWindowStaysOpenWithTheRowsItRead)
{
    qunsetenv("ZU_PRINT_TO_PDF_DIR");
    for (int i = 0; i < 60; ++i)
        addRow(i, 1, QStringLiteral("選手%1").arg(i));
    control_.setDestination(Destination::Window);
    control_.setWindowTitle(QStringLiteral("新記録一覧印刷"));
    control_.setAction(1);
    table_.rows.clear(); // the screen empties its work table as soon as the print returns

    QPrintPreviewDialog* shown = nullptr;
    // The test holds no pointer to the preview, so it searches the application's top-level windows
    // for a visible one.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(window); dialog && dialog->isVisible())
            shown = dialog;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("新記録一覧印刷"));
    auto* pages = shown->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(pages, nullptr);
    // This makes the preview draw its pages again, now that table_ is empty. A page count that
    // still equals lastPageCount shows that the window does not depend on the fixture's rows.
    pages->updatePreview();
    EXPECT_EQ(pages->pageCount(), control_.lastPageCount());
    EXPECT_GE(control_.lastPageCount(), 2);
    EXPECT_TRUE(control_.lastOutputFile().isEmpty());

    QPointer<QPrintPreviewDialog> guard(shown);
    shown->close();
    // No event loop runs in the test, so the deletion put off by close() is carried out here by
    // hand; the QPointer turns null once the dialog is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull()); // the window goes when it is closed
}

TEST_F(ReportControlTest, PrinterDestinationWithoutAPrinterIsAnError)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed; this test would print on it";
    qunsetenv("ZU_PRINT_TO_PDF_DIR");
    control_.setDestination(Destination::Printer);
    EXPECT_EQ(control_.printReport(), static_cast<int>(ReportErrorNumber::PrinterUnavailable));
}
