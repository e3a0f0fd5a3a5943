// The meet-information screen and the federation result output driven as an operator would.
#include "exchange/jpn_output.h"
#include "exchange/jpn_set.h"

#include "common/swgene.h"
#include "meet_fixture.h"
#include "read_only_medium.h"
#include "platform/ui/message_box.h"
#include "unfit_texts.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "gui_app.h"

#include <gtest/gtest.h>

#include <iterator>
#include <utility>

namespace {

using namespace exchange;

// The event goes straight to the widget and is handled before sendEvent returns, so the boxes a
// key brings up can be checked on the next line. It needs neither focus nor a shown window, and so
// also works on a form that a test never shows.
void press(QWidget* target, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Gives the texts in the order the boxes came up. Tests compare the whole list, so one box too
// many or too few fails as much as a wrong text; a test calls boxes_.clear() first where it wants
// the boxes of one step alone.
QStringList shownTexts(const ui::ScriptedMessageBoxes& boxes)
{
    QStringList texts;
    for (const auto& r : boxes.shown())
        texts << r.text;
    return texts;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The expected values below follow from these rows: 東京 is the second affiliation and so index 1 in
// Combo1, the meet runs over three days, and event 1 alone has a stored result (組 1, 水路 4). There
// are two events, so one can be moved to the other list while one stays. Changing a row means
// changing the texts and file lines the tests compare.
const char* kMeet = R"(
INSERT INTO 加盟団体 (加盟団体番号, 加盟団体名称) VALUES (1, '北海道'), (13, '東京');
UPDATE 大会設定 SET 大会名1 = '夏季大会', 開催地 = '辰巳', 始期間 = '2026/07/01', 終期間 = '2026/07/03',
  プール = 4, タッチ板 = 2, 使用水路タイム決勝 = 8;
INSERT INTO プールコンディション (日付, 時刻, 室温, 水温) VALUES ('2026/07/02', '09:30', 30.5, 27.5);
INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, 日付) VALUES
  (1, 1, '自由形', ' 100m', 'タイム決勝', 1, '2026/07/01'), (2, 2, '平泳ぎ', '  50m', 'タイム決勝', 1, '2026/07/01');
INSERT INTO 選手マスター (選手番号, 性別, 氏名, 主所属) VALUES (10, 1, '山田', 1);
INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, ゴール) VALUES (1, 1, 4, 10, ' 1:00.00 ');
)";

// Each test gets its own meet database and scripted message boxes. The screens take no path: they
// find the database through the global swgene::gSwimMdbPath, so a form has to be built after the
// fixture has set it, inside the test body.
class JpnScreens : public testing::Test {
protected:
    JpnScreens()
    {
        guiApp();
        swgene::gSwimMdbPath = meet_.path();
    }
    // The path is global and would outlive the fixture. The destructor body runs before the
    // members are destroyed, so the path is cleared while the database still exists.
    ~JpnScreens() override { swgene::gSwimMdbPath.clear(); }
    QString gamesDat() const { return QDir(meet_.folder()).filePath(QStringLiteral("Games.Dat")); }
    // ASSERT_TRUE needs a function returning void, and on failure leaves just this helper, not the
    // calling test. The QFile closes at the end of the scope, so the bytes are on disk when the
    // caller reads them back.
    void writeGamesDat() const
    {
        QFile games(gamesDat());
        ASSERT_TRUE(games.open(QIODevice::WriteOnly));
        games.write("meet information\r\n");
    }
    // Every folder answers as a 1.44 MB diskette on a removable volume other than the program's.
    static void writeToRemovableDiskettes(JPNOutput& form)
    {
        // Starts from the answers of the plain folder and replaces three of them; the others stay
        // as folderAsDiskette gives them.
        form.mediumOf = [](const QString& folder) {
            auto answers = transfer::folderAsDiskette(folder);
            answers.driveTypeText = [] { return QStringLiteral("DRIVE_REMOVABLE"); };
            answers.totalBytes = [] { return transfer::kDiskette144Bytes; };
            // The folder is captured by value because the returned answers outlive this call. The
            // used clusters are counted anew at each question, so files written or removed in
            // between change the free space. The LL suffix is needed, as a shift by 40 does not
            // fit a 32-bit int.
            answers.freeBytes = [folder] {
                return transfer::disketteFreeBytes(transfer::clusterBytesUsed(folder), 1LL << 40);
            };
            return answers;
        };
        form.onProgramVolume = [](const QString&) { return false; };
    }
    // Shows the screen, reads the meet information (F1) and sets the meet code 1326701.
    static void readMeetAndSetCode(JPNSet& form)
    {
        form.show();
        press(form.Text1, Qt::Key_F1);
        form.Combo1->setCurrentIndex(1); // 東京
        form.Text2->setText(QStringLiteral("26"));
        form.Combo2->setCurrentIndex(6); // 一般
        form.Text3->setText(QStringLiteral("01"));
        QTest::mouseClick(form.Command7, Qt::LeftButton);
    }
    // Members are built in this order: opened_ takes its path from meet_, so meet_ has to stay
    // declared before it.
    testsupport::MeetDatabase meet_{QString::fromUtf8(kMeet)};
    testsupport::OpenedMeet opened_{meet_.path()};
    ui::ScriptedMessageBoxes boxes_;
};

