/*
 * Drives the certificate program's meet selection, main menu and layout settings with synthetic
 * keys and clicks, then checks the message boxes, the loaded windows and the rows in CRSYS.mdb.
 * The fixture builds an installation before each test and ends the run afterwards, since loaded
 * forms and the swgene globals outlive a test body. Tests usually pass through chooseRow to reach
 * the main window, and take screens from the form registry instead of creating them. A
 * ScriptedMessageBoxes must be alive before the key that raises a box. Tests that loop over cases
 * end the run after each round.
 */
#include "certificate/crs00.h"
#include "certificate/crs210.h"
#include "certificate/crs_globals.h"
#include "certificate/crssel.h"
#include "certificate/program.h"
#include "common/profile.h"
#include "common/swgene.h"
#include "gui_app.h"
#include "program_run.h"
#include "meet_fixture.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/printer/font_mapping.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "shell/single_instance.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace crs;

namespace {

// Delivers the key straight to the target, so focus and window activation don't matter, and the
// handler has finished when this returns. Only the press is sent, no release. A key the target
// ignores goes on to its parent widgets, as Qt does with real ones.
void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &event);
}

// Sends one key press per QChar, with key code 0 and only the text filled in, so a field's filter
// judges each character alone. A character made of two QChars would arrive as two halves; use the
// clipboard for those.
void type(QWidget* target, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &event);
    }
}

// An installation in the test's program folder: CRSYS.ini naming a meet-data root with
// meets 01 "春季大会" and 02 "秋季大会", and a fresh CRSYS.mdb.
class CertificateScreens : public ::testing::Test {
protected:
    // The application object has to exist before any widget or form. An ASSERT that fails in here
    // makes gtest skip the test body, but TearDown still runs.
    void SetUp() override
    {
        guiApp();
        configureProgram();
        startProgramRun();
        folder_ = programFolder();
        // Keeps its trailing slash, because the tests append paths such as 01/SWIM.mdb directly.
        root_ = folder_ + QStringLiteral("/Database/");
        for (const char* meet : {"01", "02"}) {
            const QString name = QString::fromUtf8(meet) == QStringLiteral("01") ? QStringLiteral("春季大会") : QStringLiteral("秋季大会");
            ASSERT_TRUE(testsupport::buildMeetAt(root_ + QString::fromUtf8(meet) + QStringLiteral("/SWIM.mdb"),
                                                 QStringLiteral("UPDATE 大会設定 SET 大会名1 = '") + name + QStringLiteral("';")));
        }
        ASSERT_TRUE(testsupport::buildFromSchema(folder_ + QStringLiteral("/CRSYS.mdb"), QStringLiteral("crsys.sql")));
        ASSERT_TRUE(writeCertificateIni(folder_, root_));
    }
    // Also runs after a test that has already ended its run in a loop, so endCertificateRun has to
    // cope with a run that has nothing open.
    void TearDown() override { endCertificateRun(); }
    // Valid only while the meet list is loaded: the pointer is dereferenced unchecked, so tests
    // assert that the list is there first.
    CRSSEL& selection() { return *ui::forms::findLoaded<CRSSEL>(); }
    // Starts the program and chooses the meet on the given grid row.
    void chooseRow(int row)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which then carries on
        // without a main window.
        ASSERT_TRUE(showMeetSelection());
        selection().grid()->setCurrentCell(row, 0);
        press(&selection(), Qt::Key_F5);
        ASSERT_NE(findMainWindow(), nullptr);
    }
    // Needs the main menu loaded, so call it after chooseRow; F1 on the menu brings up the
    // settings.
    CRS210& settingsScreen()
    {
        press(ui::forms::findLoaded<CRSMENU>(), Qt::Key_F1);
        return *ui::forms::findLoaded<CRS210>();
    }
    // Reads through a connection of its own, so it sees what was written to CRSYS.mdb and not what
    // a screen still holds. Gives the first field of the first row, or an invalid QVariant when no
    // row matches, which differs from a stored 0.
    QVariant stored(const QString& sql) const
    {
        auto db = dao::Database::open(folder_ + QStringLiteral("/CRSYS.mdb"));
        const dao::Recordset rs = db->openRecordset(sql, dao::RecordsetType::Snapshot);
        return rs.eof() ? QVariant() : rs.field(0);
    }
    QString folder_;
    QString root_;
};

} // namespace

