/*
 * Runs the certificate program through its windows: a test chooses a meet, opens the print screen
 * from the menu, and then prints, previews or edits a layout with keys and clicks. SetUp builds
 * the meet and layout databases and the settings file first, because the windows read them as they
 * open. Output goes to a folder of PDF files, and message boxes are recorded and answered by a
 * script. The results are judged by window state, stored rows and the text of the printed pages.
 * Subclasses of the fixture vary the meet data or the meet that owns the layouts.
 */
#include "certificate/crpreview.h"
#include "certificate/crs00.h"
#include "certificate/crs210.h"
#include "certificate/crs220.h"
#include "certificate/crs_globals.h"
#include "certificate/current_layout.h"
#include "certificate/crssel.h"
#include "certificate/layout_store.h"
#include "certificate/program.h"
#include "common/db_procedure.h"
#include "common/profile.h"
#include "common/swgene.h"
#include "control_geometry.h"
#include "gui_app.h"
#include "program_run.h"
#include "meet_fixture.h"
#include "pdf_pages.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/printer/painter_surface.h"
#include "platform/printer/system_printer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "shell/single_instance.h"
#include "window_manager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace crs;

namespace {

void press(QWidget* target, int key)
{
    // sendEvent delivers the key directly and returns after the handler has finished. A print run
    // started by F5 is therefore over when press returns, and a key pressed from a hook inside the
    // run arrives in the middle of it.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A mouse click where the operator sees the button: at its centre, on whatever the window
// shows there; false when something else stands there.
bool clickWhereShown(QWidget* button)
{
    QWidget* window = button->window();
    // childAt expects window coordinates, so the button's centre is mapped to the window first.
    QWidget* there = window->childAt(button->mapTo(window, button->rect().center()));
    if (there != button)
        return false;
    QTest::mouseClick(there, Qt::LeftButton);
    return true;
}

// Meet 01 over two days: day 1 a 100m free final with four swimmers, day 2 a relay; the
// meet prints affiliation 2 for swimmers whose own choice is 4.
const char* kMeet = R"(
UPDATE 大会設定 SET 大会名1 = '市民大会', 始期間 = '2026/07/01', 終期間 = '2026/07/02', 選手使用所属 = 2;
INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号, 日付) VALUES
 (1, 1, '自由形', ' 100m', '決勝', 1, 0, '2026/07/01'), (2, 1, 'フリーリレー', ' 200m', 'タイム決勝', 1, 0, '2026/07/02'),
 (3, 9, '背泳ぎ', '  50m', 'スイムオフ', 1, 5, '2026/07/02'), (0, 1, '自由形', ' 400m', '決勝', 1, 0, '2026/07/01');
INSERT INTO 選手マスター (選手番号, 氏名, 主所属, 所属名称1, 所属名称2) VALUES
 (1, '青木', 1, '甲SC', '甲高'), (2, '井上', 4, '乙SC', '乙高'), (3, '上田', 1, '丙SC', ''), (4, '江藤', 1, '丁SC', '');
INSERT INTO チームマスター (チーム番号, チーム名) VALUES (101, '甲SC-A');
INSERT INTO 記録マスター (競技番号, 組, 水路, 事由入力ステータス, ゴール, 選手番号) VALUES
 (1, 1, 1, 0, ' 1:00.00', 1), (1, 1, 2, 0, ' 1:01.00', 2), (1, 1, 3, 4, ' 0:59.00', 3), (1, 1, 4, 0, ' 1:05.00', 4);
INSERT INTO 記録マスター (競技番号, 組, 水路, 事由入力ステータス, ゴール, 選手番号, 第1泳者, 第2泳者, 第3泳者, 第4泳者) VALUES
 (2, 1, 1, 0, ' 2:00.00', 101, 1, 2, 3, 4);
)";

