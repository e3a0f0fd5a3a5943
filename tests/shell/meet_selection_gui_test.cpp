// The meet selection window over a prepared standalone installation: the list file, deletion,
// a second copy of the program, and one whole keyboard run from start-up to the end.
#include "gui_support.h"

#include "common/swgene.h"
#include "shell/form24.h"
#include "shell/initial_data_forms.h"
#include "shell/menu1.h"
#include "shell/shell_windows.h"
#include "shell/single_instance.h"
#include "shell/system_menu.h"
#include "shell/text_viewer.h"

#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/printer/painter_surface.h"
#include "platform/printer/system_printer.h"
#include "platform/sjis/cp932.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

#include <gtest/gtest.h>

namespace shell {
namespace {

using shelltest::Installation;
using shelltest::press;

// Shows the window and then looks it up by type among the loaded forms, since showMeetSelection
// hands nothing back here. It throws because gtest's ASSERT macros work only in functions
// returning void, and callers need a valid reference.
Form24& openSelection()
{
    showMeetSelection();
    Form24* window = ui::forms::findLoaded<Form24>();
    if (window == nullptr)
        throw std::runtime_error("meet selection did not load");
    return *window;
}

// Handling one event can post others, such as those of a window opened by a key press, so a single
// pass may not be enough. Call it after a key that opens or closes windows, before looking at the
// result.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Uses a real second process, since the rule is about two copies of the program. The folder is
// declared before the lock holder, so the lock object is destroyed before its folder is removed.
TEST(SecondCopy, AnotherProcessIsRefusedWhileThisOneRuns)
{
    shelltest::app();
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("zu.lock"));
    SingleInstance first;
    ASSERT_TRUE(first.acquire(lock));
    QProcess second;
    second.start(QStringLiteral(ZU_INSTANCE_PROBE), {lock});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.readAllStandardOutput().trimmed(), QByteArray("refused"));
}

// The name holds quotes and a wide tilde, a character that conversion to CP932 easily gets wrong.
// The file is compared byte for byte, and the viewer must then show the same characters read back.
// Meet 03 has no name and so covers the unregistered line.
TEST(MeetListFile, F5WritesEveryLineQuotedInCp932AndShowsIt)
{
    Installation install;
    install.addMeet(QStringLiteral("01"), QStringLiteral("春季\"記録会\"～"));
    install.addMeet(QStringLiteral("03"), QString());
    ui::ScriptedMessageBoxes boxes;
    Form24& window = openSelection();
    press(&window, Qt::Key_F5);
    QFile file(install.folder() + QStringLiteral("/TaikaiName.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray expected = sjis::toCp932(QStringLiteral("\"01 春季\"記録会\"～\"\r\n\"03 (大会名１が未登録)\"\r\n"));
    EXPECT_EQ(file.readAll(), expected);
    ASSERT_NE(window.listViewer(), nullptr);
    EXPECT_TRUE(window.listViewer()->isVisible());
    EXPECT_TRUE(window.listViewer()->text().contains(QStringLiteral("春季\"記録会\"～")));
    EXPECT_TRUE(boxes.shown().empty());
    // The window is a single instance that would outlive the test, so it is unloaded while its
    // installation folder and the scripted boxes still exist.
    window.unload();
    settle();
}