TEST_F(JpnScreens, MeetInformationIsLoadedRegisteredAndReadBack)
{
    JPNSet form;
    // On a fresh screen F6 does no more than ask for the meet information to be registered.
    press(form.Text1, Qt::Key_F6);
    EXPECT_EQ(shownTexts(boxes_), QStringList{QStringLiteral("大会情報の登録を行なって下さい。")});

    // The form is never shown here and cannot get real focus, so FocusIn is sent by hand. The
    // casts give both pairs the same type, without which the braced list would not compile.
    for (const auto& [box, hint] : {std::pair{static_cast<QWidget*>(form.Text5), "開催年月日　9999/99/99 の形式で入力して下さい。"},
                                    std::pair{static_cast<QWidget*>(form.Combo4), "選択して下さい。"}}) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(box, &in);
        EXPECT_EQ(form.Label2->text(), QString::fromUtf8(hint));
    }

    boxes_.clear();
    press(form.Text1, Qt::Key_F1);
    EXPECT_EQ(form.Text7->text(), QStringLiteral("夏季大会"));
    // The days are counted with both ends: 2026/07/01 to 2026/07/03 gives 3.
    EXPECT_EQ(form.Text6->text(), QStringLiteral("3"));
    EXPECT_EQ(form.Combo3->currentText(), QStringLiteral("短水路"));
    EXPECT_EQ(form.Combo4->currentText(), QStringLiteral("屋外"));
    EXPECT_EQ(form.Combo5->currentText(), QStringLiteral("片側"));

    // The meet is loaded but its code is not yet set, so F5 refuses and leaves no Games.Dat
    // behind.
    press(form.Text1, Qt::Key_F5);
    EXPECT_EQ(shownTexts(boxes_), QStringList{QStringLiteral("大会コードを正しくセットして下さい。")});
    EXPECT_FALSE(QFile::exists(gamesDat()));

    boxes_.clear();
    form.Combo1->setCurrentIndex(1); // 東京
    form.Text2->setText(QStringLiteral("26"));
    form.Combo2->setCurrentIndex(6); // 一般
    form.Text3->setText(QStringLiteral("01"));
    // The slot is called directly, as the form is not on screen to be clicked.
    form.Command7_Click();
    EXPECT_EQ(form.Text1->text(), QStringLiteral("1326701"));
    press(form.Text1, Qt::Key_F5);
    EXPECT_EQ(shownTexts(boxes_), QStringList{QStringLiteral("登録終了")});
    const QByteArray written = fileBytes(gamesDat());
    EXPECT_TRUE(written.startsWith(QByteArray("1326701,2,"))) << written.toStdString();
    // The water temperature 27.5 comes before the room temperature 30.5, the reverse of the column
    // order in the INSERT above.
    EXPECT_TRUE(written.contains(QByteArray(", 2 ,09:30,27.5,30.5, 0 ,,,,")));

    boxes_.clear();
    // F2 reads back the file F5 has just written. No box may come up, and the code has to be split
    // into its parts again for Combo1 to show 東京.
    press(form.Text1, Qt::Key_F2);
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_EQ(form.Text1->text(), QStringLiteral("1326701"));
    EXPECT_EQ(form.Combo1->currentText(), QStringLiteral("東京"));
    EXPECT_EQ(form.Combo6->currentText(), QStringLiteral("TAVEL"));
    // In the pool-condition table column 1 is the time and column 2 the water temperature.
    EXPECT_EQ(form.vaSpread1->item(0, 2)->text(), QStringLiteral("27.5"));
    EXPECT_TRUE(form.registered());
}