TEST_F(CertificateScreens, ASecondStartIsRefused)
{
    // Holds the program's own lock path for the whole test, so the start below meets a lock
    // already taken.
    shell::SingleInstance first;
    ASSERT_TRUE(first.acquire(instanceLockPath()));
    ui::ScriptedMessageBoxes boxes;
    EXPECT_FALSE(showMeetSelection());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("このシステムは２重起動できません。"));
    // The refused start also ends the run, so TearDown goes through the branch of
    // endCertificateRun that runs a short event loop.
    EXPECT_TRUE(programEnded());
}

TEST_F(CertificateScreens, AChosenMeetOpensTheMainWindowWithItsNumberAndName)
{
    ui::ScriptedMessageBoxes boxes;
    // Rows count from 0, so row 1 is meet 02 and gTaikaiNo becomes 2.
    chooseRow(1);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(findMainWindow()->panelText(1), QStringLiteral("大会No.02"));
    EXPECT_EQ(findMainWindow()->panelText(2), QStringLiteral("秋季大会"));
    EXPECT_EQ(swgene::gTaikaiNo, 2);
    EXPECT_EQ(ui::forms::findLoaded<CRSSEL>(), nullptr);
    EXPECT_NE(ui::forms::findLoaded<CRSMENU>(), nullptr);
    EXPECT_EQ(swgene::gSysd[20].toString().trimmed(), QStringLiteral("秋季大会"));
}

TEST_F(CertificateScreens, AMeetHeldForMaintenanceIsRefusedAndTheListStays)
{
    // The list is brought up while the file is still free; only the choosing meets the lock.
    ASSERT_TRUE(showMeetSelection());
    QProcess holder;
    // The lock is held by another process, as it would be by the results program. Its first output
    // is awaited so that F5 can't come before the file is held.
    holder.start(QStringLiteral(ZU_LOCK_HOLDER), {root_ + QStringLiteral("01/SWIM.mdb"), QStringLiteral("exclusive")});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    ui::ScriptedMessageBoxes boxes;
    selection().grid()->setCurrentCell(0, 0);
    press(&selection(), Qt::Key_F5);
    // Closing its input tells the holder to stop. This comes before the checks, because a failing
    // ASSERT would leave the test at once.
    holder.closeWriteChannel();
    holder.waitForFinished(10000);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("リザルト側がこの大会データを保守（初期化など）しています。\rリザルト側の処理を終了して再試行してください。"));
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Question);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("賞状"));
    EXPECT_FALSE(programEnded());
    ASSERT_NE(ui::forms::findLoaded<CRSSEL>(), nullptr);
    EXPECT_TRUE(selection().grid()->isEnabled());
    EXPECT_EQ(findMainWindow(), nullptr);
}

TEST_F(CertificateScreens, F2WithNothingDecidedSendsToTheSettingsScreen)
{
    chooseRow(0);
    // Made after the meet is chosen, so it records only what F2 raises.
    ui::ScriptedMessageBoxes boxes;
    press(ui::forms::findLoaded<CRSMENU>(), Qt::Key_F2);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("表示内容を決定してください。"));
    EXPECT_NE(ui::forms::findLoaded<CRS210>(), nullptr);
}

