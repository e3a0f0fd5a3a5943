// The set-up screens driven as an operator would: keys, clicks and scripted answers.
#include "setup/class_tab.h"
#include "setup/form3.h"
#include "setup/form4.h"
#include "setup/form5.h"
#include "setup/form9.h"
#include "setup/setup_screens.h"

#include "common/profile.h"
#include "common/swgene.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "shell/menu1.h"
#include "shell/shell_windows.h"

#include <QApplication>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "gui_app.h"

#include <gtest/gtest.h>

using namespace setup;

namespace {

// Widgets need a QApplication. The Screens constructor calls this, so it exists before a test body
// builds its first form.
QApplication& app()
{
    return guiApp();
}

// Delivers the key directly to the widget and returns after it is handled, so results can be
// checked at once. No key release follows.
void press(QWidget* target, int key)
{
    // The event carries no text, so it suits function and movement keys but would not type a
    // character.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The focus leaves the box, as a click elsewhere does.
void leave(QWidget* box)
{
    // Sending the event runs the box's focus-out handling without needing another widget to take
    // the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(box, &out);
}

// setText replaces the whole content at once and, unlike real typing, does not emit textEdited.
void type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->setText(text);
}

// Gives each test its own meet database, prepared with optional SQL, and an OpenedMeet on its
// path. opened_ is built from meet_.path(), so meet_ must stay declared before it: members are
// initialised in declaration order and destroyed in reverse.
class Screens : public testing::Test {
protected:
    explicit Screens(const QString& sql = {}) : meet_(sql), opened_(meet_.path()) { app(); }
    QString value(const QString& sql) const { return meet_.value(sql).toString(); }
    testsupport::MeetDatabase meet_;
    testsupport::OpenedMeet opened_;
};

// The two events differ in sex, stroke, distance and round, so the edit row shows which of them is
// loaded.
const QString kTwoEvents = QStringLiteral(
    "INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES "
    "(1, 1, 1, '自由形', ' 100m', '予選', 1, 0), (2, 2, 2, '平泳ぎ', '  50m', '決勝', 1, 0)");

// A meet from 2004/08/01 to 2004/08/03 with class division off. The first day is proposed as the
// date of a new event, and the period bounds the dates that are accepted.
class Programme : public Screens {
protected:
    Programme()
        : Screens(QStringLiteral("UPDATE 大会設定 SET 始期間 = '2004/08/01', 終期間 = '2004/08/03', プール = 3, "
                                 "印刷用競技番号 = 2, クラス分け = 0;"))
    {
    }
    // Fills the edit row with an event: sex, stroke, distance and round positions.
    static void fill(Form5& form, int sex, int stroke, int distance, int round)
    {
        // Positions count from 0: stroke 3 is バタフライ, distance 2 is 100m and round 1 is タイム決勝.
        form.Combo1->setCurrentIndex(sex);
        form.Combo2->setCurrentIndex(stroke);
        form.Combo3->setCurrentIndex(distance);
        form.Combo4->setCurrentIndex(round);
    }
    QString numbers() const
    {
        // The subquery sorts first, so the numbers are joined in ascending order and one text
        // comparison covers the whole table.
        return value(QStringLiteral("SELECT group_concat(競技番号) FROM (SELECT 競技番号 FROM プログラム ORDER BY 競技番号)"));
    }
};

} // namespace

TEST_F(Programme, TypedEventIsSavedWithF5AndTheNextNumberProposed)
{
    // Takes the place of real message boxes, which would wait for an operator. Answers come from
    // push() in order, and shown() keeps what was displayed.
    ui::ScriptedMessageBoxes boxes;
    Form5 form;
    // With no events stored, number 1 is proposed, right-aligned to three places.
    EXPECT_EQ(form.Text1->text(), QStringLiteral("  1"));
    EXPECT_EQ(form.Text4->text(), QStringLiteral("2004/08/01"));
    fill(form, 0, 0, 2, 1);
    // The key is sent to a combo box and not to the form, so it must get from the focused control
    // to the form's save.
    press(form.Combo1, Qt::Key_F5);
    EXPECT_TRUE(boxes.shown().empty());
    // The columns are joined without separators: the tail 112004/08/01 is heats 1, printed number
    // 1 and the date.
    EXPECT_EQ(value(QStringLiteral("SELECT 性別 || 種目 || 距離 || 予決 || 組 || 印刷用番号 || 日付 FROM プログラム WHERE 競技番号 = 1")),
              QStringLiteral("1自由形 100mタイム決勝112004/08/01"));
    EXPECT_EQ(form.Text1->text(), QStringLiteral("  2"));
    EXPECT_EQ(form.List1->count(), 1);

    // Checks refuse with their messages and write nothing.
    const std::tuple<int, int, int, int, const char*, const char*> refused[] = {
        {2, 0, 0, 1, "2004/08/01", "混合はリレー・メドレーリレーのみです。"},
        {0, 1, 4, 1, "2004/08/01", "背泳ぎは 25m～ 200mです。"},
        {0, 0, 2, 1, "2004/07/31", "開催日が日程の範囲外です。"},
    };
    // Each row breaks one rule: mixed freestyle, backstroke over 400 m, and a day before the
    // period.
    for (const auto& [sex, stroke, distance, round, date, message] : refused) {
        // Drops the previous row's message, so that the count of one below applies to this row
        // alone.
        boxes.clear();
        fill(form, sex, stroke, distance, round);
        form.Text4->setText(QString::fromUtf8(date));
        press(form.Combo1, Qt::Key_F5);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, QString::fromUtf8(message));
    }
    EXPECT_EQ(numbers(), QStringLiteral("1"));
}