// A meet name pasted with a line break is shown, written to Games.Dat and read back on one line.
// The meet code is taken apart as the operator leaves its box: one that does not fit is refused
// and cleared, also when the operator went to another window and back before leaving it.
TEST_F(JpnScreens, AMeetCodeThatDoesNotFitIsRefusedAsItsBoxIsLeftWhateverCameBetween)
{
    for (const bool switchedAway : {false, true}) {
        SCOPED_TRACE(switchedAway ? "a switch to another window and back between" : "nothing between");
        boxes_.clear();
        JPNSet form;
        // The check hangs on the focus leaving the box, and real focus changes reach the active
        // window alone, so the test waits for activation before it types.
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QTest::mouseClick(form.Text1, Qt::LeftButton);
        // Seven characters as in a proper code, but the first two, where 13 stands in 1326701, are
        // letters and cannot be read as a number.
        QTest::keyClicks(form.Text1, QStringLiteral("AB26101"));
        // The switch takes the focus from the box and gives it back. The single box expected below
        // shows that the switch neither reports the code a second time nor keeps the later Tab
        // from reporting it.
        if (switchedAway) {
            QWidget other;
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            form.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        }
        // Tab goes to whatever widget holds the focus, so the round with the switch also depends
        // on the focus having come back to Text1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(shownTexts(boxes_), QStringList{QStringLiteral("型が一致しません。 (13)")});
        EXPECT_EQ(form.Text1->text(), QString());
    }
}

TEST_F(JpnScreens, AMeetNamePastedWithALineBreakStaysOneLineOfGamesDat)
{
    JPNSet form;
    readMeetAndSetCode(form);
    press(form.Text1, Qt::Key_F5);
    // The file written with the unpasted name is the yardstick: after the paste the bytes have to
    // be exactly the same.
    const QByteArray typed = fileBytes(gamesDat());

    form.Text7->setFocus();
    form.Text7->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("夏季\r\n大会"));
    QTest::keyClick(form.Text7, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.Text7->text(), QStringLiteral("夏季大会"));
    boxes_.clear();
    // The answer is queued before the key press because the box is answered while F5 is still
    // being handled.
    boxes_.push(ui::MsgAnswer::Ok); // replace the Games.Dat written above
    press(form.Text1, Qt::Key_F5);
    // back() on an empty list is undefined, so the test stops here if no box came up.
    ASSERT_FALSE(boxes_.shown().empty());
    EXPECT_EQ(boxes_.shown().back().text, QStringLiteral("登録終了"));
    EXPECT_EQ(fileBytes(gamesDat()), typed);

    // Emptied first, so that the name seen after F2 can come from nowhere but the file.
    form.Text7->clear();
    press(form.Text1, Qt::Key_F2);
    EXPECT_EQ(form.Text7->text(), QStringLiteral("夏季大会"));
}