// Starts each test from freshly built databases and a program that is not yet showing a window.
// Tests enter through openScreen or openPreview, and whatever they change in the files must be
// done and closed before that unless the change is meant to happen under an open screen.
class PrintScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        guiApp();
        configureProgram();
        startProgramRun();
        folder_ = programFolder();
        const QString root = folder_ + QStringLiteral("/Database/");
        // extraMeetSql is virtual and is called here, not in a constructor, so a subclass override
        // takes effect. Its SQL runs after the common meet data and can update those rows.
        ASSERT_TRUE(testsupport::buildMeetAt(root + QStringLiteral("01/SWIM.mdb"), QString::fromUtf8(kMeet) + extraMeetSql()));
        crsys_ = folder_ + QStringLiteral("/CRSYS.mdb");
        ASSERT_TRUE(testsupport::buildFromSchema(crsys_, QStringLiteral("crsys.sql")));
        ASSERT_TRUE(writeCertificateIni(folder_, root));
        registerLayout(settingsMeet());
        ASSERT_TRUE(pdfDir_.isValid());
        // Replaces the system printer for the whole program, which lets the tests count and read
        // what would have been printed.
        printer::setSystemPrinterSurface(
            std::make_shared<printer::PrinterSurface>(printer::PrinterSurface::Output::PdfFolder, pdfDir_.path()));
    }
    void TearDown() override { endCertificateRun(); }
    virtual QString extraMeetSql() const { return {}; }
    virtual short settingsMeet() const { return 1; }
    // Layout 1 "県大会" of the given meet, decided: finals up to 3rd, timed finals 1st.
    void registerLayout(short meet)
    {
        dao::Workspace ws;
        // Uses a workspace of its own and closes the database at the end, so that no connection of
        // the fixture is left when the program opens the file.
        auto db = ws.openDatabase(crsys_);
        NewLayout layout;
        layout.number = 1;
        layout.name = QStringLiteral("県大会");
        layout.meetNo = meet;
        layout.ranks = {0, 1, 3, 0};
        layout.settings = defaultPrintSettings();
        layout.settings.texts[0] = QStringLiteral("賞状");
        layout.settings.paper = QStringLiteral("Ａ４、210x297mm");
        DbProcedure proc(ws, QStringLiteral("登録"), DbProcedure::Kind::Editor);
        ASSERT_TRUE(proc.run([&] { insertLayout(*db, proc, layout); }));
        // The second layout shares the settings and meet of the first and differs in number and
        // name; it gives the preview list something to switch to. The decision stays with layout
        // 1.
        layout.number = 2;
        layout.name = QStringLiteral("市大会");
        ASSERT_TRUE(proc.run([&] { insertLayout(*db, proc, layout); }));
        decideLayout(*db, 1);
        db->close();
    }
    // Starts the program, chooses meet 01 and presses F2 on the menu.
    CRS220* openScreen()
    {
        EXPECT_TRUE(showMeetSelection());
        auto* selection = ui::forms::findLoaded<CRSSEL>();
        // Row 0 is the one meet in the folder, and F5 acts on the current row.
        selection->grid()->setCurrentCell(0, 0);
        press(selection, Qt::Key_F5);
        press(ui::forms::findLoaded<CRSMENU>(), Qt::Key_F2);
        // Gives a null pointer when the print screen has closed itself while opening, which is how
        // a test sees that it was refused.
        return ui::forms::findLoaded<CRS220>();
    }
    // The preview of day 1's certificates, from the print screen's F5.
    CRPreview* openPreview()
    {
        CRS220* screen = openScreen();
        // Index 0 stands for the whole period, so index 1 is the first day. That day has one
        // event, which needs no selection before F5.
        screen->dayBox()->setCurrentIndex(1);
        screen->previewBox()->setChecked(true);
        press(screen, Qt::Key_F5);
        return ui::forms::findLoaded<CRPreview>();
    }
    QStringList printedPages() const
    {
        QStringList pages;
        // Reads the files in name order and strings their pages together, so page numbers in the
        // tests run across files.
        for (const QString& file : QDir(pdfDir_.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
            pages += pdfPageTexts(pdfDir_.filePath(file));
        return pages;
    }
    int printedFiles() const { return int(QDir(pdfDir_.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size()); }
    QVariant stored(const QString& sql) const
    {
        // Opens its own connection for each query and so sees what has been written to the file,
        // not what the program still holds in memory. No row gives an invalid QVariant.
        auto db = dao::Database::open(crsys_);
        const dao::Recordset rs = db->openRecordset(sql, dao::RecordsetType::Snapshot);
        return rs.eof() ? QVariant() : rs.field(0);
    }
    QString folder_;
    QString crsys_;
    QTemporaryDir pdfDir_;
};

// Every cell of the column must have an item, since the text is read from it without a check.
QStringList column(QTableWidget* grid, int c)
{
    QStringList cells;
    for (int r = 0; r < grid->rowCount(); ++r)
        cells << grid->item(r, c)->text();
    return cells;
}

} // namespace

TEST_F(PrintScreen, ADayListsItsEventsAndF5PrintsEveryKeptCertificate)
{
    ui::ScriptedMessageBoxes boxes;
    CRS220* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->layoutLabel()->text(), QStringLiteral("  県大会  "));
    QStringList days;
    for (int i = 0; i < screen->dayBox()->count(); ++i)
        days << screen->dayBox()->itemText(i);
    EXPECT_EQ(days, (QStringList{QStringLiteral("全日程"), QStringLiteral("1日目   2026/07/01"), QStringLiteral("2日目   2026/07/02")}));
    // The programme row numbered 0 is left out of the list.
    EXPECT_EQ(column(screen->grid(), 0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // Event 3 has the sex code 9, which is shown as four blanks.
    EXPECT_EQ(column(screen->grid(), 1).last(), QStringLiteral("    "));
    // This meet is not divided into classes, so the class column has no heading; the test with
    // classes below expects one.
    EXPECT_EQ(screen->grid()->horizontalHeaderItem(4)->text(), QString());

    screen->grid()->item(0, 4)->setText(QStringLiteral("一般")); // an edited cell is kept and printed
    // The edit is already in the work table before anything is printed.
    EXPECT_EQ(stored(QStringLiteral("select FLDE from CRS40 where FLDA = 1")), QVariant(QStringLiteral("一般")));

    screen->dayBox()->setCurrentIndex(1); // a single event prints without being selected
    // The day change has filled the grid anew, so the class is typed again for the row that will
    // be printed.
    screen->grid()->item(0, 4)->setText(QStringLiteral("一般"));
    EXPECT_EQ(screen->ProgCount, 1);
    press(screen, Qt::Key_F5);
    EXPECT_TRUE(boxes.shown().empty());
    const QStringList pages = printedPages();
    // 上田 has the fastest time, 0:59.00, but status 4, and gets neither a page nor a rank. 青木, 井上
    // and 江藤 therefore take places 1 to 3, which is exactly the limit for a final.
    ASSERT_EQ(pages.size(), 3); // the open swimmer takes no rank
    for (const char* text : {"青木", "殿", "(甲SC)", "男子100m自由形", "第 １ 位", "1分00秒00", "一般"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text;
    for (const char* text : {"井上", "(乙高)", "第 ２ 位", "1分01秒00"})
        EXPECT_TRUE(pages[1].contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(pages[2].contains(QStringLiteral("第 ３ 位")));
    EXPECT_FALSE(pages.join(QString()).contains(QStringLiteral("上田")));
    EXPECT_TRUE(screen->printButton()->isEnabled());
    EXPECT_FALSE(screen->stopButton()->isEnabled());
}

TEST_F(PrintScreen, NoSelectionAStopBeforeTheRunAndAStopDuringIt)
{
    ui::ScriptedMessageBoxes boxes;
    CRS220* screen = openScreen();
    // Code 9 is the A4 paper of the decided layout. Replacing this function lets the test play a
    // printer without that size, and the check must come before the one for selected events.
    screen->paperSupported = [](short code) { return code != 9; };
    press(screen, Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("お使いのプリンタはＡ４サイズ対応ではありません。"));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("用紙サイズ"));
    screen->paperSupported = [](short) { return true; };
    boxes.clear();
    press(screen, Qt::Key_F5); // three events, none selected
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("印刷する種目を選択してください。"));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("印刷データ未選択"));

    boxes.clear();
    // A stop pressed while idle must not linger and end the next run; the first certificate below
    // is still reached.
    press(screen, Qt::Key_F9); // before the run: not this run's request
    screen->allBox()->setChecked(true);
    int kept = 0;
    // The hook is called from inside the run, so these keys arrive while it is working. The
    // condition keeps them from being sent again if the run were to go on.
    screen->afterCertificate = [&] {
        if (++kept == 1) {
            press(screen, Qt::Key_F5); // refused while running
            press(screen, Qt::Key_Escape);
            press(screen, Qt::Key_F9);
        }
    };
    press(screen, Qt::Key_F5);
    // The stop takes effect before a second certificate is handled, and the job leaves no file
    // behind.
    EXPECT_EQ(kept, 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("中止しました"));
    EXPECT_EQ(printedFiles(), 0);
    // Escape during the run did not close the screen, and the second F5 did not start another run
    // or add a message.
    EXPECT_EQ(ui::forms::findLoaded<CRS220>(), screen);
    EXPECT_FALSE(screen->StopFlg);
    EXPECT_TRUE(screen->printButton()->isEnabled());

    // A database error in the run is reported and leaves the screen idle.
    screen->afterCertificate = {};
    {
        auto meet = dao::Database::open(folder_ + QStringLiteral("/Database/01/SWIM.mdb"));
        // The relay needs the team's name, so the run fails at that table although the events
        // themselves can still be read.
        meet->execute(QStringLiteral("DROP TABLE チームマスター"));
        meet->close();
    }
    boxes.clear();
    press(screen, Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("賞状印刷"));
    EXPECT_TRUE(screen->printButton()->isEnabled());
    EXPECT_FALSE(screen->stopButton()->isEnabled());
    EXPECT_FALSE(ui::hourglassShown());
    EXPECT_FALSE(screen->running());
    EXPECT_EQ(printedFiles(), 0);
}

// The period starts on the 3rd and ends on the 1st, so it contains no day to list.
class PrintScreenReversed : public PrintScreen {
    QString extraMeetSql() const override
    {
        return QStringLiteral("UPDATE 大会設定 SET 始期間 = '2026/07/03', 終期間 = '2026/07/01';");
    }
};

TEST_F(PrintScreenReversed, AReversedPeriodListsNoDayAndNoEvent)
{
    ui::ScriptedMessageBoxes boxes;
    CRS220* screen = openScreen();
    EXPECT_EQ(screen->dayBox()->count(), 0);
    EXPECT_EQ(screen->grid()->rowCount(), 0);
    EXPECT_EQ(screen->ProgCount, 0);
    // An empty grid gets the same answer as a grid with nothing selected.
    press(screen, Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("印刷する種目を選択してください。"));
}

// Turns class division on and gives a row to class 0 alone. Events 1 and 2 are in class 0, while
// event 3 is in class 5 and must disappear from the list.
class PrintScreenClasses : public PrintScreen {
    QString extraMeetSql() const override
    {
        return QStringLiteral("UPDATE 大会設定 SET クラス分け = 1; INSERT INTO クラス (番号, クラス名称) VALUES (0, '一般');");
    }
};

TEST_F(PrintScreenClasses, EventsWhoseClassHasNoRowAreNotListed)
{
    ui::ScriptedMessageBoxes boxes;
    CRS220* screen = openScreen();
    EXPECT_EQ(column(screen->grid(), 0), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(column(screen->grid(), 4), (QStringList{QStringLiteral("一般"), QStringLiteral("一般")}));
    EXPECT_EQ(screen->grid()->horizontalHeaderItem(4)->text(), QStringLiteral("クラス"));
}

// Registers the layouts for meet 2 while the tests open meet 01, so the decided layout belongs to
// a different meet.
class PrintScreenOtherMeet : public PrintScreen {
    short settingsMeet() const override { return 2; }
};

TEST_F(PrintScreenOtherMeet, WithoutSettingsForTheMeetTheScreenCloses)
{
    ui::ScriptedMessageBoxes boxes;
    EXPECT_EQ(openScreen(), nullptr);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("賞状印刷処理の印刷設定で\n設定処理をしてから印刷処理をしてください｡ "));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("賞状印刷"));
}

// The main window's close box, during a print run and at rest: during the run only its stop
// reaches the windows, so the close does nothing and the run prints on; at rest it closes
// every screen and ends the program, without a question.
class MainWindowCloseBox : public PrintScreen, public ::testing::WithParamInterface<bool> {};

TEST_P(MainWindowCloseBox, WaitsForTheRunAndOtherwiseClosesEveryWindowAndEndsTheProgram)
{
    const bool duringRun = GetParam();
    ui::ScriptedMessageBoxes boxes;
    CRS220* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    CRS00* main = findMainWindow();
    ASSERT_NE(main, nullptr);
    screen->dayBox()->setCurrentIndex(1); // one event, three certificates
    int kept = 0;
    // Runs after each certificate. The close request goes out at the first one, with two more
    // still to come, so a run cut short would leave fewer than three pages.
    screen->afterCertificate = [&] {
        if (duringRun && ++kept == 1)
            testsupport::requestClose(*main);
    };
    if (duringRun)
        press(screen, Qt::Key_F5);
    else
        testsupport::requestClose(*main);
    // Lets close and delete events still waiting in the queue take effect before the windows are
    // looked up.
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.shown().empty());
    if (duringRun) {
        EXPECT_FALSE(programEnded());
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(ui::forms::findLoaded<CRS220>(), screen);
        EXPECT_NE(ui::forms::findLoaded<CRSMENU>(), nullptr);
        EXPECT_EQ(printedPages().size(), 3);
        // The screen outlives this test body, and the hook refers to its local variables, so it is
        // removed here. In the other case the screen is already gone and must not be touched.
        screen->afterCertificate = {};
    } else {
        EXPECT_TRUE(programEnded());
        // Either outcome is accepted, a window that has been destroyed or one that is just hidden.
        EXPECT_TRUE(findMainWindow() == nullptr || !findMainWindow()->isVisible());
        EXPECT_EQ(ui::forms::findLoaded<CRS220>(), nullptr);
        EXPECT_EQ(ui::forms::findLoaded<CRSMENU>(), nullptr);
    }
}