TEST_F(Programme, DeleteAsksFirstAndCancelKeepsTheEvent)
{
    meet_.exec(kTwoEvents);
    ui::ScriptedMessageBoxes boxes;
    Form5 form;
    form.List1->setCurrentRow(1);
    // setCurrentRow only selects the line; the click handler is called to load it into the edit
    // row.
    form.List1_Click();
    EXPECT_EQ(form.Combo2->currentText(), QStringLiteral("平泳ぎ"));
    // The answer is queued before the key is sent, because the question is asked and answered
    // while press() is still running.
    boxes.push(ui::MsgAnswer::Cancel);
    press(form.List1, Qt::Key_F8);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("No. 2 を削除してよろしいですか？"));
    EXPECT_EQ(numbers(), QStringLiteral("1,2"));
    // The question must not leave a transaction open in the shared workspace, where it could hold
    // locks against other terminals.
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);

    boxes.push(ui::MsgAnswer::Ok);
    press(form.List1, Qt::Key_F8);
    EXPECT_EQ(numbers(), QStringLiteral("1"));
    EXPECT_EQ(form.Text1->text(), QStringLiteral("  2")); // ready to enter it anew
}

TEST_F(Programme, AnUnsavedEditIsAskedForBeforeItIsDropped)
{
        // F10 and leaving the number box for event 2, each answered Yes or No.
    struct Case {
        const char* name;
        bool leaveNumberBox;
        ui::MsgAnswer answer;
        const char* stored; // stroke of event 1 afterwards
        bool open;          // the screen still open
        // After F10 and Yes, event 1 is saved and editing moves on to 2. Leaving the number box
        // with Yes ends at 3, one past the typed 2.
        int current;        // the event being edited afterwards
    };
    const Case cases[] = {
        {"F10, Yes saves and stays", false, ui::MsgAnswer::Yes, "バタフライ", true, 2},
        {"F10, No closes unsaved", false, ui::MsgAnswer::No, "自由形", false, 1},
        {"number box, Yes saves and goes on after the typed number", true, ui::MsgAnswer::Yes, "バタフライ", true, 3},
        {"number box, No shows the typed event", true, ui::MsgAnswer::No, "自由形", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The database lives for the whole test, so each case puts back the same two events before
        // it starts.
        meet_.exec(QStringLiteral("DELETE FROM プログラム;") + kTwoEvents);
        ui::ScriptedMessageBoxes boxes;
        auto* form = new Form5;
        // The form is still read after F10 has closed it, so closing must not delete it; the end
        // of the loop does.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        form->List1->setCurrentRow(0);
        form->List1_Click();
        form->Combo2->setCurrentIndex(3); // バタフライ, not stored
        boxes.push(c.answer);
        if (c.leaveNumberBox) {
            form->Text1->setText(QStringLiteral("2"));
            // Setting the text alone does not act on the number; the box does so when it loses the
            // focus.
            leave(form->Text1);
        } else {
            press(form->Combo1, Qt::Key_F10);
        }
        ASSERT_FALSE(boxes.shown().empty());
        // Only the first box is compared, so a case may show further ones after the question.
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("選択されているプログラムが修正されています。今登録しますか？"));
        EXPECT_EQ(value(QStringLiteral("SELECT 種目 FROM プログラム WHERE 競技番号 = 1")), QString::fromUtf8(c.stored));
        EXPECT_EQ(form->isVisible(), c.open);
        EXPECT_EQ(form->currentEvent(), c.current);
        delete form;
    }
}