TEST_F(CertificateScreens, SettingsFieldsFilterTypingAndEnterMovesOn)
{
    chooseRow(0);
    CRS210& screen = settingsScreen();
    // A meet without layouts: the default line, selected, with the built-in settings.
    ASSERT_EQ(screen.layoutList()->count(), 1);
    EXPECT_EQ(screen.layoutList()->currentRow(), 0);
    EXPECT_EQ(screen.paperBox()->currentText(), QStringLiteral("Ｂ４、250x354mm"));
    EXPECT_FALSE(screen.deleteButton()->isEnabled());

    screen.rankBox(0)->clear();
    // The letters are dropped and the field is full after four digits: 1, 2, 3 and 4 stay, while
    // 5, 6 and 7 find no room.
    type(screen.rankBox(0), QStringLiteral("a1b2c34567"));
    EXPECT_EQ(screen.rankBox(0)->text(), QStringLiteral("1234"));
    // textBox gives a plain QWidget because some of the fields are QPlainTextEdit, hence the cast.
    qobject_cast<QLineEdit*>(screen.textBox(0))->clear();
    type(screen.textBox(0), QString(10, u'賞'));
    EXPECT_EQ(screen.fieldText(0), QString(9, u'賞'));
    // Field 4 is a multi-line box, where Enter would normally insert a line break; here it has to
    // move the focus and leave the text alone.
    screen.textBox(4)->setFocus();
    press(screen.textBox(4), Qt::Key_Return);
    // The screen's own focusWidget is asked, not the application's, as it answers even when the
    // window isn't active.
    EXPECT_EQ(screen.focusWidget(), screen.textBox(5));
    EXPECT_FALSE(screen.fieldText(4).contains(u'\n'));

    // Enter walks the places, then the wording from タイトル to 授与者.
    std::vector<QWidget*> order{screen.rankBox(0), screen.rankBox(1), screen.rankBox(2), screen.rankBox(3)};
    for (int i = 0; i < 8; ++i)
        order.push_back(screen.textBox(i));
    order.front()->setFocus();
    // Each press goes to whatever has the focus now, so the twelve fields take eleven presses, and
    // one wrong step makes the later ones fail too.
    for (size_t i = 1; i < order.size(); ++i) {
        press(screen.focusWidget(), Qt::Key_Return);
        EXPECT_EQ(screen.focusWidget(), order[i]) << "after field " << i;
    }

    // On a button Enter moves on as Tab does too, and presses nothing.
    ui::ScriptedMessageBoxes boxes;
    // Collects the buttons really tried; without the check on it below, a loop that skipped every
    // button would pass.
    QStringList entered;
    for (QPushButton* button : screen.findChildren<QPushButton*>()) {
        // A disabled button can't take the focus; the delete button is one while the default line
        // is selected.
        if (!button->isEnabled())
            continue;
        entered << button->text();
        button->setFocus();
        // Tab goes first to find out where the focus should land, so the test needs no tab order
        // of its own.
        press(button, Qt::Key_Tab);
        QWidget* afterTab = screen.focusWidget();
        button->setFocus();
        press(button, Qt::Key_Return);
        EXPECT_EQ(screen.focusWidget(), afterTab) << "Enter on " << button->text().toStdString();
    }
    EXPECT_TRUE(entered.contains(QStringLiteral("新規(&F5)"))) << entered.join(QLatin1Char(' ')).toStdString();
    // gtest evaluates the streamed text only on failure, so front() isn't called on an empty list.
    EXPECT_TRUE(boxes.shown().empty()) << boxes.shown().front().text.toStdString();
    EXPECT_TRUE(screen.isVisible());
}

// Each box shows its text in the face and size its layout was made for, drawn by the installed
// family the program maps that face to, and a one-line box is tall enough for its font.
TEST_F(CertificateScreens, SettingsFieldsShowTheirFacesAtTheirSizes)
{
    // Done before the screens are built, because the drawn family is checked against this mapping
    // below.
    printer::installFontSubstitutions();
    chooseRow(0);
    CRS210& screen = settingsScreen();
    const QString gothic = QStringLiteral("ＭＳ ゴシック");
    const QString proportional = QStringLiteral("ＭＳ Ｐゴシック");
    const struct {
        QWidget* box;
        QString face;
        double points;
        int lines; // shown without scrolling; 0 = a one-line box
    } fields[] = {
        {screen.rankBox(0), gothic, 9.75, 0},         {screen.rankBox(1), gothic, 9.75, 0},
        {screen.rankBox(2), gothic, 9.75, 0},         {screen.rankBox(3), gothic, 9.75, 0},
        {screen.textBox(0), gothic, 14.25, 0},        {screen.textBox(1), proportional, 14.25, 0},
        {screen.textBox(2), proportional, 14.25, 2},  {screen.textBox(3), proportional, 14.25, 0},
        {screen.textBox(4), gothic, 14.25, 3},        {screen.textBox(5), gothic, 14.25, 0},
        {screen.textBox(6), gothic, 14.25, 0},        {screen.textBox(7), gothic, 14.25, 0},
        {screen.paperBox(), gothic, 11.25, 0},
    };
    int n = 0;
    for (const auto& field : fields) {
        SCOPED_TRACE("field " + std::to_string(n++));
        // The font keeps the name that was asked for, while QFontInfo tells which family is really
        // drawn; a missing substitution shows only in the second.
        EXPECT_EQ(field.box->font().family(), field.face);
        EXPECT_DOUBLE_EQ(field.box->font().pointSizeF(), field.points);
        EXPECT_EQ(QFontInfo(field.box->font()).family(), printer::installedFace(field.face));
        if (const auto* wrapped = qobject_cast<QPlainTextEdit*>(field.box)) {
            const double margins = 2 * wrapped->document()->documentMargin();
            // The text area must hold all its lines plus the document margin above and below:
            // three lines with a spacing of 19 and a margin of 4 need 65 pixels.
            EXPECT_GE(wrapped->viewport()->height(), field.lines * QFontMetrics(field.box->font()).lineSpacing() + margins);
        } else {
            EXPECT_GE(field.box->height(), field.box->sizeHint().height());
        }
    }
}