// The names given here become the end of the test names, in place of a bare index.
INSTANTIATE_TEST_SUITE_P(PrintScreen, MainWindowCloseBox, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "DuringARun" : "AtRest");
                         });

TEST_F(PrintScreen, ThePreviewPagesPrintsCopiesAndEditsTheDecidedLayout)
{
    ui::ScriptedMessageBoxes boxes;
    CRPreview* preview = openPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(printedFiles(), 0);

    struct PageCase {
        const char* typed;
        const char* box;
        bool message;
        bool notice;
    };
    // The preview has three pages. A number out of range is moved to the nearest page with a
    // message, 25 to 3 and -3 to 1. Zero or letters empty the box, show the notice and block
    // printing. The valid page 2 comes last on purpose, because the copies below print the page
    // that is showing.
    for (const PageCase& c : {PageCase{"25", "3", true, false}, PageCase{"0", "", false, true},
                              PageCase{"x", "", false, true}, PageCase{"-3", "1", true, false},
                              PageCase{"2", "2", false, false}}) {
        boxes.clear();
        preview->pageBox()->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(preview->pageBox()->text(), QString::fromUtf8(c.box)) << c.typed;
        EXPECT_EQ(!boxes.shown().empty(), c.message) << c.typed;
        EXPECT_EQ(preview->notice()->isVisibleTo(preview), c.notice) << c.typed;
        EXPECT_EQ(preview->printButton()->isEnabled(), !c.notice) << c.typed;
    }

    struct CopiesCase {
        const char* typed;
        int files;
        bool message;
    };
    // Each copy becomes a file of its own. A fraction is cut off, so 2.9 gives two files, and -1
    // prints nothing without a message, while letters or an empty box are reported.
    for (const CopiesCase& c : {CopiesCase{"2.9", 2, false}, CopiesCase{"-1", 0, false}, CopiesCase{"x", 0, true},
                                CopiesCase{"", 0, true}}) {
        boxes.clear();
        const int before = printedFiles();
        preview->copiesBox()->setText(QString::fromUtf8(c.typed));
        press(preview, Qt::Key_F5);
        EXPECT_EQ(printedFiles() - before, c.files) << c.typed;
        EXPECT_EQ(!boxes.shown().empty(), c.message) << c.typed;
    }
    // Shows that the copies were taken from page 2, where the page cases left the preview.
    EXPECT_TRUE(printedPages().first().contains(QStringLiteral("井上")));

    // 選手名 and 殿 ticked, "←" three times: both 3 mm further left.
    preview->tick(4)->setChecked(true);
    preview->tick(kHonorificItem)->setChecked(true);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(clickWhereShown(preview->moveButton(0)));
    // Maps each drawn text to its horizontal position; if a text were drawn twice, the later
    // position would win.
    std::map<QString, double> xOf;
    for (const printer::DrawOp& op : preview->shown().ops())
        xOf[op.text] = op.from.x();
    // Three steps moved the name from 83 to 80 mm. The stored offset grows towards the left, which
    // is why the row further down reads 3 and not -3.
    EXPECT_EQ(xOf[QStringLiteral("井上")], mmToTwips(80));
    EXPECT_EQ(xOf[QStringLiteral("殿")], mmToTwips(152));

    // Show flags are stored at their decision; the layout save writes the three rows.
    preview->showBox(0)->setChecked(false);
    preview->decideShowFlags();
    // A flag of 1 means the item is hidden, so clearing the box stores 1.
    EXPECT_EQ(stored(QStringLiteral("select タイトル from showornot where SaveNumber=1")), QVariant(1));
    boxes.clear();
    // Answers the question whether to save; the second box is just the confirmation.
    boxes.push(ui::MsgAnswer::Yes);
    press(preview, Qt::Key_F1);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(boxes.shown()[0].text.startsWith(QStringLiteral("県大会のレイアウトを")));
    EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("保存しました。"));
    EXPECT_EQ(stored(QStringLiteral("select 選手名X || ',' || 殿X || ',' || タイトルX from 座標 where SaveNumber=1")),
              QVariant(QStringLiteral("3,3,0")));
    press(preview, Qt::Key_Escape);
    // The window may be deleted later through the event queue, so the queue is emptied before
    // looking for it.
    QApplication::processEvents();
    EXPECT_EQ(ui::forms::findLoaded<CRPreview>(), nullptr);
}