// Prints to PDF and reads the text back with pdftotext, which must be on the PATH. It covers
// paging: no line may be lost, repeated or moved where one page ends and the next begins.
TEST(MeetListFile, ViewerPrintsOnTheProgramsPrinterPageAfterPageIntoThePdfFolder)
{
    shelltest::app();
    QTemporaryDir dir;
    const QString listPath = dir.filePath(QStringLiteral("TaikaiName.txt"));
    QStringList lines;
    for (int n = 1; n <= 150; ++n)
        lines << QStringLiteral("\"%1 大会%2\"").arg(n, 2, 10, QChar(u'0')).arg(n);
    QFile list(listPath);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(sjis::toCp932(lines.join(QStringLiteral("\r\n"))));
    // Closed before the viewer opens the file, so that all buffered lines are on disk.
    list.close();
    const QString pdfFolder = dir.filePath(QStringLiteral("pdf"));
    // The variable has to be set before makePrinterSurface is called, as that call makes the
    // surface this print job goes to.
    qputenv("ZU_PRINT_TO_PDF_DIR", pdfFolder.toUtf8());
    printer::setSystemPrinterSurface(printer::makePrinterSurface());
    TextViewer viewer;
    ASSERT_TRUE(viewer.showFile(listPath));
    viewer.print();
    // Once the variable is gone, a new surface replaces the PDF one, so later tests do not print
    // into a folder that no longer exists.
    qunsetenv("ZU_PRINT_TO_PDF_DIR");
    printer::setSystemPrinterSurface(printer::makePrinterSurface());

    const QStringList pdfs = QDir(pdfFolder).entryList({QStringLiteral("*.pdf")});
    ASSERT_EQ(pdfs.size(), 1);
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QDir(pdfFolder).filePath(pdfs[0]), QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    // pdftotext ends a page with a form feed. Skipping empty parts drops the piece after the last
    // one, which would otherwise count as a page.
    const QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3); // 150 lines do not fit on two pages
    EXPECT_TRUE(pages.front().trimmed().startsWith(lines.front()));
    // The pages are joined into one list without blank lines or margins. Comparing it with the
    // whole source list also rules out a header, footer or page number among the printed text.
    QStringList printed;
    for (const QString& page : pages)
        for (const QString& line : page.split(u'\n', Qt::SkipEmptyParts))
            if (!line.trimmed().isEmpty())
                printed << line.trimmed();
    EXPECT_EQ(printed, lines);
}

// A failed print must be reported once and must not close the viewer. The button is clicked
// instead of calling print(), so the path from the window to the message is covered.
TEST(MeetListFile, ViewerWithoutAPrinterSaysItCouldNotPrintAndStaysOpen)
{
    shelltest::app();
    QTemporaryDir dir;
    const QString listPath = dir.filePath(QStringLiteral("TaikaiName.txt"));
    QFile list(listPath);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(sjis::toCp932(QStringLiteral("\"01 春季大会\"")));
    list.close();
    // A printer on which no print job can be started: its output cannot be created.
    printer::setSystemPrinterSurface(std::make_shared<printer::PrinterSurface>(
        printer::PrinterSurface::Output::PdfFolder, QStringLiteral("/proc/zu-no-printer")));
    ui::ScriptedMessageBoxes boxes;
    TextViewer viewer;
    ASSERT_TRUE(viewer.showFile(listPath));
    // The button is found by its caption, so a change of that text makes the search end with null
    // and stops the test at the ASSERT.
    QPushButton* print = nullptr;
    for (QPushButton* button : viewer.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("印刷"))
            print = button;
    ASSERT_NE(print, nullptr);
    QTest::mouseClick(print, Qt::LeftButton);
    // The normal surface is put back before the results are checked, so a failed check below does
    // not leave the broken printer to later tests.
    printer::setSystemPrinterSurface(printer::makePrinterSurface());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("印刷できませんでした。"));
    EXPECT_TRUE(viewer.isVisible());
    viewer.close();
}

// Goes through three outcomes in one window: a name that is no meet folder, a meet in use, and an
// unused meet. The scripted boxes are cleared between them, so the message counts start again from
// 0.
TEST(MeetDeletion, DeletesOnlyAnUnusedMeetAndNeverADotFolder)
{
    Installation install;
    install.addMeet(QStringLiteral("01"), QStringLiteral("春季大会"));
    install.addMeet(QStringLiteral("02"), QStringLiteral("秋季大会"));
    ui::ScriptedMessageBoxes boxes;
    Form24& window = openSelection();

    // "." and "..": two confirmations, then no file is touched.
    for (const char* box : {".", ".."}) {
        window.numberBox()->setText(QString::fromUtf8(box));
        boxes.push(ui::MsgAnswer::Yes);
        boxes.push(ui::MsgAnswer::Yes);
        press(&window, Qt::Key_F7);
    }
    // Two names with two confirmations each make 4 boxes, so there was no third message about a
    // deletion.
    EXPECT_EQ(boxes.shown().size(), 4u);
    // For "." a path built from the box would lead to Database/./Swim.mdb, which is the template
    // that new meets are copied from.
    EXPECT_TRUE(QFile::exists(install.meetRoot() + QStringLiteral("/Swim.mdb")));

    // Another terminal has meet 02 open: the exclusive hold fails and the file stays.
    boxes.clear();
    QProcess holder;
    holder.start(QStringLiteral(ZU_LOCK_HOLDER), {install.meetDatabase(QStringLiteral("02")), QStringLiteral("shared")});
    // The deletion may be tried only once the holder has reported that it has the meet open;
    // before that the file could still be free.
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    window.numberBox()->setText(QStringLiteral("02"));
    boxes.push(ui::MsgAnswer::Yes);
    boxes.push(ui::MsgAnswer::Yes);
    press(&window, Qt::Key_F7);
    // Two confirmations and one result make 3, so the result is box 2. ASSERT protects that index.
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_EQ(boxes.shown()[2].text, QStringLiteral("他の端末で処理をおこなっています。削除できませんでした。"));
    EXPECT_TRUE(QFile::exists(install.meetDatabase(QStringLiteral("02"))));
    // The holder must have ended before the next step, which deletes the same meet and expects to
    // find it unused.
    holder.closeWriteChannel();
    holder.waitForFinished(10000);

    // Unused: deleted, its folder kept, the list rebuilt without it.
    boxes.clear();
    window.numberBox()->setText(QStringLiteral("02"));
    boxes.push(ui::MsgAnswer::Yes);
    boxes.push(ui::MsgAnswer::Yes);
    press(&window, Qt::Key_F7);
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_EQ(boxes.shown()[2].text, QStringLiteral("削除完了"));
    EXPECT_FALSE(QFile::exists(install.meetDatabase(QStringLiteral("02"))));
    EXPECT_TRUE(QDir(install.meetRoot() + QStringLiteral("/02")).exists());
    // Meet 01 is now the only line, which shows that the list was read again and that the other
    // meet was left alone.
    ASSERT_EQ(window.meetList()->count(), 1);
    EXPECT_EQ(window.meetList()->item(0)->text(), QStringLiteral("01 春季大会"));
    window.unload();
    settle();
}