TEST_F(CertificateScreens, TheMeetNameAndTheBodyWrapAndTakeOnlyWhatTheirFieldsHold)
{
    chooseRow(0);
    CRS210& screen = settingsScreen();
    // Shown so that the boxes get their real widths, on which the count of wrapped lines at the
    // end depends.
    screen.show();
    struct Case {
        int field;
        const char* column;
        int bytes;
    };
    // The sizes are in code page 932 bytes, two for each character used here: 48 bytes hold 24
    // characters and 200 hold 100.
    for (const Case& c : {Case{2, "FLDH", 48}, Case{4, "FLDJ", 200}}) {
        auto* box = qobject_cast<QPlainTextEdit*>(screen.textBox(c.field));
        ASSERT_NE(box, nullptr) << c.column;
        EXPECT_NE(box->lineWrapMode(), QPlainTextEdit::NoWrap) << c.column;
        box->setFocus();
        box->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("第一行\n第二行\r\n\t第三行"));
        press(box, Qt::Key_V, Qt::ControlModifier);
        // Shift+Enter would put a line separator into a plain text box, so it is tried as well as
        // the breaks and the tab in the pasted text.
        press(box, Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(screen.fieldText(c.field), QStringLiteral("第一行第二行第三行")) << c.column;
        type(box, QString(c.bytes, u'賞')); // taken up to the field's bytes
        // The pasted text already takes 9 characters, so 24 - 9 = 15 more fit in field 2 and 100 -
        // 9 = 91 in field 4.
        EXPECT_EQ(screen.fieldText(c.field), QStringLiteral("第一行第二行第三行") + QString(c.bytes / 2 - 9, u'賞')) << c.column;
        {
            // A character without a code page 932 code is refused, named, whatever room is left.
            ui::ScriptedMessageBoxes refusal;
            box->moveCursor(QTextCursor::Start);
            // One character of four UTF-8 bytes, thus two QChars; it is pasted so that it arrives
            // whole.
            QApplication::clipboard()->setText(QString::fromUtf8("\xf0\xa0\xae\xb7"));
            press(box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(screen.fieldText(c.field), QStringLiteral("第一行第二行第三行") + QString(c.bytes / 2 - 9, u'賞')) << c.column;
            // The field is already full, so unchanged text alone wouldn't tell a refusal from a
            // lack of room; the message does.
            EXPECT_EQ(refusal.shown().size(), 1u) << c.column;
        }
        press(box, Qt::Key_Return);
        EXPECT_EQ(screen.focusWidget(), screen.textBox(c.field + 1)) << c.column;
    }
    // The body's longest text is seen whole over several lines, without scrolling sideways.
    auto* body = qobject_cast<QPlainTextEdit*>(screen.textBox(4));
    // Lets the pending layout work finish before the lines are counted.
    QApplication::processEvents();
    // The breaks were stripped, so the text is a single block, and more than one line in it can
    // only come from wrapping.
    EXPECT_GT(body->document()->firstBlock().layout()->lineCount(), 1);
    EXPECT_EQ(body->horizontalScrollBar()->maximum(), 0);

    ui::ScriptedMessageBoxes boxes;
    // Stands in for the question for the layout's name, which would otherwise wait for a user.
    screen.askText = [](const QString&, const QString&) { return QStringLiteral("県大会"); };
    // Registering stops when a place is no number, so all four get one.
    for (int i = 0; i < 4; ++i)
        screen.rankBox(i)->setText(QStringLiteral("3"));
    press(&screen, Qt::Key_F5);
    // The first layout registered in a fresh CRSYS.mdb gets number 1. The stored texts must be the
    // full 24 and 100 characters, with nothing cut on the way to the database.
    EXPECT_EQ(stored(QStringLiteral("select FLDH from CRS210 where SaveNumber = 1")),
              QVariant(QStringLiteral("第一行第二行第三行") + QString(15, u'賞')));
    EXPECT_EQ(stored(QStringLiteral("select FLDJ from CRS210 where SaveNumber = 1")),
              QVariant(QStringLiteral("第一行第二行第三行") + QString(91, u'賞')));
}

TEST_F(CertificateScreens, RegisterDecideAndDeleteTheDecidedLayout)
{
    chooseRow(0);
    CRS210& screen = settingsScreen();
    // The first name is one character over the limit of 50, so the screen must complain and ask
    // again. A third question would find the list empty.
    QStringList answers = {QString(51, u'x'), QStringLiteral("県大会")};
    screen.askText = [&](const QString&, const QString&) { return answers.takeFirst(); };
    screen.rankBox(2)->setText(QStringLiteral("8"));
    ui::ScriptedMessageBoxes boxes;
    press(&screen, Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("名前は50文字までです。"));
    EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("登録されました。"));
    EXPECT_EQ(screen.layoutList()->currentItem()->text(), QStringLiteral("1\t県大会"));
    // Joins two columns so that one query checks both; FLDD holds the 8 set in rankBox(2).
    EXPECT_EQ(stored(QStringLiteral("select FLDA || '/' || FLDD from CRS210 where SaveNumber = 1")), QVariant(QStringLiteral("1/8")));

    // Forgets the boxes so far, so that the next count starts from none.
    boxes.clear();
    press(&screen, Qt::Key_F9);
    EXPECT_EQ(stored(QStringLiteral("select 決定 from 全体フォント")), QVariant(1));
    EXPECT_EQ(gSaveName, QStringLiteral("県大会"));

    boxes.clear();
    // Answers are used in the order they are pushed, and must be queued before the click because
    // the boxes come up inside it.
    boxes.push(ui::MsgAnswer::Yes); // delete?
    boxes.push(ui::MsgAnswer::Yes); // it is the decided layout: delete all the same?
    screen.deleteButton()->click();
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(boxes.shown()[1].text.startsWith(QStringLiteral("削除しようとしているレイアウトが")));
    // Deleting takes the name and the font rows along, and sets 決定 back to 0 so that it doesn't
    // point to a layout that is gone.
    EXPECT_EQ(stored(QStringLiteral("select count(*) from 保存名")), QVariant(0));
    EXPECT_EQ(stored(QStringLiteral("select count(*) from フォント")), QVariant(0));
    EXPECT_EQ(stored(QStringLiteral("select 決定 from 全体フォント")), QVariant(0));
    EXPECT_EQ(screen.layoutList()->count(), 1);
    EXPECT_EQ(screen.layoutList()->currentRow(), 0);
}