// Each refusal names what kept the job from printing: an output that cannot be written, or a
// computer with no printer set up.
TEST_F(PrintScreen, WithoutAPrinterThePreviewAndThePrintScreenSayWhyTheyCouldNotPrintAndStay)
{
    using Output = printer::PrinterSurface::Output;
    // A folder under /proc cannot be created, which makes the PDF output fail in the same way on
    // any Linux machine.
    const struct {
        const char* name;
        Output output;
        QString path;
        QString reason;
    } cases[] = {
        {"an output that cannot be created", Output::PdfFolder, QStringLiteral("/proc/zu-no-printer"),
         QStringLiteral("出力先（/proc/zu-no-printer）に書き込めません。")},
        {"no printer set up", Output::SystemPrinter, {}, QStringLiteral("プリンタが設定されていません。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.output == Output::SystemPrinter && !QPrinterInfo::availablePrinters().isEmpty())
            continue; // this computer has a printer: the job would print
        // Set before the windows open, and replaced again for the next case.
        printer::setSystemPrinterSurface(std::make_shared<printer::PrinterSurface>(c.output, c.path));
        ui::ScriptedMessageBoxes boxes;
        CRPreview* preview = openPreview();
        ASSERT_NE(preview, nullptr);
        const QString failed = QStringLiteral("印刷できませんでした。\r\n") + c.reason;

        press(preview, Qt::Key_F5);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, failed);
        EXPECT_EQ(ui::forms::findLoaded<CRPreview>(), preview);
        EXPECT_TRUE(preview->printButton()->isEnabled());

        boxes.clear();
        // The print screen stays loaded behind the preview, so the same failure can be tried from
        // there without starting the program again.
        CRS220* screen = ui::forms::findLoaded<CRS220>();
        ASSERT_NE(screen, nullptr);
        // With the preview box cleared, F5 sends the job straight to the printer.
        screen->previewBox()->setChecked(false);
        press(screen, Qt::Key_F5);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, failed);
        EXPECT_EQ(ui::forms::findLoaded<CRS220>(), screen);
        EXPECT_TRUE(screen->printButton()->isEnabled());
        EXPECT_FALSE(screen->stopButton()->isEnabled());
        EXPECT_EQ(printedFiles(), 0);
        // Ends this round so that openPreview starts the next one with no windows left over;
        // TearDown calls the same function once more at the end.
        endCertificateRun();
    }
}