// Meet information stored before the boxes kept out what a CP932 line cannot carry is shown
// whole, and registering it is refused, naming the item and the character; no Games.Dat is
// written and an earlier one stays as it was.
TEST_F(JpnScreens, StoredMeetInformationTheFileCannotCarryIsRefusedAndNothingIsWritten)
{
    writeGamesDat();
    const QByteArray earlier = fileBytes(gamesDat());
    const std::pair<const char*, const char*> items[] = {{"大会名1", "大会名１"}, {"開催地", "会場名"}};
    const auto texts = testsupport::unfitTexts();
    for (size_t i = 0; i < texts.size(); ++i) {
        const testsupport::UnfitText& t = texts[i];
        // Alternates between the two items: even indexes put the text in 大会名1, odd ones in 開催地.
        // The caption is the name used in the message and differs from the column name.
        const auto& [column, caption] = items[i % std::size(items)];
        // Both columns go back to good values first. Otherwise the text of the round before would
        // stay in the other column and the message could name the wrong item.
        meet_.exec(QStringLiteral("UPDATE 大会設定 SET 大会名1 = '夏季大会', 開催地 = '辰巳'"));
        // t.sql goes into the statement as it is, so it has to bring its own quotes. The arg()
        // with two strings fills both places in one pass, and a %1 inside the text is not taken
        // for a place to fill.
        meet_.exec(QStringLiteral("UPDATE 大会設定 SET %1 = %2").arg(QString::fromUtf8(column), t.sql));
        JPNSet form;
        readMeetAndSetCode(form);
        // With a wrong code F5 would refuse for that reason, and the box checked below would say
        // nothing about the unfit text.
        ASSERT_EQ(form.Text1->text(), QStringLiteral("1326701")) << t.what;
        boxes_.clear();
        press(form.Text1, Qt::Key_F5);
        EXPECT_EQ(shownTexts(boxes_),
                  QStringList{QStringLiteral("%1に%2は使用できません。").arg(QString::fromUtf8(caption), t.named)})
            << t.what;
        EXPECT_EQ(fileBytes(gamesDat()), earlier) << t.what;
        EXPECT_FALSE(form.registered()) << t.what;
    }
}

// A pool-condition time is an item of Games.Dat like any other: a comma pasted into its cell
// (which would shift every later item: the time read back as 9, the water as 30.0) or a stored
// time the line cannot carry is refused at F5, naming the row, and no file is written.
TEST_F(JpnScreens, APoolConditionTimeTheFileCannotCarryIsRefusedAndNothingIsWritten)
{
    writeGamesDat();
    const QByteArray earlier = fileBytes(gamesDat());
    auto texts = testsupport::unfitTexts();
    // The fields are the label for failures, the SQL expression, the text the cell has to show,
    // and the name the message gives the character.
    texts.push_back({"comma", QStringLiteral("'09,30'"), QStringLiteral("09,30"), QStringLiteral("カンマ(,)")});
    for (const testsupport::UnfitText& t : texts) {
        meet_.exec(QStringLiteral("UPDATE プールコンディション SET 時刻 = %1").arg(t.sql));
        JPNSet form;
        readMeetAndSetCode(form);
        // The stored text has to arrive in the cell unchanged; were it trimmed on loading, there
        // would be nothing left for F5 to refuse.
        ASSERT_EQ(form.vaSpread1->item(0, 1)->text(), t.text) << t.what;
        boxes_.clear();
        press(form.Text1, Qt::Key_F5);
        // Rows are counted from 1 in the message, so table row 0 is プールコンディション1.
        EXPECT_EQ(shownTexts(boxes_), QStringList{QStringLiteral("プールコンディション1の時間に%1は使用できません。").arg(t.named)})
            << t.what;
        EXPECT_EQ(fileBytes(gamesDat()), earlier) << t.what;
        EXPECT_FALSE(form.registered()) << t.what;
    }
    // A good time is stored again, so that the comma pasted below is the one thing F5 can object
    // to.
    meet_.exec(QStringLiteral("UPDATE プールコンディション SET 時刻 = '09:30'"));
    JPNSet form;
    readMeetAndSetCode(form);
    form.vaSpread1->editItem(form.vaSpread1->item(0, 1));
    // The cell editor is a child of the table's viewport and exists just while a cell is being
    // edited; a null here means that editing did not start.
    auto* editor = form.vaSpread1->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("9,30"));
    editor->paste(); // as its context menu pastes
    press(editor, Qt::Key_Tab); // on to the next cell
    // Makes sure that Tab has committed the pasted text to the cell. Without that F5 would see the
    // stored 09:30 and the test would check nothing.
    ASSERT_EQ(form.vaSpread1->item(0, 1)->text(), QStringLiteral("9,30"));
    boxes_.clear();
    press(form.Text1, Qt::Key_F5);
    EXPECT_EQ(shownTexts(boxes_), QStringList{QStringLiteral("プールコンディション1の時間にカンマ(,)は使用できません。")});
    EXPECT_EQ(fileBytes(gamesDat()), earlier);
}

