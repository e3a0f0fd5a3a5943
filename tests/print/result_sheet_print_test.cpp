// The result sheets in programme form: the drawing of each edition against its golden
// display list, the text of their PDFs, a run that fails, and the screens from the menu.

#include "print/result_sheet_page.h"
#include "print/result_sheet_screens.h"

#include "booklet_meet.h"
#include "golden_display_list.h"
#include "common/db_error.h"
#include "common/swgene.h"
#include "gui_app.h"
#include "longest_texts.h"
#include "meet_fixture.h"
#include "pdf_text.h"
#include "platform/dao/database.h"
#include "platform/printer/painter_surface.h"
#include "platform/printer/printer.h"
#include "platform/printer/system_printer.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "print/print_screens.h"
#include "result_sheet_meet.h"
#include "shell/screen_table.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace print::booklet;

namespace {

class ResultSheets : public ::testing::Test {
protected:
    ResultSheets() { guiApp(); }
    ~ResultSheets() override { ui::forms::unloadAll(); }

    testsupport::MeetDatabase meet{resultsheetmeet::meetSql()};
    testsupport::OpenedMeet opened{meet.path()};
    ui::ScriptedMessageBoxes boxes;
    // Shared with the printer below, so a test can read what was drawn. It must be declared first,
    // because the printer is built from it.
    std::shared_ptr<printer::RecordingSurface> surface = std::make_shared<printer::RecordingSurface>();
    printer::Printer target{surface};