TEST_F(PrintScreen, PreviewLayoutsFontsAndTheDecision)
{
    ui::ScriptedMessageBoxes boxes;
    CRPreview* preview = openPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->layoutList()->count(), 2);

    // One font for the ticked items; an empty size box refuses the sizes.
    preview->allFontBox()->setCurrentText(QStringLiteral("ＭＳ ゴシック"));
    preview->tick(0)->setChecked(true);
    preview->tick(14)->setChecked(true);
    preview->fontForTicked();
    EXPECT_EQ(preview->fontNameBox(0)->currentText(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(preview->fontNameBox(1)->currentText(), QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(gLayout.fontName[14], QStringLiteral("ＭＳ ゴシック"));
    preview->sizeBox(1)->setCurrentText(QString());
    // Setting a combo box from code does not emit activated, so the test sends the signal that an
    // operator's choice would cause. The empty box of item 1 refuses the sizes as a group, and
    // item 2 keeps 30.
    emit preview->sizeBox(2)->activated(3);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("フォントサイズが抜けているところがあります。"));
    EXPECT_EQ(gLayout.fontSize[2], 30);

    // Another layout from the list, then back to the decided one as stored.
    preview->layoutList()->setCurrentRow(1);
    // setCurrentRow moves the selection without a click, so the click signal is sent as well.
    emit preview->layoutList()->itemClicked(preview->layoutList()->item(1));
    EXPECT_EQ(gSaveNo, 2);
    preview->backToStored();
    EXPECT_EQ(gSaveNo, 1);
    // The font given to item 14 was not saved, and going back to the stored layout drops it.
    EXPECT_EQ(gLayout.fontName[14], QStringLiteral("ＭＳ 明朝"));

    // 変更: No keeps the window on the decided layout, Yes decides and closes it.
    boxes.clear();
    boxes.push(ui::MsgAnswer::No);
    press(preview, Qt::Key_F9);
    // The question names the second layout even though gSaveNo is back at 1, so the decision does
    // not simply follow gSaveNo.
    EXPECT_TRUE(boxes.shown()[0].text.startsWith(QStringLiteral("市大会に変更しますか？")));
    // Read from the file after No, this shows that the decision is not written before the answer.
    EXPECT_EQ(stored(QStringLiteral("select 決定 from 全体フォント")), QVariant(1));
    boxes.push(ui::MsgAnswer::Yes);
    press(preview, Qt::Key_F9);
    EXPECT_EQ(stored(QStringLiteral("select 決定 from 全体フォント")), QVariant(2));
    QApplication::processEvents();
    EXPECT_EQ(ui::forms::findLoaded<CRPreview>(), nullptr);
}

TEST_F(PrintScreen, TwoDecisionRowsAreResetAndAnUnnamedLayoutIsReported)
{
    {
        auto db = dao::Database::open(crsys_);
        // Adds a second decision row next to the one that the schema supplies. The program must
        // then replace both with a single fresh row.
        db->execute(QStringLiteral("INSERT INTO 全体フォント (決定, 全体フォント) VALUES (2, 'ＭＳ 明朝')"));
        db->close();
    }
    ui::ScriptedMessageBoxes boxes;
    CRS220* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text,
              QStringLiteral("何らかの原因でレイアウト変更が複数登録されています。\r\nレイアウトデータを初期状態に戻します。"));
    EXPECT_EQ(boxes.shown()[1].icon, ui::MsgIcon::Critical); // the new row names no layout
    EXPECT_EQ(boxes.shown()[1].title, QStringLiteral("賞状印刷"));
    EXPECT_EQ(stored(QStringLiteral("select count(*) from 全体フォント")), QVariant(1));
    // The screen still opens with a usable font choice after the reset.
    EXPECT_FALSE(screen->fontBox()->currentText().isEmpty());
}