// Enter moves the focus on as Tab does and presses no button: a pool-condition cell typed into
// keeps its text as the focus goes on to the next cell, and what was typed stays whatever button
// the focus stood on (終了 does not close the screen, ｼｽﾃﾑﾃﾞｰﾀ読込 does not load the meet over it,
// 大会ｺｰﾄﾞｾｯﾄ composes no code).
TEST_F(JpnScreens, EnterMovesOnAsTabAndWhatWasTypedStays)
{
    JPNSet form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTableWidget* pool = form.vaSpread1;
    // The place comes from the model index and not from an item, since an untouched cell may have
    // none. visualRect is in viewport coordinates, which is why the viewport is clicked.
    QTest::mouseClick(pool->viewport(), Qt::LeftButton, {}, pool->visualRect(pool->model()->index(0, 1)).center());
    QTest::keyClick(pool, Qt::Key_0); // typing into the cell opens its box
    auto* editor = pool->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // The 0 that opened the editor is already in it, so these keys complete it to 09:30.
    QTest::keyClicks(editor, QStringLiteral("9:30"));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_NE(pool->item(0, 1), nullptr);
    EXPECT_EQ(pool->item(0, 1)->text(), QStringLiteral("09:30"));
    EXPECT_EQ(pool->currentIndex(), pool->model()->index(0, 2));

    QTest::mouseClick(form.Text9, Qt::LeftButton);
    QTest::keyClicks(form.Text9, QStringLiteral("Tatsumi"));
    // Each button gets the focus in turn and Enter has to take it away again without pressing the
    // button. If the screen closed, the remaining rounds would mean nothing, hence the ASSERT on
    // isVisible.
    for (QPushButton* button : {form.Command7, form.Command1, form.Command2, form.Command5, form.Command6, form.Command10}) {
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        ASSERT_TRUE(form.isVisible()) << "Enter on " << button->text().toStdString();
        EXPECT_NE(QApplication::focusWidget(), button) << "Enter on " << button->text().toStdString();
    }
    EXPECT_EQ(form.Text9->text(), QStringLiteral("Tatsumi"));
    // Still empty, so Enter on Command7 has composed no code; the typed texts and the empty box
    // list rule out a load by the other buttons.
    EXPECT_EQ(form.Text1->text(), QString());
    EXPECT_EQ(pool->item(0, 1)->text(), QStringLiteral("09:30"));
    EXPECT_EQ(shownTexts(boxes_), QStringList());
}

// A class name is edited in its cell as one line of at most 20 characters.
TEST_F(JpnScreens, AClassNameCellTakesOneLineOfAtMostTwentyCharacters)
{
    JPNSet form;
    form.show();
    form.vaSpread2->setRowCount(1);
    auto* name = new QTableWidgetItem;
    // The table owns the item from here on. It has to be in the table before editItem can open an
    // editor for it.
    form.vaSpread2->setItem(0, 1, name);
    form.vaSpread2->editItem(name);
    auto* editor = form.vaSpread2->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Without the line break these are 21 characters, 19 and 2. The limit of 20 leaves room for
    // one 称, which also shows that the break does not count towards the limit.
    QApplication::clipboard()->setText(QString(19, u'名') + QStringLiteral("\r\n称称"));
    editor->paste(); // as its context menu pastes
    EXPECT_EQ(editor->text(), QString(19, u'名') + QStringLiteral("称"));
}