TEST_F(CertificateScreens, ACancelledNameKeepsTheCurrentLayoutNumber)
{
    chooseRow(0);
    CRS210& screen = settingsScreen();
    // No name comes back, which the screen takes as cancelled: nothing is stored and gSaveNo stays
    // 0.
    screen.askText = [](const QString&, const QString&) { return QString(); };
    ui::ScriptedMessageBoxes boxes;
    press(&screen, Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("キャンセルされました。"));
    EXPECT_EQ(gSaveNo, 0);
    EXPECT_EQ(stored(QStringLiteral("select count(*) from 保存名")), QVariant(0));
}

TEST_F(CertificateScreens, EscOnTheMenuGoesBackToAFreshMeetList)
{
    chooseRow(0);
    // Opened so that going back has a further screen to unload besides the menu.
    settingsScreen();
    press(ui::forms::findLoaded<CRSMENU>(), Qt::Key_Escape);
    EXPECT_EQ(findMainWindow(), nullptr);
    EXPECT_EQ(ui::forms::findLoaded<CRS210>(), nullptr);
    ASSERT_NE(ui::forms::findLoaded<CRSSEL>(), nullptr);
    EXPECT_EQ(selection().grid()->rowCount(), 2);
    EXPECT_FALSE(programEnded());
}

// Back to meet selection from the main window's menu bar (終了(&E), then 大会選択(&S) by its key
// or a click) and from the main menu's F10: the window whose key or click it was finishes
// handling it before the main window and its screens go, and a fresh meet list comes up.
TEST_F(CertificateScreens, BackToMeetSelectionLetsTheMenuFinishItsKeyOrClick)
{
    enum class Way { MenuBarKey, MenuBarClick, MainMenuKey };
    for (const Way way : {Way::MenuBarKey, Way::MenuBarClick, Way::MainMenuKey}) {
        const int index = static_cast<int>(way);
        chooseRow(0);
        // A QPointer turns null when its object is deleted, so the window's end can be checked
        // without touching freed memory.
        const QPointer<CRS00> main = findMainWindow();
        // The menu bar needs a shown window that has been laid out before its entries have
        // positions to click on.
        main->show();
        main->activateWindow();
        QApplication::processEvents();
        // The widget that receives the final key or click: the main menu for F10, otherwise the
        // popup opened below.
        QWidget* handling = ui::forms::findLoaded<CRSMENU>();
        if (way != Way::MainMenuKey) {
            QAction* end = main->menuBar()->actions().value(0);
            ASSERT_NE(end, nullptr);
            QTest::mouseClick(main->menuBar(), Qt::LeftButton, {}, main->menuBar()->actionGeometry(end).center());
            handling = QApplication::activePopupWidget();
            ASSERT_NE(qobject_cast<QMenu*>(handling), nullptr) << index;
        }
        bool handled = false;
        bool goneWhileHandling = false;
        // If the widget is destroyed inside its own key or click, handled is still false and
        // goneWhileHandling becomes true; a later destruction leaves it false.
        QObject::connect(handling, &QObject::destroyed, [&] { goneWhileHandling = !handled; });
        switch (way) {
        case Way::MenuBarKey: QTest::keyClick(handling, Qt::Key_S); break;
        case Way::MenuBarClick: {
            auto* menu = static_cast<QMenu*>(handling);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().value(0)).center());
            break;
        }
        case Way::MainMenuKey: QTest::keyClick(handling, Qt::Key_F10); break;
        }
        handled = true;
        EXPECT_FALSE(goneWhileHandling) << index;
        // No event loop runs here, so deletions put off with deleteLater have to be carried out by
        // hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(main.isNull()) << index;
        EXPECT_EQ(findMainWindow(), nullptr) << index;
        ASSERT_NE(ui::forms::findLoaded<CRSSEL>(), nullptr) << index;
        EXPECT_TRUE(selection().isVisible()) << index;
        EXPECT_FALSE(programEnded()) << index;
        endCertificateRun();
    }
}