TEST_F(PrintScreen, EveryControlOfTheCertificateScreensIsShownWholeInsideItsFrame)
{
    ui::ScriptedMessageBoxes boxes;
    CRPreview* preview = openPreview();
    ASSERT_NE(preview, nullptr);
    // Opens the settings screen as well, so that the three screens are loaded together and can be
    // checked in one pass.
    press(ui::forms::findLoaded<CRSMENU>(), Qt::Key_F1);
    const QList<QWidget*> screens = {ui::forms::findLoaded<CRS220>(), preview, ui::forms::findLoaded<CRS210>()};
    for (QWidget* screen : screens) {
        ASSERT_NE(screen, nullptr);
        // Returns one line for each control that does not fit; the joined list is printed, so a
        // single run shows every misplaced control of a screen.
        const QStringList faults = geometry_check::faults(*screen);
        EXPECT_TRUE(faults.isEmpty()) << screen->windowTitle().toStdString() << "\n" << faults.join(u'\n').toStdString();
    }
}

TEST_F(PrintScreen, TheSettingsAndPrintScreensStandInTheMainWindowsClientArea)
{
    ui::ScriptedMessageBoxes boxes;
    CRS220* printScreen = openScreen();
    ASSERT_NE(printScreen, nullptr);
    press(ui::forms::findLoaded<CRSMENU>(), Qt::Key_F1);
    CRS00* main = findMainWindow();
    // The menu bar and the client corner are converted to desktop coordinates so that they can be
    // compared with the windows' frame geometry.
    const QRect menuBar(main->menuBar()->mapToGlobal(QPoint(0, 0)), main->menuBar()->size());
    const QPoint client = main->centralWidget()->mapToGlobal(QPoint(0, 0));
    for (QWidget* screen : {static_cast<QWidget*>(printScreen), static_cast<QWidget*>(ui::forms::findLoaded<CRS210>())}) {
        EXPECT_FALSE(screen->frameGeometry().intersects(menuBar)) << screen->windowTitle().toStdString();
        EXPECT_EQ(screen->frameGeometry().topLeft(), client) << screen->windowTitle().toStdString();
    }
}