TEST_F(JpnScreens, ResultOutputWritesTheChosenEventsOntoTheDiskette)
{
    // The output copies Games.Dat onto the diskette next to RESULTS.DAT, so the meet folder needs
    // one.
    writeGamesDat();
    QTemporaryDir diskette;
    JPNOutput form;
    ASSERT_TRUE(form.loadedOk());
    writeToRemovableDiskettes(form);

    // With nothing moved to List2 there is nothing to write, and F5 asks for a choice before any
    // question about the medium.
    press(form.List1, Qt::Key_F5);
    EXPECT_EQ(shownTexts(boxes_), QStringList{QStringLiteral("出力対象プログラムを選択してください。")});

    boxes_.clear();
    form.List1->item(0)->setSelected(true);
    form.CommandA_Click();
    ASSERT_EQ(form.List2->count(), 1);
    EXPECT_TRUE(form.List2->item(0)->text().startsWith(QStringLiteral("  1  男子  自由形")));
    form.setOutFolder(diskette.path());
    // Answers are used up in the order they are queued, one for each question. The closing notice
    // needs none, so two answers serve three boxes.
    boxes_.push(ui::MsgAnswer::Yes); // the 1.44 MB format
    boxes_.push(ui::MsgAnswer::Ok);  // ［競技１］
    press(form.List1, Qt::Key_F5);
    EXPECT_EQ(shownTexts(boxes_), (QStringList{QStringLiteral("出力先のＦＤは１．４メガ・フォーマットです。\r処理を続けますか？"),
                                               QStringLiteral("［競技１］フロッピーを作成します。"),
                                               QStringLiteral("処理を完了しました。")}));
    EXPECT_EQ(fileBytes(QDir(diskette.path()).filePath(QStringLiteral("Games.Dat"))), fileBytes(gamesDat()));
    EXPECT_TRUE(fileBytes(QDir(diskette.path()).filePath(QStringLiteral("RESULTS.DAT"))).startsWith("1,1,3,2,  1, 4,0,0,"));

    boxes_.clear();
    form.setOutFolder(meet_.folder());
    // Puts back the folder's own answers in place of the removable 1.44 MB ones. No answer is
    // queued; the run has to end with the notice that it was stopped.
    form.mediumOf = transfer::folderAsDiskette;
    press(form.List1, Qt::Key_F5);
    ASSERT_EQ(boxes_.shown().size(), 2u);
    EXPECT_EQ(boxes_.shown()[1].text, QStringLiteral("処理を中止しました。"));
}