// A choice that names no meet file is refused with the file's message, the list kept: no row
// chosen (the root's own SWIM.mdb is the template new meets are made from, no meet), or a
// listed meet whose file has gone since.
TEST_F(CertificateScreens, AChoiceThatNamesNoMeetFileIsRefused)
{
    // Without this file the case with no row would be refused merely because nothing is there to
    // open.
    ASSERT_TRUE(testsupport::buildMeetAt(root_ + QStringLiteral("SWIM.mdb")));
    struct Case {
        int row; // -1: none chosen
        const char* message;
    };
    for (const Case& c : {Case{-1, "大会 [] ファイルが見つかりません。"}, Case{1, "大会 [秋季大会] ファイルが見つかりません。"}}) {
        ASSERT_TRUE(showMeetSelection());
        if (c.row >= 0) {
            selection().grid()->setCurrentCell(c.row, 0);
            // Removed only once the list is up, so the meet is still listed when it is chosen.
            QFile::remove(root_ + QStringLiteral("02/SWIM.mdb"));
        }
        // Compares two truths: the number label must be empty exactly when no row was chosen.
        ASSERT_TRUE(selection().numberLabel()->text().isEmpty() == (c.row < 0)) << c.message;
        ui::ScriptedMessageBoxes boxes;
        press(&selection(), Qt::Key_F5);
        ASSERT_EQ(boxes.shown().size(), 1u) << c.message;
        EXPECT_EQ(boxes.shown()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("大会選択"));
        EXPECT_EQ(findMainWindow(), nullptr) << c.message;
        // A refused choice must leave no meet database open.
        EXPECT_FALSE(swgene::gDB) << c.message;
        EXPECT_NE(ui::forms::findLoaded<CRSSEL>(), nullptr) << c.message;
        endCertificateRun();
    }
}