TEST_F(PrintScreen, TheEventGridShowsEveryColumnWithoutScrolling)
{
    ui::ScriptedMessageBoxes boxes;
    CRS220* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // The column and viewport widths are final just after the window has been shown and its layout
    // events handled, so measuring earlier could pass or fail by chance.
    screen->show();
    QApplication::processEvents();
    QTableWidget* grid = screen->grid();
    ASSERT_EQ(grid->columnCount(), 7);
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
    const QFontMetrics metrics(grid->font());
    for (int c = 0; c < grid->columnCount(); ++c) {
        // A scroll bar with no range is not proof enough, so the right edge of each column is also
        // measured against the visible width.
        EXPECT_LE(grid->columnViewportPosition(c) + grid->columnWidth(c), grid->viewport()->width()) << c;
        // The 6 pixels stand for the margin around the text; without them a text that just fits
        // would be drawn cut off.
        for (int r = 0; r < grid->rowCount(); ++r)
            EXPECT_LE(metrics.horizontalAdvance(grid->item(r, c)->text()) + 6, grid->columnWidth(c))
                << grid->item(r, c)->text().toStdString();
    }
    EXPECT_EQ(column(grid, 6), (QStringList{QStringLiteral("決勝"), QStringLiteral("タイム決勝"), QStringLiteral("スイムオフ")}));
}