TEST_F(Programme, DeletingAnEventAnotherTerminalDeletedFirstShowsTheListAsItIs)
{
    meet_.exec(kTwoEvents);
    ui::ScriptedMessageBoxes boxes;
    Form5 form;
    form.List1->setCurrentRow(1);
    form.List1_Click();
    meet_.exec(QStringLiteral("DELETE FROM プログラム WHERE 競技番号 = 2")); // the other terminal
    boxes.push(ui::MsgAnswer::Ok);
    press(form.List1, Qt::Key_F8);
    ASSERT_EQ(boxes.shown().size(), 1u); // the question alone: no error
    EXPECT_EQ(form.List1->count(), 1);
    EXPECT_EQ(form.Text1->text(), QStringLiteral("  2"));
    // No stroke is selected, because number 2 is free now and its edit row has been cleared.
    EXPECT_EQ(form.Combo2->currentIndex(), -1);
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
}

TEST_F(Programme, InsertionRenumbersTheRunAndCopyAppendsAtTheEmptyLine)
{
    meet_.exec(QStringLiteral("INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES "
                              "(1, 1, 1, '自由形', ' 100m', '予選', 1, 0), (2, 2, 2, '自由形', ' 100m', '予選', 1, 0), "
                              "(3, 3, 1, '平泳ぎ', ' 100m', '予選', 1, 0), (5, 5, 2, '平泳ぎ', ' 100m', '予選', 1, 0)"));
    ui::ScriptedMessageBoxes boxes;
    Form5 form;
    // The edit row is filled before F6, since it is the event to insert; the later click only
    // chooses its place.
    fill(form, 0, 3, 2, 0);
    press(form.Combo1, Qt::Key_F6);
    ASSERT_EQ(form.mode(), Form5::Mode::Insert);
    EXPECT_EQ(form.List1->count(), 5); // with the empty last line
    form.List1->setCurrentRow(2);      // before event 3
    form.List1_Click();
    // The old 3 moves to 4 and fills the gap there, so event 5 keeps its number.
    EXPECT_EQ(numbers(), QStringLiteral("1,2,3,4,5"));
    EXPECT_EQ(value(QStringLiteral("SELECT 種目 FROM プログラム WHERE 競技番号 = 3")), QStringLiteral("バタフライ"));
    EXPECT_EQ(value(QStringLiteral("SELECT 種目 FROM プログラム WHERE 競技番号 = 4")), QStringLiteral("平泳ぎ"));
    // Insert mode ends after one placement, so the next click selects a line again instead of
    // inserting another event.
    EXPECT_EQ(form.mode(), Form5::Mode::Normal);

    form.List1->setCurrentRow(0);
    form.List1_Click();
    // F7 copies the event that the click has just loaded. The click on the empty last line then
    // appends it as number 6.
    press(form.List1, Qt::Key_F7);
    ASSERT_EQ(form.mode(), Form5::Mode::Copy);
    form.List1->setCurrentRow(form.List1->count() - 1);
    form.List1_Click();
    EXPECT_EQ(numbers(), QStringLiteral("1,2,3,4,5,6"));
    EXPECT_EQ(value(QStringLiteral("SELECT 性別 || 種目 FROM プログラム WHERE 競技番号 = 6")), QStringLiteral("1自由形"));
}

TEST_F(Programme, CompactionClosesTheGapsAfterBothQuestions)
{
    meet_.exec(QStringLiteral("INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES "
                              "(2, 2, 1, '自由形', ' 100m', '予選', 1, 0), (5, 5, 2, '自由形', ' 100m', '予選', 1, 0)"));
    ui::ScriptedMessageBoxes boxes;
    Form5 form;
    // Compaction asks twice. Ok followed by Cancel must leave 2 and 5 alone; a second round with
    // Ok to both renumbers them.
    boxes.push(ui::MsgAnswer::Ok);
    boxes.push(ui::MsgAnswer::Cancel);
    form.Command11_Click();
    EXPECT_EQ(numbers(), QStringLiteral("2,5"));
    boxes.push(ui::MsgAnswer::Ok);
    boxes.push(ui::MsgAnswer::Ok);
    form.Command11_Click();
    EXPECT_EQ(numbers(), QStringLiteral("1,2"));
    // The events now run 1 and 2, so the proposal moves to the first number after them.
    EXPECT_EQ(form.Text1->text(), QStringLiteral("  3"));
}