TEST_F(CertificateScreens, ASettingsRowWithANullFieldIsRefusedOnChoosing)
{
    auto meet = dao::Database::open(root_ + QStringLiteral("02/SWIM.mdb"));
    meet->execute(QStringLiteral("UPDATE 大会設定 SET 備考 = NULL"));
    // Let go before choosing, so the test's own connection isn't on the file when the program
    // opens it.
    meet->close();
    ASSERT_TRUE(showMeetSelection());
    ui::ScriptedMessageBoxes boxes;
    selection().grid()->setCurrentCell(1, 0);
    press(&selection(), Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("大会設定が不正のため使用できません。"));
    EXPECT_EQ(findMainWindow(), nullptr);
    EXPECT_NE(ui::forms::findLoaded<CRSSEL>(), nullptr);
}

TEST_F(CertificateScreens, ARankLimitThatIsNoNumberWritesNothing)
{
    chooseRow(0);
    CRS210& screen = settingsScreen();
    // Shows that the places are checked before the name is asked for, not after.
    bool asked = false;
    screen.askText = [&](const QString&, const QString&) {
        asked = true;
        return QStringLiteral("x");
    };
    screen.rankBox(1)->setText(QStringLiteral("  ")); // pasted: not filtered, not empty
    ui::ScriptedMessageBoxes boxes;
    press(&screen, Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Critical);
    EXPECT_FALSE(asked);
    EXPECT_EQ(stored(QStringLiteral("select count(*) from 保存名")), QVariant(0));
    EXPECT_EQ(gSaveNo, 0);
}

TEST_F(CertificateScreens, DataChangedByTheMainProgramWhileChoosingAsksWhetherToGoOn)
{
    struct Case {
        int error;
        ui::MsgAnswer answer;
        bool chosen;
    };
    // Yes goes on after either error, while No ends the whole run instead of returning to the list
    // as the refusals do.
    for (const Case& c : {Case{dao::err::WriteConflict, ui::MsgAnswer::Yes, true}, Case{dao::err::RecordDeleted, ui::MsgAnswer::Yes, true},
                          Case{dao::err::WriteConflict, ui::MsgAnswer::No, false}}) {
        ASSERT_TRUE(showMeetSelection());
        int failures = 1;
        // The first call finds failures at 1 and throws; a second finds 0 and opens the meet for
        // real, so going on can succeed.
        selection().openMeetDatabase = [&](const QString& path) {
            if (failures-- > 0)
                throw dao::DaoError(c.error);
            return swgene::gWs->openDatabase(path);
        };
        ui::ScriptedMessageBoxes boxes;
        boxes.push(c.answer);
        selection().grid()->setCurrentCell(0, 0);
        press(&selection(), Qt::Key_F5);
        ASSERT_EQ(boxes.shown().size(), 1u) << c.error;
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("リザルト側の端末がデータを変更しました。\rこのデータを上書き保存しますか？"));
        EXPECT_EQ(boxes.shown()[0].buttons, ui::MsgButtons::YesNo);
        // The second button, No, is the default, so going on takes a deliberate choice.
        EXPECT_EQ(boxes.shown()[0].defaultButton, 2);
        EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Question);
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("賞状"));
        EXPECT_EQ(findMainWindow() != nullptr, c.chosen) << c.error;
        EXPECT_EQ(programEnded(), !c.chosen) << c.error;
        endCertificateRun();
    }
}