// Gives two swimmers times taken to tenths, which are stored with a trailing &. The order of the
// swimmers stays the same, so their pages do too.
class PrintScreenTenths : public PrintScreen {
    QString extraMeetSql() const override
    {
        return QStringLiteral("UPDATE 記録マスター SET ゴール = '   58.5&' WHERE 選手番号 = 1;"
                              "UPDATE 記録マスター SET ゴール = ' 1:02.5&' WHERE 選手番号 = 2;");
    }
};

TEST_F(PrintScreenTenths, ATimeTakenToTenthsPrintsWithoutItsMark)
{
    ui::ScriptedMessageBoxes boxes;
    CRS220* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    screen->dayBox()->setCurrentIndex(1);
    press(screen, Qt::Key_F5);
    const QStringList pages = printedPages();
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("青木")) && pages[0].contains(QStringLiteral("58秒5"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("井上")) && pages[1].contains(QStringLiteral("1分02秒5"))) << pages[1].toStdString();
    // The mark belongs to the stored value alone and must not reach the paper on any page.
    EXPECT_FALSE(pages.join(QString()).contains(u'&'));
}

TEST_F(PrintScreen, AProgrammeHeldByAnotherTerminalIsReportedWithItsTarget)
{
    // The screen is opened before the table is locked, because opening it reads the programme as
    // well.
    CRS220* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    QProcess holder;
    // A second process opens the programme table and denies others both reading and writing, as
    // another terminal would.
    holder.start(QStringLiteral(ZU_LOCK_HOLDER), {folder_ + QStringLiteral("/Database/01/SWIM.mdb"), QStringLiteral("shared"),
                                                   QStringLiteral("プログラム"), QStringLiteral("denyboth")});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    // Waiting for "ready" makes sure the lock is in place before the day is changed.
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("ready"));
    ui::ScriptedMessageBoxes boxes;
    // Changing the day reads the programme again and runs into the lock, which gives error 3008.
    screen->dayBox()->setCurrentIndex(1);
    holder.closeWriteChannel();
    holder.waitForFinished(10000);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.endsWith(QStringLiteral("(3008)\r(対象：大会プログラムデータ)"))) << boxes.shown()[0].text.toStdString();
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("賞状印刷データ一覧作成"));
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Exclamation);
    // After the failure the list is empty and printing is blocked, so old events cannot be printed
    // under the new day.
    EXPECT_EQ(screen->ProgCount, 0);
    EXPECT_FALSE(screen->printButton()->isEnabled());
}

TEST_F(PrintScreen, ThePreviewDrawsBoldTypeAsThePrinterDoes)
{
    ui::ScriptedMessageBoxes boxes;
    CRPreview* preview = openPreview();
    ASSERT_NE(preview, nullptr);
    preview->show();
    // Counts the dark pixels of the drawn page, taking a grey value below 160 as ink. Heavier
    // strokes raise the count, so bold type can be noticed without comparing pictures.
    const auto ink = [&] {
        const QImage page = preview->page()->grab().toImage();
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                dark += qGray(page.pixel(x, y)) < 160 ? 1 : 0;
        return dark;
    };
    const int regular = ink();
    QComboBox* bold = preview->boldBox(4); // the swimmer's name, in a face without a bold one
    // The key goes to the combo box itself, so the change comes through its own handling, as it
    // does for an operator.
    bold->setFocus();
    press(bold, Qt::Key_Up);
    ASSERT_EQ(bold->currentText(), QStringLiteral("True"));
    ASSERT_TRUE(gLayout.bold[4]);
    const int emboldened = ink();
    // Asks for over 2 percent more ink, so that a few stray pixels do not pass as bold: from 5000
    // dark pixels the page must go above 5100.
    EXPECT_GT(emboldened, regular + regular / 50);
}