TEST_F(Screens, MeetNamesRefuseABadPeriodAndSaveAGoodOne)
{
    ui::ScriptedMessageBoxes boxes;
    Form4 form;
    ASSERT_TRUE(form.loadedOk());
    type(form.Text1, QStringLiteral("夏季大会"));
    // The three texts are a day without leading zeros, a day that does not exist and an empty one.
    for (const char* first : {"2004/8/1", "2004/02/30", ""}) {
        boxes.clear();
        form.Text4->setText(QString::fromUtf8(first));
        form.Text5->setText(QStringLiteral("2004/08/02"));
        press(form.Text1, Qt::Key_F5);
        press(form.Text1, Qt::Key_F10);
        // F5 and F10 each meet the period check, so each adds one box; the second shows that F10
        // does not slip past it.
        ASSERT_EQ(boxes.shown().size(), 2u);
        EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("期間を確認してください。"));
    }
    // The name in Text1 was fine, but a bad period holds back the whole row and not just the
    // dates.
    EXPECT_TRUE(meet_.value(QStringLiteral("SELECT 大会名1 FROM 大会設定")).toString().isEmpty());

    boxes.clear();
    // The last day is still 2004/08/02 from the loop, so this also shows that a period of one day
    // is accepted.
    form.Text4->setText(QStringLiteral("2004/08/02"));
    press(form.Text1, Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("登録されました。"));
    EXPECT_EQ(value(QStringLiteral("SELECT 大会名1 || 始期間 || 終期間 FROM 大会設定")),
              QStringLiteral("夏季大会2004/08/022004/08/02"));

    // Typing stops at 200 characters of remarks as stored, a line break counting two.
    form.Text10->insertPlainText(QStringLiteral("一\n") + QString(210, QChar(u'二')));
    // The first character counts one and the line break two, which leaves 197 of the 200; the
    // other 13 are cut off.
    EXPECT_EQ(form.Text10->toPlainText(), QStringLiteral("一\n") + QString(197, QChar(u'二')));
    // A character without a code page 932 code is refused and named; the line break stays.
    boxes.clear();
    form.Text10->setPlainText(QStringLiteral("一\n"));
    // The cursor is at the start after setPlainText; without this move the text would go in before
    // the first line.
    form.Text10->moveCursor(QTextCursor::End);
    form.Text10->insertPlainText(QStringLiteral("二") + QString::fromUtf8("\xf0\xa0\xae\xb7"));
    // The whole insertion is dropped, including 二, which could have been encoded on its own.
    EXPECT_EQ(form.Text10->toPlainText(), QStringLiteral("一\n"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.contains(QString::fromUtf8("\xf0\xa0\xae\xb7")));
}

// The main menu's heading follows a meet name registered from its own item once the menu is
// back in front, not only when it is opened again.
TEST_F(Screens, TheMainMenuHeadingFollowsTheRegisteredMeetName)
{
    ui::ScriptedMessageBoxes boxes;
    meet_.exec(QStringLiteral("UPDATE 大会設定 SET 大会名1 = '(新規大会No.1)', 始期間 = '2004/08/01', 終期間 = '2004/08/02'"));
    setup::registerScreens();
    shell::showMainMenu(QStringLiteral("1"));
    shell::menu1* menu = shell::mainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->meetHeading(), QStringLiteral("(新規大会No.1)"));
    menu->SUB_MenuLeftExec(1, 0); // 大会名登録
    // The menu item created this form, so the test looks it up among the loaded ones instead of
    // holding a pointer of its own.
    auto* names = ui::forms::findLoaded<Form4>();
    ASSERT_NE(names, nullptr);
    type(names->Text1, QStringLiteral("夏季大会"));
    press(names->Text1, Qt::Key_F5);
    // F5 has stored the name; F10 then closes the form, so that the menu can come back to the
    // front.
    press(names->Text1, Qt::Key_F10);
    menu->activateWindow();
    // The activation can arrive as a queued event, so events are processed before the heading is
    // read.
    QApplication::processEvents();
    EXPECT_EQ(menu->meetHeading(), QStringLiteral("夏季大会"));
    // The menu and the loaded forms are not owned by this test. They are unloaded here so that the
    // next test does not find them.
    shell::unloadMainMenu();
    ui::forms::unloadAll();
}