TEST_F(JpnScreens, ResultOutputWritesOntoTheFolderChosenAtTheDisketteAndTheScreenKeepsIt)
{
    writeGamesDat();
    QTemporaryDir first, inserted;
    JPNOutput form;
    ASSERT_TRUE(form.loadedOk());
    writeToRemovableDiskettes(form);
    // One entry is taken each time the chooser opens. An empty path means cancelled and brings the
    // same prompt up again, which is why the prompt is expected twice.
    QStringList choices = {QString(), inserted.path()}; // the chooser cancelled once, then a folder
    form.chooseFolder = [&choices](const QString&) { return choices.takeFirst(); };
    // Nothing is selected beforehand: unlike CommandA, this button needs no selection to put
    // events into the output.
    form.CommandC_Click();
    form.setOutFolder(first.path());
    // Yes accepts the format and each Extra opens the chooser. No Ok follows the second one,
    // because choosing a folder goes straight on to writing.
    for (const auto answer : {ui::MsgAnswer::Yes, ui::MsgAnswer::Extra, ui::MsgAnswer::Extra})
        boxes_.push(answer);
    press(form.List1, Qt::Key_F5);
    const QString prompt = QStringLiteral("［競技１］フロッピーを作成します。");
    EXPECT_EQ(shownTexts(boxes_),
              (QStringList{QStringLiteral("出力先のＦＤは１．４メガ・フォーマットです。\r処理を続けますか？"),
                           prompt, prompt, QStringLiteral("処理を完了しました。")}));
    EXPECT_TRUE(fileBytes(QDir(inserted.path()).filePath(QStringLiteral("RESULTS.DAT")))
                    .startsWith("1,1,3,2,  1, 4,0,0,"));
    EXPECT_EQ(fileBytes(QDir(inserted.path()).filePath(QStringLiteral("Games.Dat"))), fileBytes(gamesDat()));
    // The folder set at the start gets no file at all, and the screen keeps the chosen one as its
    // output folder.
    EXPECT_TRUE(QDir(first.path()).isEmpty());
    EXPECT_EQ(form.outFolder(), QDir(inserted.path()).absolutePath());
}

TEST_F(JpnScreens, AnUnwritableDisketteIsAskedForUntilTheOperatorGivesUpOrChoosesAnotherFolder)
{
    testsupport::ReadOnlyMedium diskette;
    // Where write protection cannot be enforced, as for root, the writing would succeed and the
    // expected box would never come.
    if (!diskette.available())
        GTEST_SKIP() << "no medium can be write-protected against root here";
    ASSERT_TRUE(diskette.setWriteProtected(true));
    writeGamesDat();
    QTemporaryDir another;
    JPNOutput form;
    ASSERT_TRUE(form.loadedOk());
    writeToRemovableDiskettes(form);
    form.chooseFolder = [&another](const QString&) { return another.path(); };
    form.CommandC_Click();
    form.setOutFolder(diskette.path());
    const QString writeProtected = QStringLiteral("ディスクを書き込み可にして挿入してください。");
    // Should the box come back without end, the protection comes off after 50 of them.
    int protectionBoxes = 0;
    // The handler runs for every box but counts just the protection boxes. Its limit turns an
    // endless retry into a failed comparison instead of a test that hangs.
    boxes_.onShown([&](const ui::MsgRequest& box) {
        if (box.text == writeProtected && ++protectionBoxes == 50)
            diskette.setWriteProtected(false);
    });
    const QString format = QStringLiteral("出力先のＦＤは１．４メガ・フォーマットです。\r処理を続けますか？");
    const QString prompt = QStringLiteral("［競技１］フロッピーを作成します。");

    // Yes accepts the format, Ok starts the diskette, the writing fails, and Cancel at the
    // protection box ends the run.
    for (const auto answer : {ui::MsgAnswer::Yes, ui::MsgAnswer::Ok, ui::MsgAnswer::Cancel})
        boxes_.push(answer);
    press(form.List1, Qt::Key_F5);
    EXPECT_EQ(shownTexts(boxes_), (QStringList{format, prompt, writeProtected, QStringLiteral("処理を中止しました。")}));
    ASSERT_EQ(boxes_.shown().size(), 4u);
    EXPECT_EQ(boxes_.shown()[2].buttons, ui::MsgButtons::OkCancel);
    EXPECT_EQ(boxes_.shown()[2].extraButton, QStringLiteral("フォルダ選択..."));
    EXPECT_TRUE(QDir(diskette.path()).isEmpty());

    boxes_.clear();
    // The same screen does not ask about the format again on its second F5, so the answers start
    // with the diskette prompt. Extra at the protection box writes to the new folder without
    // prompting once more.
    boxes_.push(ui::MsgAnswer::Ok);    // ［競技１］
    boxes_.push(ui::MsgAnswer::Extra); // another folder at the protection box
    press(form.List1, Qt::Key_F5);
    EXPECT_EQ(shownTexts(boxes_), (QStringList{prompt, writeProtected, QStringLiteral("処理を完了しました。")}));
    EXPECT_TRUE(fileBytes(QDir(another.path()).filePath(QStringLiteral("RESULTS.DAT"))).startsWith("1,1,3,2,  1, 4,0,0,"));
    EXPECT_EQ(form.outFolder(), QDir(another.path()).absolutePath());
    EXPECT_TRUE(QDir(diskette.path()).isEmpty());
}