    // Events 1 and 2 are the whole programme of this meet, the individual final and the relay, so
    // each run goes through both kinds of block.
    static RunChoice everyEvent(Mode mode)
    {
        RunChoice choice;
        choice.events = {1, 2};
        choice.mode = mode;
        return choice;
    }
};

// Sorted by name, and limited to PDF files so that nothing else in the folder counts.
QStringList pdfFiles(const QTemporaryDir& folder)
{
    return QDir(folder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

TEST_F(ResultSheets, EachEditionDrawsItsGoldenDisplayList)
{
    // The edition is held by reference; the edition functions return references, so the cases copy
    // nothing. Between them the two cases cover both editions, each in a different mode.
    struct Case {
        const Edition& edition;
        Mode mode;
        const char* golden;
    };
    const Case cases[] = {
        {eightHeatResultEdition(), Mode::ContinuousRecords, "result_sheet_form33_records.txt"},
        {tenHeatResultEdition(), Mode::OneEvent, "result_sheet_form76_one_event.txt"},
    };
    for (const Case& c : cases) {
        // The surface gathers drawing operations over all runs, so without this the second golden
        // list would start with the first run's drawing.
        surface->clear();
        RunChoice choice = everyEvent(c.mode);
        choice.frame = true;
        ASSERT_EQ(printResultSheets(c.edition, choice, target), RunOutcome::Completed) << c.golden;
        bookletmeet::expectGolden(surface->ops(), c.golden);
    }
    // One completion box for each of the two runs; a size check that fails stops here, before the
    // boxes are read.
    ASSERT_EQ(boxes.shown().size(), 2U);
    for (const ui::MsgRequest& done : boxes.shown()) {
        EXPECT_EQ(done.text, QStringLiteral("印刷完了"));
        EXPECT_EQ(done.title, dberr::appTitle()) << "both editions report under the program's title";
    }
}

TEST_F(ResultSheets, PdfShowsPlacesResultsLegsAndFooter)
{
    for (const Edition* edition : {&eightHeatResultEdition(), &tenHeatResultEdition()}) {
        QTemporaryDir folder;
        // Writes real PDF files to the temporary folder, so the text is checked as it comes out of
        // the finished document and not from the recorded drawing. Each edition gets a folder of
        // its own, which keeps the file count to one run.
        printer::Printer onPaper(
            std::make_shared<printer::PrinterSurface>(printer::PrinterSurface::Output::PdfFolder, folder.path()));
        ASSERT_EQ(printResultSheets(*edition, everyEvent(Mode::Continuous), onPaper), RunOutcome::Completed);
        const QStringList files = pdfFiles(folder);
        ASSERT_EQ(files.size(), 1) << "the continuous methods print one document";
        const QString text = report::test::pdfPages(folder.filePath(files.front())).join(QLatin1Char('\n'));
        const std::string form = edition->formName.toStdString();
        for (const char* expected : {"Computer Data by", "山田", "58.20", "大会新", "OP", "失格", "中村",
                                     "吉田", "東中", "29.50", "NR", "大会"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << form << " " << expected;
        // The name holds a full-width blank, and the text read back from a PDF may show a gap
        // differently, so any white space or none is accepted.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("東京ＳＣ\\s*Ａ")))) << form << ": the relay team";
        // The final uses 6 lanes. The rows of lane 7 and lane 50 both carry the goal 50.00, a time
        // no other row has, so finding it would mean that one of them was printed.
        EXPECT_FALSE(text.contains(QStringLiteral("50.00"))) << form << ": a reserve and a lane beyond the round";
        EXPECT_FALSE(text.contains(QStringLiteral("99:99"))) << form;
    }
}

TEST_F(ResultSheets, TheLongestNameTheRegisterTakesPrintsWhole)
{
    // Swimmer 1 swims the final (lane 1, 58.20); 11 to 14 are the legs of the relay in lane 2.
    swgene::gDB->executeScript(testsupport::longestNamesSql(QStringLiteral("1, 11, 12, 13, 14")));
    using testsupport::kLongestName;
    // The school is shortened and joined with the grade: "東京中学" with grade 2 gives "東2".
    const QStringList individual{kLongestName, testsupport::kLongestAffiliation, QStringLiteral("東2"),
                                 QStringLiteral("58.20")};
    // The longest name is expected three times and not four, because lane 2 has no swimmer entered
    // for its third leg.
    const QStringList relay{QStringLiteral("東京ＳＣ"), kLongestName, kLongestName, kLongestName, QStringLiteral("東中"),
                            QStringLiteral("29.50"), QStringLiteral("2:00.00")};
    for (const Edition* edition : {&eightHeatResultEdition(), &tenHeatResultEdition()}) {
        const std::string form = edition->formName.toStdString();
        QTemporaryDir folder;
        printer::Printer onPaper(
            std::make_shared<printer::PrinterSurface>(printer::PrinterSurface::Output::PdfFolder, folder.path()));
        ASSERT_EQ(printResultSheets(*edition, everyEvent(Mode::Continuous), onPaper), RunOutcome::Completed) << form;
        const QStringList files = pdfFiles(folder);
        ASSERT_EQ(files.size(), 1) << form;
        const QString text = report::test::pdfPages(folder.filePath(files.front())).join(QLatin1Char('\n'));
        // Looks at one line of the page and at the order of its pieces, so a name that was cut, or
        // that ran over into the next field, is noticed.
        EXPECT_TRUE(testsupport::holdsInOrder(testsupport::lineHolding(text, QStringLiteral("58.20")), individual))
            << form << "\n" << text.toStdString();
        // The third leg (13) did not swim: its field stays blank between the second and the fourth.
        EXPECT_TRUE(testsupport::holdsInOrder(testsupport::lineHolding(text, QStringLiteral("2:00.00")), relay))
            << form << "\n" << text.toStdString();
    }
}

TEST_F(ResultSheets, SchoolsAreLeftBlankWhenTheMeetPrintsNone)
{
    // The meet starts with this setting at 1, which prints schools. With 3 the field has to keep
    // its width and stay empty, although both the swimmer and the team checked below have a school
    // in the register.
    swgene::gDB->executeScript(QStringLiteral("UPDATE 大会設定 SET 学校 = 3"));
    ASSERT_EQ(printResultSheets(eightHeatResultEdition(), everyEvent(Mode::Continuous), target), RunOutcome::Completed);
    const QStringList drawn = bookletmeet::displayList(surface->ops());
    const QStringList swimmer = drawn.filter(QStringLiteral("鈴木　三郎"));
    const QStringList relay = drawn.filter(QStringLiteral("東京ＳＣ　Ａ"));
    // Swimmer 3 and team 1 each appear in one row of the results, so a single drawn text is
    // expected for each; the check also guards the index below.
    ASSERT_EQ(swimmer.size(), 1);
    ASSERT_EQ(relay.size(), 1);
    EXPECT_TRUE(swimmer[0].endsWith(QStringLiteral("(横浜ＳＣ    )   |"))) << swimmer[0].toStdString();
    EXPECT_TRUE(relay[0].endsWith(QStringLiteral("吉田　梅  )    |"))) << relay[0].toStdString();
}

TEST_F(ResultSheets, AFailureEndsTheTenHeatRunWithNothingPrintedAndSkipsAPageOfTheEightHeatRun)
{
    // The editions treat an unreadable table differently. The ten-heat run stops and leaves no
    // file, even when the error arises in the page heading. The eight-heat run tells the error,
    // goes on and still ends with one document for each of the two events.
    struct Case {
        const char* table; // made unreadable while the run prints
        const Edition& edition;
        RunOutcome outcome;
        int documents; // PDF files left
    };
    const Case cases[] = {
        {"記録マスター", tenHeatResultEdition(), RunOutcome::Failed, 0},
        {"新記録", tenHeatResultEdition(), RunOutcome::Failed, 0}, // inside the page heading
        {"記録マスター", eightHeatResultEdition(), RunOutcome::Completed, 2},
    };
    for (const Case& c : cases) {
        const std::string name = c.edition.formName.toStdString() + " " + c.table;
        boxes.clear();
        // The table is renamed only after the meet has been opened, so the error arises in the run
        // itself and not while opening.
        swgene::gDB->executeScript(QStringLiteral("ALTER TABLE %1 RENAME TO gone").arg(QString::fromUtf8(c.table)));
        QTemporaryDir folder;
        printer::Printer onPaper(
            std::make_shared<printer::PrinterSurface>(printer::PrinterSurface::Output::PdfFolder, folder.path()));
        EXPECT_EQ(printResultSheets(c.edition, everyEvent(Mode::OneEvent), onPaper), c.outcome) << name;
        // Put back before the next case, which renames its own table to the same name; two tables
        // called "gone" cannot exist together.
        swgene::gDB->executeScript(QStringLiteral("ALTER TABLE gone RENAME TO %1").arg(QString::fromUtf8(c.table)));
        EXPECT_EQ(pdfFiles(folder).size(), c.documents) << name;
        ASSERT_FALSE(boxes.shown().empty()) << name;
        // The error comes first and bears the edition's caption. The completion text may stand
        // last only when the run went through to its end, so a failed run must not claim to be
        // done.
        EXPECT_EQ(boxes.shown()[0].title, c.edition.caption) << name;
        EXPECT_EQ(boxes.shown().back().text == QStringLiteral("印刷完了"), c.outcome == RunOutcome::Completed) << name;
    }
}

TEST_F(ResultSheets, TheTenHeatScreenTellsAFailedOpeningWhenShownAndCloses)
{
    // Taken away before the screen is first asked for, so that its opening already fails.
    swgene::gDB->executeScript(QStringLiteral("ALTER TABLE プログラム RENAME TO gone"));
    // Making the form meets the error but must keep it back until the form is shown, when the
    // operator has a window to go with the message.
    auto* form = &ui::forms::instance<print::Form76>();
    EXPECT_TRUE(boxes.shown().empty()) << "nothing is told while the screen opens";
    form->showModeless();
    ASSERT_EQ(boxes.shown().size(), 1U);
    EXPECT_TRUE(boxes.shown()[0].text.startsWith(QStringLiteral("データベースエラーです。Error No = 3078\r\n")))
        << boxes.shown()[0].text.toStdString();
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Critical);
    EXPECT_EQ(boxes.shown()[0].title, dberr::appTitle());
    // The form closes through the event loop, not inside showModeless. Once this has run the
    // pointer above is no longer valid; the registry is asked instead.
    QCoreApplication::processEvents();
    EXPECT_EQ(ui::forms::findLoaded<print::Form76>(), nullptr);
}

TEST_F(ResultSheets, MenuOpensBothScreensAndF4PrintsTheResults)
{
    // Set before the screens open: they print to the system printer, and this sends that output to
    // the recording surface.
    printer::setSystemPrinterSurface(surface);
    print::registerScreens();
    // Opened by name through the shell's table, as the menu does it, which works only after the
    // screens have been registered. Asserted, because the rest of the test uses both forms.
    for (const char* name : {"Form33", "Form76"})
        ASSERT_TRUE(shell::openScreen(QString::fromUtf8(name), nullptr)) << name;
    print::Form33& eight = ui::forms::instance<print::Form33>();
    print::Form76& ten = ui::forms::instance<print::Form76>();
    EXPECT_EQ(eight.windowTitle(), QStringLiteral("競技結果（プログラム形式）印刷　［８組版］ （ KDW版 ）"));
    EXPECT_EQ(ten.windowTitle(), QStringLiteral("競技結果（プログラム形式）印刷　［１０組版］ （ KDW版 ）"));
    // The two editions share their layout but not every choice: this option is offered on the
    // eight-heat screen alone.
    EXPECT_FALSE(eight.Option5->isHidden());
    EXPECT_TRUE(ten.Option5->isHidden());

    ten.CommandC->click();
    ten.Option4->click();
    ten.Command4->click();
    ASSERT_EQ(boxes.shown().size(), 1U);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("印刷完了"));
    EXPECT_EQ(boxes.shown()[0].title, dberr::appTitle());
    // Swimmer 11 swims only in the relay, so her name shows that the second event was printed too,
    // and not just the first.
    const QStringList drawn = bookletmeet::displayList(surface->ops());
    EXPECT_FALSE(drawn.filter(QStringLiteral("Computer Data by ＴＡＶＥＬ")).isEmpty());
    EXPECT_FALSE(drawn.filter(QStringLiteral("中村　花子")).isEmpty());
    EXPECT_EQ(ten.List2->count(), 2) << "the chosen events stay for the next run";
}

} // namespace