TEST_F(Screens, PoolTimeIsCompletedOnEnterAndTheReadingStored)
{
    ui::ScriptedMessageBoxes boxes;
    Form9 form;
    form.Text1->setText(QStringLiteral("2004/08/01"));
    type(form.Text2, QStringLiteral("930"));
    press(form.Text2, Qt::Key_Return);
    EXPECT_EQ(form.Text2->text(), QStringLiteral("09:30"));
    form.Combo1->setCurrentIndex(2);
    type(form.Text3, QStringLiteral("25"));
    // F5 does not complete the boxes: Enter was not pressed in Text3, so 25 lacks its decimal and
    // is refused.
    press(form.Text1, Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("室温を確認してください。"));
    press(form.Text3, Qt::Key_Return);
    EXPECT_EQ(form.Text3->text(), QStringLiteral("25.0"));
    type(form.Text5, QString());
    press(form.Text5, Qt::Key_Return); // completes the humidity and registers
    // Weather is stored as its word, here 晴れ for list position 2, and not as the position.
    EXPECT_EQ(value(QStringLiteral("SELECT 日付 || ' ' || 時刻 || 天気 || 室温 FROM プールコンディション")),
              QStringLiteral("2004/08/01 09:30晴れ25.0"));
    EXPECT_EQ(form.List1->count(), 1);
    // The box is empty again after the reading is registered, ready for the next time.
    EXPECT_TRUE(form.Text2->text().isEmpty());

    // The delete asks before it writes; Cancel leaves the reading and no transaction.
    form.List1->setCurrentRow(0);
    boxes.clear();
    boxes.push(ui::MsgAnswer::Cancel);
    press(form.Text1, Qt::Key_F8);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("日付 2004/08/01 時刻 09:30 を削除してよろしいですか？"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM プールコンディション")), QStringLiteral("1"));
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
}

namespace {

// Class division is on and no class exists yet, so closing the settings is refused until one is
// registered.
class Settings : public Screens {
protected:
    Settings() : Screens(QStringLiteral("UPDATE 大会設定 SET 大会名1 = '大会', クラス分け = 1;")) {}
};

} // namespace

TEST_F(Settings, ClassEntryThenCloseSavesAndClearsTheNewMeetFlag)
{
    ui::ScriptedMessageBoxes boxes;
    // Marks the meet as new. A refused close has to leave the flag at 1, and only the close that
    // saves sets it back to 0.
    swgene::gShokikaFlg = 1;
    auto* form = new Form3;
    form->SSTab1->setCurrentIndex(3);
    press(form->classTab->ImText1, Qt::Key_F10); // no class yet: refused
    EXPECT_EQ(boxes.shown().back().text, QStringLiteral("クラス分けありの大会です。クラスを必ず登録してください。"));
    EXPECT_EQ(swgene::gShokikaFlg, 1);

    EXPECT_EQ(form->classTab->Text9->text().trimmed(), QStringLiteral("1"));
    type(form->classTab->ImText1, QStringLiteral("小学生"));
    form->classTab->Combo3[0]->setCurrentIndex(1);
    // The first school is 小学, which is accepted up to year 6: 7 is refused below and 6 passes.
    form->classTab->Text5[0]->setText(QStringLiteral("7"));
    boxes.clear();
    press(form->classTab->ImText1, Qt::Key_F5);
    EXPECT_EQ(boxes.shown().back().text, QStringLiteral("学校、学年を確認してください。"));
    form->classTab->Text5[0]->setText(QStringLiteral("6"));
    press(form->classTab->ImText1, Qt::Key_F5);
    // Only the first school and year were entered here, yet the stored row also has 小学 as the last
    // school.
    EXPECT_EQ(value(QStringLiteral("SELECT 番号 || クラス名称 || 始学校 || 始学年 || 終学校 FROM クラス")),
              QStringLiteral("1小学生小学6小学"));
    // After saving class 1 the tab goes on to the next number, as the programme screen does.
    EXPECT_EQ(form->classTab->currentClass(), 2);

    // Choosing pool 4 also selects touch pads 4 and disables the first choice, so the pair cannot
    // be set apart by hand.
    form->choose(Group::Pool, 4);
    EXPECT_EQ(form->currentValue(Group::TouchPads), 4);
    EXPECT_FALSE(form->group(Group::TouchPads)->button(1)->isEnabled());
    form->SSTab1->setCurrentIndex(0);
    press(form->SSTab1, Qt::Key_F10);
    // 44 is pool 4 followed by touch pads 4.
    EXPECT_EQ(value(QStringLiteral("SELECT プール || タッチ板 FROM 大会設定")), QStringLiteral("44"));
    EXPECT_EQ(swgene::gShokikaFlg, 0);
    EXPECT_NE(shell::mainMenu(), nullptr);
    shell::unloadMainMenu();
}

namespace {

// Another terminal stores a change to the settings row while the screen holds it.
class SettingsConflictOnScreen : public Screens {
protected:
    SettingsConflictOnScreen()
    {
        // The order makes the conflict: the form reads the row, the other connection changes it,
        // and then the form gets an edit of its own to save.
        form_ = new Form3;
        // A separate connection plays the other terminal. Its handle goes out of scope at the end
        // of the constructor, before a test closes the form.
        auto other = dao::Database::open(meet_.path());
        other->execute(QStringLiteral("UPDATE 大会設定 SET プール = 4"));
        form_->choose(Group::MinPerHeat, 5);
    }
    Form3* form_;
};

} // namespace

TEST_F(SettingsConflictOnScreen, YesOverwritesTheOtherTerminalsChange)
{
    ui::ScriptedMessageBoxes boxes;
    boxes.push(ui::MsgAnswer::Yes);
    form_->Command10_Click();
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("他の端末がデータを変更しました。\rこのデータを上書き保存しますか？"));
    // Yes writes the form's values, not only its edit: the pool goes back from 4 to the 1 read at
    // loading, next to the new minimum of 5.
    EXPECT_EQ(value(QStringLiteral("SELECT プール || ',' || 組内最少人数 FROM 大会設定")), QStringLiteral("1,5"));
    shell::unloadMainMenu();
}