TEST_F(JpnScreens, ADriveWhoseVolumeIsGoneAsksForTheDiskAndCancelKeepsTheFolderShown)
{
    QTemporaryDir shown;
    JPNOutput form;
    ASSERT_TRUE(form.loadedOk());
    form.setOutFolder(shown.path());
    QString gone;
    {
        // QTemporaryDir deletes its folder at the end of this block, which leaves a path that did
        // exist but no longer does.
        const QTemporaryDir unmounted;
        gone = unmounted.path();
    }
    form.Drive1->addItem(gone); // listed when the screen opened, gone since
    // Ok tries the drive again; it is still gone, so the same box returns and Cancel ends it.
    boxes_.push(ui::MsgAnswer::Ok);
    boxes_.push(ui::MsgAnswer::Cancel);
    // The missing folder was added last, so End selects it.
    press(form.Drive1, Qt::Key_End);
    const QString setDisk = QStringLiteral("ディスクをセットしてください。");
    EXPECT_EQ(shownTexts(boxes_), (QStringList{setDisk, setDisk}));
    EXPECT_EQ(boxes_.shown()[0].buttons, ui::MsgButtons::OkCancel);
    EXPECT_EQ(boxes_.shown()[0].icon, ui::MsgIcon::None);
    EXPECT_EQ(form.outFolder(), QDir(shown.path()).absolutePath());
    EXPECT_NE(form.Drive1->currentText(), gone);
}

TEST_F(JpnScreens, APressInOneListClearsTheOtherAndEnablesTheMovesAwayFromIt)
{
    JPNOutput form;
    ASSERT_TRUE(form.loadedOk());
    for (QPushButton* arrow : {form.CommandA, form.CommandB, form.CommandC, form.CommandD})
        EXPECT_TRUE(arrow->isEnabled());
    // Sets up a selection in both lists at once. Selecting from code does not clear the other
    // list, as a mouse press does, so the press below has something to clear.
    form.List1->item(0)->setSelected(true);
    form.CommandA_Click();
    form.List1->item(0)->setSelected(true);
    form.List2->item(0)->setSelected(true);

    // List widgets receive mouse events on their viewport, so the event goes there. The point (2,
    // 2) lies just inside its top left corner, and no release is sent: the press alone has to do
    // the work.
    const auto pressOn = [](QListWidget* list, Qt::MouseButton button) {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), list->viewport()->mapToGlobal(QPointF(2, 2)), button,
                          button, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &event);
    };
    // Any button counts, the right one too. After a press in List2 the moves out of List1,
    // CommandA and CommandC, go dead and the moves back stay live.
    pressOn(form.List2, Qt::RightButton);
    EXPECT_TRUE(form.List1->selectedItems().isEmpty());
    EXPECT_FALSE(form.CommandA->isEnabled());
    EXPECT_FALSE(form.CommandC->isEnabled());
    EXPECT_TRUE(form.CommandB->isEnabled());
    EXPECT_TRUE(form.CommandD->isEnabled());

    // Selected again so that the press in List1 has something to clear in the other direction.
    form.List2->item(0)->setSelected(true);
    pressOn(form.List1, Qt::LeftButton);
    EXPECT_TRUE(form.List2->selectedItems().isEmpty());
    EXPECT_TRUE(form.CommandA->isEnabled());
    EXPECT_TRUE(form.CommandC->isEnabled());
    EXPECT_FALSE(form.CommandB->isEnabled());
    EXPECT_FALSE(form.CommandD->isEnabled());
}

} // namespace