// F1 pressed while the number box still has the focus takes the number typed as leaving the
// box would: a new number is a new meet under its own name, whatever meet was selected before.
TEST(MeetSelection, F1InTheNumberBoxTakesTheTypedNumberAsLeavingTheBoxWould)
{
    struct Case {
        const char* typed;
        const char* said;   // the one message, answered Cancel
        const char* name;   // the name box afterwards
    };
    const Case cases[] = {
        {"2", "' (新規大会No.2) 'を新規作成します。", "(新規大会No.2)"},
        {"0", "選択可能な大会Ｎｏ．は１～９９の範囲です。", "第１２回春季水泳競技大会"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case gets its own installation and window, so the number typed in one case cannot
        // affect the next.
        Installation install;
        install.addMeet(QStringLiteral("01"), QStringLiteral("第１２回春季水泳競技大会"));
        ui::ScriptedMessageBoxes boxes;
        Form24& window = openSelection();
        window.activateWindow();
        ASSERT_EQ(window.shownName(), QStringLiteral("第１２回春季水泳競技大会"));
        // A real click puts the focus into the box. The test depends on it still being there when
        // F1 arrives, so it is checked before typing.
        QTest::mouseClick(window.numberBox(), Qt::LeftButton);
        ASSERT_EQ(window.focusWidget(), window.numberBox());
        // The click leaves the caret in the box: what it holds is rubbed out before typing.
        QTest::keyClick(window.numberBox(), Qt::Key_End);
        // Two presses are enough for a two-digit number. The check after typing would fail if
        // anything of the old text were left.
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(window.numberBox(), Qt::Key_Backspace);
        QTest::keyClicks(window.numberBox(), QString::fromUtf8(c.typed));
        ASSERT_EQ(window.numberBox()->text(), QString::fromUtf8(c.typed));
        boxes.push(ui::MsgAnswer::Cancel);
        // Sent to the box and not to the window, so that the box still has the focus and its
        // number has not yet been taken over.
        QTest::keyClick(window.numberBox(), Qt::Key_F1);
        settle();

        // Gathering the texts and comparing them with a list of one checks both the wording and
        // that nothing else was said. Cancel creates no meet, yet for "2" the new name stays in
        // the box; for "0" the name of the selected meet is kept.
        QStringList said;
        for (const ui::MsgRequest& shown : boxes.shown())
            said << shown.text;
        EXPECT_EQ(said, QStringList{QString::fromUtf8(c.said)});
        EXPECT_EQ(window.shownName(), QString::fromUtf8(c.name));
        EXPECT_FALSE(QDir(install.meetRoot() + QStringLiteral("/02")).exists()) << "nothing created";
        window.unload();
        settle();
    }
}

// Each window is reached by a key pressed in the one before it, so the steps depend on their
// order: start-up, selection, class division, initial data, main menu, selection and end. Answers
// are pushed just before the key that needs them.
TEST(KeyboardRun, StartUpNewMeetInitialDataMainMenuAndBackToTheEnd)
{
    Installation install;
    const QString created = install.meetRoot() + QStringLiteral("/01/swim.mdb");
    ui::ScriptedMessageBoxes boxes;
    // Created with new and not deleted by this test; load() has to succeed before the window is
    // shown.
    auto* startup = new SystemMenu;
    ASSERT_TRUE(startup->load());
    startup->show();
    press(startup, Qt::Key_F1);
    settle();
    Form24* selection = ui::forms::findLoaded<Form24>();
    ASSERT_NE(selection, nullptr);
    // The template lies directly in the Database folder and must not be listed as a meet.
    EXPECT_EQ(selection->meetList()->count(), 0);

    // Meet 01 is new. The window opens on the meet list; one Tab reaches the number box, its
    // text selected so that the number typed replaces it; Enter offers the new meet's name.
    selection->activateWindow();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), selection->meetList());
    QTest::keyClick(selection->meetList(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), selection->numberBox());
    QTest::keyClicks(selection->numberBox(), QStringLiteral("01"));
    QTest::keyClick(selection->numberBox(), Qt::Key_Return);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), selection->nameBox());
    EXPECT_EQ(selection->shownName(), QStringLiteral("(新規大会No.1)"));
    // The creation question, then the copy of the template.
    boxes.push(ui::MsgAnswer::Ok);
    press(selection, Qt::Key_F1);
    settle();
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("' (新規大会No.1) 'を新規作成します。"));
    EXPECT_TRUE(QFile::exists(created));
    // Creating a meet sets this flag and the current meet number. The selective choice is then
    // found disabled in the initial data window, as a new meet gets the whole run.
    EXPECT_EQ(swgene::gShokikaFlg, 1);
    EXPECT_EQ(swgene::gDBNo, QStringLiteral("01"));

    // Initial data creation: no class division, then the whole run.
    Form1* classes = ui::forms::findLoaded<Form1>();
    ASSERT_NE(classes, nullptr);
    press(classes, Qt::Key_F2);
    settle();
    Form2* run = ui::forms::findLoaded<Form2>();
    ASSERT_NE(run, nullptr);
    EXPECT_FALSE(run->selectiveEnabled());
    // The question's default is キャンセル: Enter there (its default answer) initialises nothing.
    press(run, Qt::Key_F5);
    settle();
    ASSERT_EQ(boxes.shown().back().buttons, ui::MsgButtons::OkCancel);
    EXPECT_EQ(ui::defaultAnswer(boxes.shown().back().buttons, boxes.shown().back().defaultButton), ui::MsgAnswer::Cancel);
    // The same window is still loaded after the cancelled question, so the run can be asked for
    // again with F5, this time with Ok pushed.
    EXPECT_EQ(ui::forms::findLoaded<Form2>(), run);
    boxes.push(ui::MsgAnswer::Ok);
    press(run, Qt::Key_F5);
    settle();
    EXPECT_EQ(boxes.shown().back().text, QStringLiteral("初期化しました。"));
    {
        // Opens the new file on a connection of its own to check that the name is really stored in
        // it, and closes it again before the keyboard run goes on.
        auto meet = dao::Database::open(created);
        EXPECT_EQ(meet->openRecordset(QStringLiteral("SELECT 大会名1 FROM 大会設定"), dao::RecordsetType::Snapshot)
                      .field(0).toString(),
                  QStringLiteral("(新規大会No.1)"));
        meet->close();
    }

    // The set-up chain ends on the main menu; F9 goes back to meet selection.
    menu1* menu = mainMenu();
    ASSERT_NE(menu, nullptr);
    press(menu, Qt::Key_F9);
    settle();
    // Going back must let go of the meet. The selection window is then looked up afresh, because
    // the pointer from the first visit may no longer be valid.
    EXPECT_EQ(swgene::gDB, nullptr);
    selection = ui::forms::findLoaded<Form24>();
    ASSERT_NE(selection, nullptr);
    ASSERT_EQ(selection->meetList()->count(), 1);
    EXPECT_EQ(selection->meetList()->item(0)->text(), QStringLiteral("01 (新規大会No.1)"));

    press(selection, Qt::Key_F10);
    settle();
    EXPECT_TRUE(programEnded());
    EXPECT_EQ(ui::forms::findLoaded<Form24>(), nullptr);
}

} // namespace
} // namespace shell