TEST_F(SettingsConflictOnScreen, NoThenOkClosesUnsavedAndStillLeavesTheMenuOnScreen)
{
    ui::ScriptedMessageBoxes boxes;
    swgene::gShokikaFlg = 1;
    shell::unloadMainMenu(); // the new-meet chain runs without the menu
    // No refuses to overwrite the other terminal's row; the Ok after it confirms leaving without
    // saving.
    boxes.push(ui::MsgAnswer::No);
    boxes.push(ui::MsgAnswer::Ok);
    form_->Command10_Click();
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("設定を登録できませんでした。このまま大会設定を終わりますか？"));
    // 4 is the other terminal's pool and 3 the minimum as it was, so nothing from the form was
    // written.
    EXPECT_EQ(value(QStringLiteral("SELECT プール || ',' || 組内最少人数 FROM 大会設定")), QStringLiteral("4,3"));
    // A close that saved nothing does not finish the new meet, so the flag stays set.
    EXPECT_EQ(swgene::gShokikaFlg, 1);
    // The menu was unloaded above, so the close itself must have brought it back; otherwise no
    // window would be left.
    ASSERT_NE(shell::mainMenu(), nullptr);
    EXPECT_TRUE(shell::mainMenu()->isVisible());
    shell::unloadMainMenu();
    // The flag is global and would otherwise make later tests start as a new meet.
    swgene::gShokikaFlg = 0;
}

namespace {

// General record names 1 and 2, class division on with one class, and stored record lines.
class RecordLineChoice : public Screens {
protected:
    RecordLineChoice()
        : Screens(QStringLiteral("UPDATE 大会設定 SET 大会名1 = '大会', クラス分け = 1;"
                                 "INSERT INTO クラス (番号, クラス名称) VALUES (1, '一般');"
                                 "INSERT INTO 新記録名称 (記録区分番号, 記録名称番号, 記録名称, カナ) "
                                 "VALUES (0, 1, '日本記録', 'JR'), (0, 2, '大会記録', 'TR');"))
    {
    }
    // Picks the entry at `index` from the keyboard: Home, then Down.
    static void pick(QComboBox* list, int index)
    {
        // Home comes first so that the steps count from entry 0, whatever entry was selected on
        // loading.
        press(list, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            press(list, Qt::Key_Down);
    }
};

} // namespace

TEST_F(RecordLineChoice, CloseStoresTheCodeOfTheChosenEntryWithItsMark)
{
    // Entries: 0 the blank one, 1 and 2 the general names (codes -1, -2), 3 to 12 the
    // class entries (codes 1 to 10); -1 leaves a list as loaded.
    struct Case {
        int upper, lower;
        // Code and mark of the upper line, then code and mark of the lower line, separated by
        // bars.
        const char* stored;
    };
    // Entry 12 is class 10, which has no mark, and entry 5 is class 3. The stored mark 旧 differs
    // from the TR of name 2, so the first row shows that an untouched line is not rewritten from
    // the name table.
    const Case cases[] = {
        {-1, -1, "-2|旧|4|"}, // saved untouched: the stored lines stay
        {1, 0, "-1|JR|0|"},
        {12, 2, "10||-2|TR"},
        {0, 5, "0||3|"},
    };
    for (const Case& c : cases) {
        // Put back in every round, because the close of the round before has stored its own codes.
        meet_.exec(QStringLiteral("UPDATE 大会設定 SET 新記録上段 = -2, 新記録上段カナ = '旧', 新記録下段 = 4, "
                                  "新記録下段カナ = '';"));
        ui::ScriptedMessageBoxes boxes;
        auto* form = new Form3;
        const int picks[] = {c.upper, c.lower};
        for (size_t i = 0; i < 2; ++i)
            if (picks[i] >= 0)
                pick(form->recordLines[i], picks[i]);
        form->Command10_Click();
        EXPECT_EQ(value(QStringLiteral("SELECT 新記録上段 || '|' || 新記録上段カナ || '|' || 新記録下段 || '|' || "
                                       "新記録下段カナ FROM 大会設定")),
                  QString::fromUtf8(c.stored))
            << c.upper << "," << c.lower;
        EXPECT_TRUE(boxes.shown().empty());
        shell::unloadMainMenu();
    }
}

TEST_F(Screens, MemberBodyButtonsNameAMissingFileAndKeepTheTable)
{
    // No member-body file lies beside the test program, as none of the old numbering
    // lies beside the real one.
    meet_.exec(QStringLiteral("INSERT INTO 加盟団体 (加盟団体番号, 加盟団体名称) VALUES (13, '東京');"));
    ui::ScriptedMessageBoxes boxes;
    auto* form = new Form3;
    const std::pair<QPushButton*, const char*> buttons[] = {{form->cmdNEW, "NEWNO.txt"}, {form->cmdOld, "OLDNO.txt"}};
    for (const auto& [button, file] : buttons) {
        const QString path = programFolder() + QLatin1Char('/') + QString::fromUtf8(file);
        // The test depends on the file being absent; if one lay there, the button would really
        // replace the table.
        ASSERT_FALSE(QFile::exists(path));
        boxes.clear();
        button->click();
        ASSERT_EQ(boxes.shown().size(), 1u) << file;
        EXPECT_EQ(boxes.shown()[0].text,
                  QStringLiteral("加盟団体のファイル %1 を読み込めませんでした。\r加盟団体は変更していません。").arg(path));
        EXPECT_EQ(boxes.shown()[0].title, form->windowTitle());
        // The row must survive, which it would not if the table were emptied before the file had
        // been read.
        EXPECT_EQ(value(QStringLiteral("SELECT 加盟団体番号 || 加盟団体名称 FROM 加盟団体")), QStringLiteral("13東京"));
    }
    form->unload();
}

TEST_F(Settings, AnUnsavedClassEditIsAskedForBeforeItIsDropped)
{
    const QString seed = QStringLiteral("INSERT INTO クラス (番号, クラス名称) VALUES (1, '小学生'), (2, '中学生');");
    struct Case {
        const char* name;
        bool close; // F10 of the screen, else the number box left for class 2
        ui::MsgAnswer answer;
        const char* stored; // name of class 1 afterwards
    };
    const Case cases[] = {
        {"number box, Yes", false, ui::MsgAnswer::Yes, "一般"},
        {"number box, No", false, ui::MsgAnswer::No, "小学生"},
        {"close, Yes", true, ui::MsgAnswer::Yes, "一般"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The Yes cases rename class 1, so both classes are put back for every case.
        meet_.exec(QStringLiteral("DELETE FROM クラス;") + seed);
        ui::ScriptedMessageBoxes boxes;
        auto* form = new Form3;
        form->show();
        form->SSTab1->setCurrentIndex(3);
        ClassTab& tab = *form->classTab;
        tab.List1->setCurrentRow(0);
        tab.List1_Click();
        // Class 1 is loaded, so a name that differs from the stored one makes this an unsaved
        // edit.
        tab.ImText1->setText(QStringLiteral("一般"));
        // Removes anything shown while the form was opening, so that index 0 below is the question
        // about the edit.
        boxes.clear();
        boxes.push(c.answer);
        if (c.close) {
            press(tab.ImText1, Qt::Key_F10);
        } else {
            tab.Text9->setText(QStringLiteral("2"));
            leave(tab.Text9);
        }
        ASSERT_FALSE(boxes.shown().empty());
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("選択されているクラスが修正されています。今登録しますか？"));
        EXPECT_EQ(value(QStringLiteral("SELECT クラス名称 FROM クラス WHERE 番号 = 1")), QString::fromUtf8(c.stored));
        form->unload();
        shell::unloadMainMenu();
    }
}

TEST_F(Settings, EnterMovesAlongTheClassRowAndARefusedDeleteReportsNoSuccess)
{
    // The trigger makes every delete from the class table fail, so the error path runs after the
    // operator has agreed.
    meet_.exec(QStringLiteral("INSERT INTO クラス (番号, クラス名称) VALUES (1, '小学生');"
                              "CREATE TRIGGER keep BEFORE DELETE ON クラス BEGIN SELECT RAISE(ABORT, 'kept'); END;"));
    ui::ScriptedMessageBoxes boxes;
    auto* form = new Form3;
    form->show();
    form->SSTab1->setCurrentIndex(3);
    ClassTab& tab = *form->classTab;
    // Each pair is a box and the one that Enter should lead to; the target of one pair is the
    // start of the next.
    const std::pair<QWidget*, QWidget*> enter[] = {
        {tab.Text5[0], tab.Combo3[1]}, {tab.Combo3[1], tab.Text5[1]}, {tab.Text5[1], tab.Text1[0]}, {tab.Text1[0], tab.Text1[1]}};
    for (const auto& [from, to] : enter) {
        from->setFocus();
        press(from, Qt::Key_Return);
        // The form is asked for its own focus widget, which it also knows while its window is not
        // the active one.
        EXPECT_EQ(form->focusWidget(), to);
    }

    tab.List1->setCurrentRow(0);
    tab.List1_Click();
    boxes.clear();
    // Only the question has a scripted answer; the second box reports the error.
    boxes.push(ui::MsgAnswer::Ok);
    tab.Command8_Click();
    ASSERT_EQ(boxes.shown().size(), 2u); // the question, then the error: no "削除しました。"
    // The wording of the error is left open; it only must not be the success message.
    EXPECT_NE(boxes.shown()[1].text, QStringLiteral("削除しました。"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM クラス")), QStringLiteral("1"));
    form->unload();
}

namespace {

// SWIM.INI beside the program, given back as it was after the test.
class SettingsIni : public Screens {
protected:
    SettingsIni() : Screens(QStringLiteral("UPDATE 大会設定 SET 大会名1 = '大会', クラス分け = 0;"))
    {
        QString folder;
        path_ = FNC_SwimIniPath(folder);
        QFile file(path_);
        // Kept apart from the content, because a missing file and an empty one both read as no
        // bytes, and only the missing one has to be removed afterwards.
        existed_ = file.open(QIODevice::ReadOnly);
        saved_ = file.readAll();
    }
    // Runs after a failed assertion too, so the file is put back whatever the outcome of the test.
    ~SettingsIni() override
    {
        QFile file(path_);
        if (!existed_) {
            file.remove();
        } else if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(saved_);
        }
    }
    // Has to return void, because ASSERT_TRUE leaves the function with a plain return.
    void writeIni(const char* text) const
    {
        QFile file(path_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    QString key(const char* name) const
    {
        return GetProfileEx(path_, QStringLiteral("Paralympics"), QString::fromUtf8(name));
    }
    QString path_;
    bool existed_ = false;
    QByteArray saved_;
};

} // namespace

TEST_F(SettingsIni, CloseWritesTheParalympicsKeysWhateverTabIsShown)
{
    struct Case {
        const char* ini;
        bool chooseUse;
        bool frameShown;
        const char* mode;
        const char* use;
    };
    // Missing keys count as False and are written out on closing. A Mode_Flg of 1 also shows the
    // frame and comes back as True, so the close replaces the spelling it read.
    const Case cases[] = {
        {"", false, false, "False", "False"},
        {"[Paralympics]\r\nMode_Flg=True\r\nUse_Flg=False\r\n", true, true, "True", "True"},
        {"[Paralympics]\r\nMode_Flg=True\r\nUse_Flg=True\r\n", false, true, "True", "True"},
        {"[Paralympics]\r\nMode_Flg=1\r\nUse_Flg=False\r\n", false, true, "True", "False"},
    };
    for (const Case& c : cases) {
        writeIni(c.ini);
        ui::ScriptedMessageBoxes boxes;
        auto* form = new Form3;
        // The form is not shown in this test, so isVisible() would be false in every row;
        // isHidden() tells whether the frame itself was hidden.
        EXPECT_EQ(!form->paralympicsFrame->isHidden(), c.frameShown) << c.ini;
        if (c.chooseUse)
            form->paralympicsUse->setChecked(true);
        // Every row closes from tab 0, so the keys must be written without their own tab being
        // opened first.
        form->SSTab1->setCurrentIndex(0);
        press(form->SSTab1, Qt::Key_F10);
        EXPECT_EQ(key("Mode_Flg"), QString::fromUtf8(c.mode)) << c.ini;
        EXPECT_EQ(key("Use_Flg"), QString::fromUtf8(c.use)) << c.ini;
        shell::unloadMainMenu();
    }
}
