// The register and the search driven as an operator would: keys, clicks and scripted
// answers, with the database read through a second connection.

#include "register_fixture.h"
#include "swimmers/form50.h"
#include "swimmers/form52.h"
#include "swimmers/swimmers_screens.h"

#include "common/byte_text.h"
#include "common/swgene.h"
#include "gui_app.h"
#include "longest_texts.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/printer/font_mapping.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "shell/menu1.h"
#include "shell/screen_table.h"
#include "shell/shell_windows.h"
#include "test_text.h"
#include "tools/schema_script.h"
#include "window_manager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace swimmers;
using namespace swimmerstest;

namespace {

// What a save of a new swimmer says when the number was registered meanwhile.
const QString kNumberInUse = QStringLiteral("この登録Ｎｏ．は既に使用されています。\r\n登録Ｎｏ．を変更してください。");

TEST_F(Register, OpensOnTheHighestNumberWithItsEntries)
{
    Form50& form = open();
    EXPECT_EQ(7, form.currentNumber());
    EXPECT_EQ(u("山田　太郎"), form.ImText1->text());
    // Swimmer 7 has one stored entry, and the list shows one line more: the blank last line where
    // a new entry is typed. Other tests therefore choose `List1->count() - 1` to add an entry.
    ASSERT_EQ(2, form.List1->count());
    EXPECT_TRUE(form.List1->item(0)->text().startsWith(u("  1  自由形          ") + QStringLiteral("  50m")));
    // The row is stored as `   30.1# `, as the next tests read it back, and the list shows it as
    // 30.10.
    EXPECT_TRUE(form.List1->item(0)->text().contains(QStringLiteral("   30.10")));
    // A blank line is not an empty string: the line number right-aligned in three columns, then 75
    // blanks, 78 characters together.
    EXPECT_EQ(QStringLiteral("  2") + QString(75, QLatin1Char(' ')), form.List1->item(1)->text());
}

TEST_F(Register, NewSwimmerWithEntriesIsSavedByKeys)
{
    Form50& form = open();
    form.Text3->setFocus();
    form.Text3->setText(QStringLiteral("12"));
    // Return in the number box is what moves the form. Number 12 is not registered, so the form
    // turns blank and the coming F5 inserts a swimmer instead of updating one.
    press(form.Text3, Qt::Key_Return);
    EXPECT_EQ(12, form.currentNumber());
    EXPECT_EQ(QString(), form.ImText1->text());
    // The stored sex is the index of the option plus one, so `Option1[1]` is read back below as 2.
    form.Option1[1]->setChecked(true);
    form.ImText1->setText(u("佐藤　葵"));
    typeAndLeave(form.affNumber[0], QStringLiteral("12"));
    EXPECT_EQ(u("東京ＳＣ"), form.affName[0]->text()) << "looked up from 所属";
    // An affiliation number that is not registered is refused on leaving the box: one message
    // appears and the box is emptied, so 99 cannot reach the saved row.
    typeAndLeave(form.affNumber[1], QStringLiteral("99"));
    EXPECT_EQ(QString(), form.affNumber[1]->text());
    EXPECT_EQ(QStringList{u("入力された所属番号は未登録です。")}, shownTexts(boxes_));

    // Each pass fills the blank last line and registers it with F1, which puts a new blank line
    // behind it. Two entries thus give the count of 3 asserted after the loop.
    for (const auto& [stroke, distance, time] : {std::tuple{0, 1, "25.3"}, std::tuple{3, 3, "2:10.05"}}) {
        form.List1_Click(form.List1->count() - 1);
        form.Combo6->setCurrentIndex(stroke);
        form.Combo7->setCurrentIndex(distance);
        typeAndLeave(form.Text8, u(time));
        press(form.Text8, Qt::Key_F1);
    }
    ASSERT_EQ(3, form.List1->count());
    press(form.ImText1, Qt::Key_F5);

    // The last field is the main affiliation. Nothing in this test chooses one, so 4 is what a new
    // swimmer gets by default.
    EXPECT_EQ(u("佐藤　葵|2|12|東京ＳＣ|4"), value("SELECT 氏名 || '|' || 性別 || '|' || 所属1 || '|' || 所属名称1 || '|' || 主所属"
                                                 " FROM 選手マスター WHERE 選手番号 = 12"));
    // The stroke fills 14 columns with a full-width character counting as two: 自由形 is 6 plus 8
    // blanks, バタフライ is 10 plus 4. The distance takes five columns, so the fifth blank before 200m
    // belongs to it, and the time takes nine, with `&` behind 25.3, which was typed with one
    // decimal.
    EXPECT_EQ(u("自由形") + QString(8, QLatin1Char(' ')) + u("  50m   25.3& ,バタフライ     200m 2:10.05 "),
              value("SELECT group_concat(種目 || 距離 || エントリータイム, ',') FROM エントリー WHERE 選手番号 = 12"));
    EXPECT_EQ(13, form.currentNumber()) << "the next number is proposed";
    EXPECT_TRUE(form.Option1[1]->isChecked()) << "with the saved swimmer's sex";
    // A save that left by some path without commit or rollback would leave the level above 0. The
    // other tests that save make the same check, also after refusals.
    EXPECT_EQ(0, swgene::gWs->transactionLevel());
}

TEST_F(Register, FunctionKeysInTheTimeBoxCheckItsTextFirst)
{
    // `messages` counts how often the same refusal appears. `numberAfter` tells whether the save
    // went through: 8 is the next number proposed after a save, 7 means the form stayed on the
    // swimmer.
    struct Case { std::vector<int> keys; const char* typed; int messages; const char* stored; int numberAfter; };
    // A bad time is refused by each key that meets it, so F1 followed by F5 gives two messages and
    // F5 alone gives one. A good time is stored by F5 even when F1 did not register the line
    // first.
    const Case cases[] = {
        {{Qt::Key_F1, Qt::Key_F5}, "25.3", 0, "   30.1# ,   25.3& ", 8},
        {{Qt::Key_F5}, "25.3", 0, "   30.1# ,   25.3& ", 8},
        {{Qt::Key_F1, Qt::Key_F5}, "2a.3", 2, "   30.1# ", 7},
        {{Qt::Key_F5}, "2a.3", 1, "   30.1# ", 7},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.typed) + " with " + std::to_string(c.keys.size()) + " keys";
        // Drops what an earlier case saved, so that each case starts from the one entry of 30.1.
        // This has to happen before the form is opened, because the form works on the rows it
        // loaded.
        meet_.exec(QStringLiteral("DELETE FROM エントリー WHERE 選手番号 = 7 AND エントリータイム <> '   30.1# '"));
        Form50& form = open();
        boxes_.clear();
        form.List1_Click(1);
        form.Combo6->setCurrentIndex(1); // 背泳ぎ
        form.Combo7->setCurrentIndex(1); // 50m
        form.Text8->setFocus();
        // The text is set while the box keeps the focus, so no check on leaving the box has run
        // when the key arrives. The key's own handling has to make that check.
        form.Text8->setText(u(c.typed));
        for (const int key : c.keys)
            press(form.Text8, key);
        EXPECT_EQ(QStringList(c.messages, u("指定以外の入力があります。")), shownTexts(boxes_)) << what;
        // The inner SELECT fixes the order of the rows before `group_concat` joins them with
        // commas; grouping the table directly would promise no order.
        EXPECT_EQ(u(c.stored), value("SELECT group_concat(エントリータイム) FROM (SELECT エントリータイム FROM エントリー"
                                     " WHERE 選手番号 = 7 ORDER BY rowid)"))
            << what;
        EXPECT_EQ(c.numberAfter, form.currentNumber()) << what;
        EXPECT_EQ(0, swgene::gWs->transactionLevel()) << what;
        // The next pass has to load the register afresh. After this call `form` must not be used
        // any more.
        ui::forms::unloadAll();
    }
}

TEST_F(Register, RefusedEntriesChangeNothing)
{
    Form50& form = open();
    const QStringList before{form.List1->item(0)->text(), form.List1->item(1)->text()};
    form.List1_Click(1);
    form.Combo6->setCurrentIndex(1); // 背泳ぎ
    form.Combo7->setCurrentIndex(4); // 400m
    // F1 registers the edit row whichever box has the focus; here it is pressed in the name box.
    // Backstroke over 400m is not a permitted combination, so both list lines must keep their text
    // and the edit row is given up.
    press(form.ImText1, Qt::Key_F1);
    EXPECT_EQ(QStringList{u("種目・距離の組み合わせが違います。")}, shownTexts(boxes_));
    EXPECT_EQ(before, (QStringList{form.List1->item(0)->text(), form.List1->item(1)->text()}));
    EXPECT_EQ(-1, form.Combo6->currentIndex()) << "edit row cleared";
}

TEST_F(Register, ANewSwimmersNumberTakenMeanwhileIsRefusedAsInUseKeepingTheScreenAndTheTypedData)
{
    Form50& form = open();
    form.Text3->setFocus();
    form.Text3->setText(QStringLiteral("20"));
    press(form.Text3, Qt::Key_Return);
    form.ImText1->setText(u("入力中の名前"));
    // The row is inserted after the form found number 20 free and before F5, so the clash can show
    // only at the save itself.
    meet_.exec(QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名) VALUES (20, 1, 'other')"));
    // Said on every press, and what to do about it.
    for (int pressed = 0; pressed < 2; ++pressed) {
        boxes_.clear();
        press(form.ImText1, Qt::Key_F5);
        // The second press matters: if the first refusal made the form take number 20 for a
        // swimmer it had loaded, the next F5 could overwrite the other terminal's row.
        EXPECT_EQ(QStringList{kNumberInUse}, shownTexts(boxes_));
    }
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(u("入力中の名前"), form.ImText1->text());
    EXPECT_EQ(QStringLiteral("other"), value("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = 20"));
    EXPECT_EQ(0, swgene::gWs->transactionLevel());
}

TEST_F(Register, ChangedOrDeletedByAnotherTerminalAsksBeforeOverwriting)
{
    // `other` is what the second connection does between loading and saving, `answer` is the reply
    // to the question, and `nameAfter` is the name stored at the end. Yes writes this screen's
    // name even where the row was deleted, which means inserting it again; No leaves the other
    // terminal's name.
    struct Case { const char* other; ui::MsgAnswer answer; const char* question; const char* nameAfter; };
    const Case cases[] = {
        {"UPDATE 選手マスター SET 氏名 = '他端末' WHERE 選手番号 = 7", ui::MsgAnswer::Yes, "他の端末がデータを変更しました。", "山田　一郎"},
        {"UPDATE 選手マスター SET 氏名 = '他端末' WHERE 選手番号 = 7", ui::MsgAnswer::No, "他の端末がデータを変更しました。", "他端末"},
        {"DELETE FROM 選手マスター WHERE 選手番号 = 7", ui::MsgAnswer::Yes, "この選手データは他の端末で削除されました。", "山田　一郎"},
    };
    for (const Case& c : cases) {
        // Rebuilds swimmer 7 for each case, since the previous one may have renamed or deleted the
        // row. The delete comes first so that the insert does not meet an existing number.
        meet_.exec(QString::fromUtf8("DELETE FROM 選手マスター WHERE 選手番号 = 7;"
                                     "INSERT INTO 選手マスター (選手番号, 性別, 氏名, 主所属) VALUES (7, 1, '山田　太郎', 4)"));
        Form50& form = open();
        form.ImText1->setText(u("山田　一郎"));
        meet_.exec(u(c.other));
        boxes_.clear();
        boxes_.push(c.answer);
        // The question holds no lock: another terminal saves while it is open.
        bool otherSavedWhileAsked = false;
        boxes_.onShown([&](const ui::MsgRequest&) {
            // Setting a column to itself changes no data but still needs the database's write
            // lock. It fails if the program holds a write transaction while its question is on the
            // screen.
            otherSavedWhileAsked = meet_.exec(QStringLiteral("UPDATE 大会設定 SET 大会名1 = 大会名1"));
        });
        press(form.ImText1, Qt::Key_F5);
        // The callback refers to `otherSavedWhileAsked`, which lives for one pass of the loop, so
        // it is removed before that variable goes out of scope.
        boxes_.onShown({});
        // Stops here when no question came, because `front()` on an empty list is undefined.
        ASSERT_FALSE(boxes_.shown().empty());
        EXPECT_TRUE(boxes_.shown().front().text.startsWith(u(c.question))) << c.other;
        EXPECT_TRUE(otherSavedWhileAsked) << c.other;
        EXPECT_EQ(u(c.nameAfter), value("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = 7")) << c.other;
        EXPECT_EQ(0, swgene::gWs->transactionLevel());
        ui::forms::unloadAll();
    }
}

TEST_F(Register, LeavingAChangedSwimmerAsksAndDeleteTakesTheEntries)
{
    Form50& form = open();
    form.ImText1->setText(u("山田　次郎"));
    boxes_.push(ui::MsgAnswer::Cancel);
    form.SSCommandB_Click();
    EXPECT_EQ(7, form.currentNumber()) << "Cancel stays";
    boxes_.push(ui::MsgAnswer::Yes);
    // Yes saves the new name and then moves on: the previous registered number below 7 is 3. After
    // Cancel above the form was still on 7 with the changed name, so the same button asks again.
    form.SSCommandB_Click();
    EXPECT_EQ(3, form.currentNumber());
    EXPECT_EQ(u("山田　次郎"), value("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = 7"));

    // Brings the form from 3 back to 7, the swimmer whose entries the delete has to take along.
    form.SSCommandD_Click();
    boxes_.clear();
    boxes_.push(ui::MsgAnswer::Yes);
    press(form.ImText1, Qt::Key_F8);
    // The question comes first and the report last, so `back()` is the report.
    EXPECT_EQ(u("データは削除されました。"), boxes_.shown().back().text);
    EXPECT_EQ(QStringLiteral("0"), value("SELECT COUNT(*) FROM エントリー WHERE 選手番号 = 7"));
    EXPECT_EQ(QStringLiteral("7"), form.Text3->text());
}

TEST_F(Register, NumberBoxAndTheEndsOfTheRegister)
{
    Form50& form = open();
    // Number 0 and 30000 lie just outside the accepted range, whose upper end 29999 is used
    // further down. An empty box and letters get the same message, and the form stays on swimmer
    // 7.
    for (const char* typed : {"0", "30000", "", "ab"}) {
        boxes_.clear();
        form.Text3->setFocus();
        form.Text3->setText(u(typed));
        press(form.Text3, Qt::Key_Return);
        EXPECT_EQ(QStringList{u("登録Ｎｏ．が入力範囲外です。")}, shownTexts(boxes_)) << typed;
        EXPECT_EQ(7, form.currentNumber()) << typed;
        EXPECT_EQ(u("山田　太郎"), form.ImText1->text());
    }
    boxes_.clear();
    // The highest number is 7, so the blank screen stands on 7 + 1 = 8. A second press must not
    // count on to 9, since 8 has not been registered.
    form.SSCommandC_Click();
    EXPECT_EQ(8, form.currentNumber()) << "next past the last swimmer: a blank screen with the next number";
    EXPECT_EQ(QString(), form.ImText1->text());
    form.SSCommandC_Click();
    EXPECT_EQ(8, form.currentNumber()) << "pressed again it does nothing";

    form.Text3->setFocus();
    form.Text3->setText(QStringLiteral("29999"));
    press(form.Text3, Qt::Key_Return);
    form.ImText1->setText(u("最後"));
    // After this save there is no next number to propose, so the form reports that and stays on
    // 29999.
    press(form.ImText1, Qt::Key_F5);
    EXPECT_EQ(u("最後"), value("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = 29999"));
    // The boxes were last cleared before the first press of the next button. Finding this text at
    // index 0 therefore also shows that neither press around the blank screen brought up a
    // message.
    EXPECT_EQ(u("これより大きい登録Ｎｏ．使用できません 。"), shownTexts(boxes_).value(0));
    form.SSCommandC_Click();
    EXPECT_EQ(u("これより大きい登録Ｎｏ．は使用できません。"), shownTexts(boxes_).value(1));
    EXPECT_EQ(29999, form.currentNumber());
}

TEST_F(Register, EntryLinesAreCopiedAndDeleted)
{
    Form50& form = open();
    // Fills the blank last line and registers it by the button's handler. The line is chosen anew
    // on each call because every registered entry moves the blank one down.
    const auto add = [&](int stroke, int distance) {
        form.List1_Click(form.List1->count() - 1);
        form.Combo6->setCurrentIndex(stroke);
        form.Combo7->setCurrentIndex(distance);
        form.Command1_Click();
    };
    add(1, 1); // 背泳ぎ 50m
    add(2, 1); // 平泳ぎ 50m
    form.List1_Click(1);
    form.Command2_Click();
    form.List1_Click(0);
    ASSERT_EQ(4, form.entries().count());
    EXPECT_EQ(u("背泳ぎ"), form.entries().lines()[0].stroke) << "the copy goes before the chosen line";
    press(form.ImText1, Qt::Key_F5);
    EXPECT_EQ(QStringList{u("エントリーが重複しています、確認して下さい。")}, shownTexts(boxes_))
        << "the copy duplicates a line further down";
    // The duplicate is found before anything is written: the database still has the one original
    // entry, not the two added ones.
    EXPECT_EQ(QStringLiteral("1"), value("SELECT COUNT(*) FROM エントリー WHERE 選手番号 = 7"));

    boxes_.clear();
    // F3 works on the list's current row, and the question names it by row plus one. Removing the
    // copy in row 0 leaves three different entries, which the next F5 accepts.
    form.List1->setCurrentRow(0);
    press(form.ImText1, Qt::Key_F3);
    EXPECT_EQ(QStringList{u("Ｎｏ．１のエントリーを削除しますか？")}, shownTexts(boxes_));
    ASSERT_EQ(3, form.entries().count());
    press(form.ImText1, Qt::Key_F5);
    EXPECT_EQ(QStringLiteral("3"), value("SELECT COUNT(*) FROM エントリー WHERE 選手番号 = 7"));
}

TEST_F(Register, MoreEntryRowsThanTheListHoldsAreRefusedNotDropped)
{
    addElevenEntryRowsToSwimmer7();
    Form50& form = open();
    // Swimmer 7 has 1 + 11 = 12 rows and the list stops at 10, with no room for a blank line.
    // Saving from this list would lose the two rows it does not show, so the save is refused and
    // the 12 rows stay.
    EXPECT_EQ(10, form.List1->count());
    form.ImText1->setText(u("変更"));
    press(form.ImText1, Qt::Key_F5);
    EXPECT_TRUE(shownTexts(boxes_).contains(u("エントリーが１０件を超えているため登録できません。")))
        << shownTexts(boxes_).join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(QStringLiteral("12"), value("SELECT COUNT(*) FROM エントリー WHERE 選手番号 = 7"));
}

TEST_F(Register, ARefusedSaveOnLeavingKeepsTheSwimmerAndWhatWasTyped)
{
    addElevenEntryRowsToSwimmer7();
    // `otherTerminal` is run after the form has loaded `number`, and an empty text means that
    // nothing happens there. `stored` is the name the database must still hold after the refusal.
    struct Refusal { const char* why; int number; const char* otherTerminal; const char* message; const char* stored; };
    const Refusal refusals[] = {
        {"another terminal took the new number", 20, "INSERT INTO 選手マスター (選手番号, 性別, 氏名) VALUES (20, 1, '他端末')",
         "この登録Ｎｏ．は既に使用されています。\r\n登録Ｎｏ．を変更してください。", "他端末"},
        {"more entry rows than the list holds", 7, "", "エントリーが１０件を超えているため登録できません。", "山田　太郎"},
    };
    // Each way out is a lambda without captures, so it fits a plain function pointer. Every
    // refusal is combined with every way, six passes altogether.
    struct Leave { const char* how; void (*leave)(Form50&); };
    const Leave leaves[] = {
        {"previous", [](Form50& form) { form.SSCommand[1]->click(); }},
        {"another number", [](Form50& form) {
             form.Text3->setFocus();
             form.Text3->setText(QStringLiteral("3"));
             press(form.Text3, Qt::Key_Return);
         }},
        {"F10", [](Form50& form) { press(form.ImText1, Qt::Key_F10); }},
    };
    for (const Refusal& refusal : refusals) {
        for (const Leave& leave : leaves) {
            const std::string what = std::string(refusal.why) + " / " + leave.how;
            // An earlier pass may have registered number 20; it has to be free again so that the
            // form takes it for a new swimmer.
            meet_.exec(QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 = 20"));
            Form50& form = open();
            // The form opens on the highest number, 7, so the second refusal needs no move.
            if (form.currentNumber() != refusal.number) {
                form.Text3->setFocus();
                form.Text3->setText(QString::number(refusal.number));
                press(form.Text3, Qt::Key_Return);
            }
            form.ImText1->setText(u("入力中"));
            if (*refusal.otherTerminal)
                meet_.exec(u(refusal.otherTerminal));
            boxes_.clear();
            boxes_.push(ui::MsgAnswer::Yes); // register before leaving
            leave.leave(form);
            EXPECT_TRUE(shownTexts(boxes_).contains(u(refusal.message))) << what;
            // Compares addresses before the form is touched again: if leaving had unloaded it, the
            // following lines would read a destroyed object.
            ASSERT_EQ(&form, ui::forms::findLoaded<Form50>()) << what;
            EXPECT_EQ(refusal.number, form.currentNumber()) << what;
            EXPECT_EQ(u("入力中"), form.ImText1->text()) << what;
            EXPECT_EQ(u(refusal.stored),
                      meet_.value(QStringLiteral("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = %1").arg(refusal.number))
                          .toString())
                << what;
            // The eleven rows are added once, before the loops, so 12 is right in each pass, also
            // in those that are about number 20.
            EXPECT_EQ(QStringLiteral("12"), value("SELECT COUNT(*) FROM エントリー WHERE 選手番号 = 7")) << what;
            EXPECT_EQ(0, swgene::gWs->transactionLevel()) << what;
            ui::forms::unloadAll();
        }
    }
}

TEST_F(Register, SavingKeepsWhatTheScreenDoesNotShow)
{
    // Two kinds of value are set up: the federation number and the second code, which must pass
    // through a save unchanged, and a main affiliation and school text that the screen reads in
    // its own way.
    meet_.exec(QString::fromUtf8("UPDATE 選手マスター SET 加盟団体番号 = 13, 主所属 = 0, 学校 = '中学 ', 学年 = 0,"
                                 " 新日水連コード = '7654321' WHERE 選手番号 = 7"));
    Form50& form = open();
    EXPECT_TRUE(form.Option3[4]->isChecked()) << "a main affiliation of 0 reads as the meet's choice";
    EXPECT_EQ(0, form.Combo2->currentIndex()) << "a school text with a trailing blank shows no school";
    form.ImText1->setText(u("山田　三郎"));
    press(form.ImText1, Qt::Key_F5);
    // What the screen shows replaces what was stored: the main affiliation goes from 0 to 4 and
    // the school from `中学 ` to an empty text. The school must be empty and not NULL, because `||`
    // with a NULL makes the whole result NULL.
    EXPECT_EQ(u("山田　三郎|13|4||7654321"),
              value("SELECT 氏名 || '|' || 加盟団体番号 || '|' || 主所属 || '|' || 学校 || '|' || 新日水連コード"
                    " FROM 選手マスター WHERE 選手番号 = 7"));
}

class ClassRegister : public Register {
protected:
    ClassRegister()
    {
        // Runs before a test opens the form, which then finds the class division switched on.
        // Class 2 goes from 11 to an end age of 0, which has to be read as no upper limit: taken
        // as a number it would shut out everyone from 11 up.
        meet_.exec(QString::fromUtf8("UPDATE 大会設定 SET クラス分け = -1, 選手エントリーチェック = 4, 始期間 = '2010/08/01';"
                                     "INSERT INTO クラス (番号, クラス名称, 始年齢, 終年齢) VALUES (1, '１０歳以下', '0', '10'),"
                                     " (2, '１１歳以上', '11', '0');"
                                     "UPDATE 選手マスター SET 生年月日 = '2000/04/01' WHERE 選手番号 = 7"));
    }
};

TEST_F(ClassRegister, AnEntryOutsideTheClassBandIsAskedAbout)
{
    Form50& form = open();
    ASSERT_TRUE(form.Combo8->isEnabled());
    struct Case { int classIndex; ui::MsgAnswer answer; bool asked; int entries; };
    // The swimmer counts as 11, so item 0, the band from 0 to 10, raises the question and item 1,
    // the band from 11, does not. No drops the line, Yes adds it all the same: 1, 2, then 3
    // entries.
    const Case cases[] = {{0, ui::MsgAnswer::No, true, 1}, {0, ui::MsgAnswer::Yes, true, 2}, {1, ui::MsgAnswer::Yes, false, 3}};
    int stroke = 1;
    for (const Case& c : cases) {
        boxes_.clear();
        boxes_.push(c.answer);
        form.List1_Click(form.List1->count() - 1);
        // A new stroke for each pass keeps the entries different, so the save at the end is not
        // refused for duplicates.
        form.Combo6->setCurrentIndex(stroke++);
        form.Combo7->setCurrentIndex(1);
        form.Combo8->setCurrentIndex(c.classIndex);
        form.Command1_Click();
        EXPECT_EQ(c.asked ? QStringList{u("クラスが違いますがエントリーしますか？")} : QStringList{}, shownTexts(boxes_))
            << "tested as 11 on the first day" << c.classIndex;
        EXPECT_EQ(c.entries, form.entries().count());
    }
    press(form.ImText1, Qt::Key_F5);
    // The stored entry of class 0, a class that does not exist, keeps it: its line was not edited.
    EXPECT_EQ(QStringLiteral("0,1,2"), value("SELECT group_concat(クラス番号) FROM (SELECT クラス番号 FROM エントリー"
                                             " WHERE 選手番号 = 7 ORDER BY rowid)"));
}

TEST_F(ClassRegister, AnEntryWhoseClassIsGoneKeepsItUntilItsLineIsEdited)
{
    // `lineChosen` puts the entry into the edit row, a null `time` leaves the time alone, and a
    // `classItem` of -1 chooses no class. `stored` is the class number and the time expected after
    // F5.
    struct Case { const char* what; bool lineChosen; const char* time; int classItem; const char* message; const char* stored; };
    const Case cases[] = {
        {"line not chosen", false, nullptr, -1, nullptr, "5|   30.1# "},
        {"line chosen, not edited", true, nullptr, -1, nullptr, "5|   30.1# "},
        {"time edited without a class", true, "31.5", -1, "クラスが選択されていません。", "5|   30.1# "},
        {"time edited and a class chosen", true, "31.5", 1, nullptr, "2|   31.5& "},
    };
    for (const Case& c : cases) {
        // Class 5 is not among the classes 1 and 2 of this meet. The time is put back as well,
        // since the last case changes it.
        meet_.exec(QStringLiteral("UPDATE エントリー SET クラス番号 = 5, エントリータイム = '   30.1# ' WHERE 選手番号 = 7"));
        Form50& form = open();
        // The class column is cut out by bytes, as the full-width stroke names before it take two
        // bytes a character and would shift a count by characters.
        EXPECT_TRUE(FNC_ByteMid(form.List1->item(0)->text(), 34, 23).trimmed().isEmpty())
            << c.what << ": the class column is blank, not the first class";
        boxes_.clear();
        if (c.lineChosen) {
            form.List1_Click(0);
            // The missing class selects nothing. If it fell back to item 0, saving an edited line
            // would quietly move the entry to the first class.
            EXPECT_EQ(-1, form.Combo8->currentIndex()) << c.what;
        }
        if (c.time)
            typeAndLeave(form.Text8, u(c.time));
        if (c.classItem >= 0)
            form.Combo8->setCurrentIndex(c.classItem);
        // F5 also takes in a line still in the edit row. An unedited one must pass with no class
        // selected and keep class 5; once its time is changed, a class is demanded and the refusal
        // leaves the stored row as it was. Item 1 is class 2, hence `2|   31.5& `.
        press(form.ImText1, Qt::Key_F5);
        EXPECT_EQ(c.message ? QStringList{u(c.message)} : QStringList{}, shownTexts(boxes_)) << c.what;
        EXPECT_EQ(u(c.stored), value("SELECT クラス番号 || '|' || エントリータイム FROM エントリー WHERE 選手番号 = 7"))
            << c.what;
        EXPECT_EQ(0, swgene::gWs->transactionLevel()) << c.what;
        ui::forms::unloadAll();
    }
}

TEST_F(ClassRegister, WithClassDivisionAndNoClassANewEntryIsRefused)
{
    // The class division stays switched on while there is nothing to choose, so the class box is
    // disabled and a new entry cannot get a class.
    meet_.exec(QStringLiteral("DELETE FROM クラス"));
    // The new line registered with F1 and then saved, or saved with F5 at once.
    const std::vector<int> keySequences[] = {{Qt::Key_F1, Qt::Key_F5}, {Qt::Key_F5}};
    for (const std::vector<int>& keys : keySequences) {
        Form50& form = open();
        ASSERT_FALSE(form.Combo8->isEnabled());
        boxes_.clear();
        form.List1_Click(form.List1->count() - 1);
        form.Combo6->setCurrentIndex(1); // 背泳ぎ
        form.Combo7->setCurrentIndex(1); // 50m
        for (const int key : keys)
            press(form.ImText1, key);
        // One message in both sequences: after F1 has refused the line, the following F5 finds
        // nothing more to object to. The stored entry of class 0 remains the only row.
        EXPECT_EQ(QStringList{u("クラスが選択されていません。")}, shownTexts(boxes_)) << keys.size();
        EXPECT_EQ(QStringLiteral("0"), value("SELECT group_concat(クラス番号) FROM エントリー WHERE 選手番号 = 7"))
            << keys.size();
        EXPECT_EQ(0, swgene::gWs->transactionLevel());
        ui::forms::unloadAll();
    }
}

class EmptyRegister : public Register {
protected:
    EmptyRegister() : Register(QString()) {}
};

TEST_F(EmptyRegister, EveryNavigationButtonSaysThereIsNoSwimmer)
{
    Form50& form = open();
    for (std::size_t k = 0; k < form.SSCommand.size(); ++k) {
        // Cleared for each button, so that the count of 1 below belongs to this button alone.
        boxes_.clear();
        form.SSCommand[k]->click();
        ASSERT_EQ(1u, boxes_.shown().size()) << "button " << k;
        EXPECT_EQ(u("レコードは登録されていません。"), boxes_.shown()[0].text) << "button " << k;
        EXPECT_EQ(ui::MsgIcon::Information, boxes_.shown()[0].icon) << "button " << k;
        // With nothing registered the form stands on number 1, and no button may move it from
        // there.
        EXPECT_EQ(1, form.currentNumber()) << "button " << k;
    }
}

TEST_F(Register, TheMenusOpenTheRegisterAndTheSearch)
{
    registerScreens();
    // The flag is set by hand to stand for a register opened from the search. `openScreen` still
    // returns true: the request counts as handled although no form is created.
    swgene::gSenshuPickFlg = true;
    EXPECT_TRUE(shell::openScreen(QStringLiteral("Form50"), nullptr));
    EXPECT_EQ(nullptr, ui::forms::findLoaded<Form50>()) << "not while the register is open for editing";
    swgene::gSenshuPickFlg = false;
    shell::openScreen(QStringLiteral("Form50"), nullptr);
    ASSERT_NE(nullptr, ui::forms::findLoaded<Form50>());
    EXPECT_TRUE(swgene::gForm50OpenFlg);
    shell::openScreen(QStringLiteral("Form52"), nullptr);
    EXPECT_NE(nullptr, ui::forms::findLoaded<Form52>());
    EXPECT_EQ(nullptr, ui::forms::findLoaded<Form50>()) << "opening the search closes the register";
    EXPECT_FALSE(swgene::gForm50OpenFlg);
}

// The search and its printed list.
class Search : public Register {
protected:
    Search()
    {
        meet_.exec(QString::fromUtf8("INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 主所属, 所属名称1) VALUES"
                                     " (8, 1, '山本　翔', 'ﾔﾏﾓﾄ ｼｮｳ', 4, '大阪ＳＳ'), (9, 1, '小山　航', 'ｺﾔﾏ ﾜﾀﾙ', 1, '大阪ＳＳ')"));
    }
    QStringList searchFor(Form52& form, int item, const QString& text)
    {
        // `item` counts from 1 and the combo box from 0. The focus then goes through the combo box
        // to the text box, so that whatever the form does on a change of focus is over before the
        // text is set.
        form.Combo2->setCurrentIndex(item - 1);
        form.Combo2->setFocus();
        form.Text1->setFocus();
        form.Text1->setEditText(text);
        press(form.Text1, Qt::Key_F5);
        QStringList numbers;
        // A result line starts with the swimmer's number, right-aligned in five columns.
        for (int k = 0; k < form.List1->count(); ++k)
            numbers << form.List1->item(k)->text().left(5).trimmed();
        return numbers;
    }
    // Prints the listed swimmers with F4 into a work database and a PDF of the test's own; the
    // page's text, or "" when no PDF was written.
    QString printList(Form52& form)
    {
        // `buildDatabase` returns an error text, so an empty one means success. The result is kept
        // in `ok_` because this function returns the page text; the tests assert `ok_` afterwards.
        ok_ = schema::buildDatabase(printPath(), testsupport::schemaScript(QStringLiteral("print.sql")))
                  .isEmpty();
        swgene::gPrintDB = swgene::gWs->openDatabase(printPath());
        swgene::gPrintMdbPath = printPath();
        swgene::gPntPath = QStringLiteral(ZU_SOURCE_DIR "/data/templates/");
        const QString pdfDir = printDir_.filePath(QStringLiteral("pdf"));
        // Sends the printout to a PDF in the test's own directory. The variable belongs to the
        // whole process, so it is removed right after the key press and does not reach later
        // tests.
        qputenv("ZU_PRINT_TO_PDF_DIR", pdfDir.toUtf8());
        press(form.Text1, Qt::Key_F4);
        qunsetenv("ZU_PRINT_TO_PDF_DIR");
        // The work database is closed and released before the test opens the same file itself to
        // count its rows.
        swgene::gPrintDB->close();
        swgene::gPrintDB.reset();
        const QStringList pdfs = QDir(pdfDir).entryList({QStringLiteral("*.pdf")});
        // More than one PDF gives an empty text as well, so a list printed twice does not pass
        // unnoticed.
        if (pdfs.size() != 1)
            return {};
        QProcess pdftotext;
        // `-layout` keeps the columns of a printed line together on one text line, and `-` sends
        // the text to standard output. If the tool cannot be started, the text is empty and the
        // checks on its content fail.
        pdftotext.start(
            QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QDir(pdfDir).filePath(pdfs.front()), QStringLiteral("-")});
        pdftotext.waitForFinished(60000);
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
    QString printPath() const { return printDir_.filePath(QStringLiteral("PRINT.MDB")); }
    QTemporaryDir printDir_;
    bool ok_ = false; // the work database was built
};

TEST_F(Search, PatternsFromTheScreen)
{
    Form52& form = ui::forms::instance<Form52>();
    form.showModeless();
    form.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ((QStringList{QStringLiteral("7"), QStringLiteral("8")}), searchFor(form, 1, u("山")));
    EXPECT_EQ((QStringList{QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")}), searchFor(form, 1, u("*山")));
    EXPECT_EQ(QStringList{QStringLiteral("7")}, searchFor(form, 1, u("山*郎")));
    // 全選択 works as a command and not as text to match: no name contains it, yet three lines come
    // back.
    EXPECT_EQ(3, searchFor(form, 1, u("全選択")).size());
    boxes_.clear();
    EXPECT_EQ(QStringList{}, searchFor(form, 3, u("*2000")));
    EXPECT_EQ(QStringList{}, searchFor(form, 1, QString()));
    // The apostrophe has to reach the query as part of the text. The expected answer is that no
    // swimmer was found, not a database error.
    EXPECT_EQ(QStringList{}, searchFor(form, 1, u("O'Neil")));
    EXPECT_EQ((QStringList{u("先頭に '*' の入力はできません"), u("検索条件を正しく入力して下さい"),
                           u("該当選手が見つかりません")}),
              shownTexts(boxes_));
}

TEST_F(Search, ALineOpensTheRegisterForEditingAndTheSearchRepeats)
{
    registerScreens(); // the register opens through the screen table
    Form52& form = ui::forms::instance<Form52>();
    form.showModeless();
    form.activateWindow();
    QApplication::processEvents();
    searchFor(form, 1, u("山"));
    form.List1->setCurrentRow(0); // 山田　太郎, number 7
    QString caption, number;
    // Starts as true so that the check after the call fails if the timer's function never ran.
    bool printEnabled = true;
    // `List1_MouseDown` does not return until the register it opens is closed. The work inside the
    // register is therefore queued beforehand and runs in the event loop of that call; the F10 at
    // its end closes the register and lets the call return.
    QTimer::singleShot(0, [&] {
        Form50* edit = ui::forms::findLoaded<Form50>();
        ASSERT_NE(nullptr, edit);
        caption = edit->windowTitle();
        number = edit->Text3->text();
        // Joined with "or", so one enabled control among the three is enough to fail the check
        // afterwards.
        printEnabled = edit->Command[4]->isEnabled() || edit->Command[6]->isEnabled() || edit->Text3->isEnabled();
        EXPECT_TRUE(swgene::gSenshuPickFlg);
        // The new name no longer starts with 山, the pattern of the search, so the repeated search
        // must drop number 7 and keep 8.
        edit->ImText1->setText(u("村田　太郎"));
        press(edit->ImText1, Qt::Key_F5);
        press(edit->ImText1, Qt::Key_F10);
    });
    form.List1_MouseDown();
    EXPECT_EQ(u("選手データ修正"), caption);
    EXPECT_EQ(QStringLiteral("    7"), number);
    EXPECT_FALSE(printEnabled);
    EXPECT_FALSE(swgene::gSenshuPickFlg);
    EXPECT_FALSE(swgene::gForm50OpenFlg);
    ASSERT_EQ(1, form.List1->count()) << "the search ran again: the renamed swimmer dropped out";
    EXPECT_TRUE(form.List1->item(0)->text().startsWith(QStringLiteral("    8")));
}

TEST_F(Search, ListPrintsInSearchOrder)
{
    Form52& form = open<Form52>();
    searchFor(form, 1, u("*山"));
    const QString text = printList(form);
    ASSERT_TRUE(ok_);

    EXPECT_EQ(QStringList{}, shownTexts(boxes_));
    EXPECT_TRUE(text.contains(u("氏名順"))) << text.toStdString();
    // Lines in search order, each group text where the initial changes.
    const QStringList lines = text.split(QLatin1Char('\n'));
    QStringList detail;
    // `simplified` turns each run of white space, the full-width blank in the names included, into
    // one plain blank. That is why the expected lines have `山田 太郎` with an ordinary space. The
    // initial 山 stands before number 7 only, since number 8 belongs to the same group.
    for (const QString& line : lines)
        if (line.contains(u("山田")) || line.contains(u("山本")) || line.contains(u("小山")))
            detail << line.simplified();
    EXPECT_EQ((QStringList{u("山 7 山田 太郎"), u("8 山本 翔 大阪ＳＳ"), u("小 9 小山 航 大阪ＳＳ")}), detail)
        << text.toStdString();
    EXPECT_EQ(0, schema::queryValue(printPath(), QStringLiteral("SELECT COUNT(*) FROM 検索順一覧")).toInt())
        << "the work table is emptied after printing";
}

// The longest name the register takes prints whole, and the affiliation beside it as long as
// its box takes.
TEST_F(Search, TheLongestNameTheRegisterTakesPrintsWhole)
{
    // Gives the longest texts to swimmer 9, who is among those listed by 全選択.
    meet_.exec(testsupport::longestNamesSql(QStringLiteral("9")));
    Form52& form = open<Form52>();
    searchFor(form, 1, u("全選択"));
    const QString text = printList(form);
    ASSERT_TRUE(ok_);
    EXPECT_TRUE(text.contains(testsupport::kLongestName)) << text.toStdString();
    EXPECT_TRUE(text.contains(testsupport::kLongestAffiliation)) << text.toStdString();
}

// Where a list that measures every row by itself puts the rows of `shown`: the same font,
// size and lines, laid out row by row as lists always did.
void expectRowsWhereEachRowMeasuredPutsThem(QListWidget& shown, const char* what)
{
    QListWidget reference;
    reference.setFont(shown.font());
    reference.resize(shown.size());
    reference.setHorizontalScrollBarPolicy(shown.horizontalScrollBarPolicy());
    for (int k = 0; k < shown.count(); ++k)
        reference.addItem(shown.item(k)->text());
    // Item rectangles and scroll ranges are valid only after the layout, which needs the list
    // shown and its events processed.
    reference.show();
    QApplication::processEvents();
    // Guards the loop below, which reads the same row from both lists.
    ASSERT_EQ(reference.count(), shown.count()) << what;
    for (int k = 0; k < shown.count(); ++k)
        EXPECT_EQ(reference.visualItemRect(reference.item(k)), shown.visualItemRect(shown.item(k))) << what << " row " << k;
    // The horizontal range depends on the widest row, so a wrong width for a row that was not
    // measured shows here even where the rows stand correctly.
    EXPECT_EQ(reference.horizontalScrollBar()->maximum(), shown.horizontalScrollBar()->maximum()) << what;
    EXPECT_EQ(reference.verticalScrollBar()->maximum(), shown.verticalScrollBar()->maximum()) << what;
}

// The result list shows its rows without measuring each one where one size serves them all,
// yet every row stands where a list measuring each row puts it: in the program's own face,
// with the widest row (a long search code) neither first nor last, and with names holding a
// character that face has not, drawn from another face with a line of its own height.
TEST_F(Search, RowsStandWhereAListMeasuringEachRowPutsThem)
{
    // Has to come before the form is opened, so that its list is laid out with the substituted
    // faces.
    printer::installFontSubstitutions(); // the faces the program sets at its start
    meet_.exec(u("INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 主所属, 検索コード, 日水連コード) VALUES"
                 " (20, 1, 'SMITH JOHN', 'ｽﾐｽ ｼﾞｮﾝ', 4, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGH', '130590123456'),"
                 " (21, 1, '', 'ﾔﾏﾀﾞ', 4, NULL, NULL), (22, 1, '中野　一', 'ﾅｶﾉ ﾊｼﾞﾒ', 4, NULL, NULL)"));
    Form52& form = open<Form52>();
    // Finds the row with the most characters after trimming; the first one wins a tie. The two
    // assertions below make sure the long code sits neither first nor last, where measuring just
    // an end row would happen to be enough.
    const auto widest = [&form] {
        int row = 0;
        for (int k = 1; k < form.List1->count(); ++k)
            if (form.List1->item(k)->text().trimmed().size() > form.List1->item(row)->text().trimmed().size())
                row = k;
        return row;
    };
    ASSERT_EQ(6, searchFor(form, 1, u("全選択")).size());
    ASSERT_NE(0, widest());
    ASSERT_NE(form.List1->count() - 1, widest());
    expectRowsWhereEachRowMeasuredPutsThem(*form.List1, "the program's face");

    // Armenian letters and a character beyond 16 bits force another face for a single row. Swimmer
    // 21, whose name was empty until now, takes each name in turn.
    for (const char* name : {"山田Աբ", "山田\U00020BB7"}) { // between other rows
        meet_.exec(u("UPDATE 選手マスター SET 氏名 = '%1' WHERE 選手番号 = 21").arg(u(name)));
        ASSERT_EQ(6, searchFor(form, 1, u("全選択")).size());
        expectRowsWhereEachRowMeasuredPutsThem(*form.List1, name);
    }
}

} // namespace

// The main menu goes back to meet selection (F9, or its close box) only after the register
// has left by its own way: its question about the changed swimmer first, Cancel keeping the
// register, the menu and the meet open.
TEST_F(Register, TheMainMenuLeavesThroughTheRegistersOwnQuestion)
{
    // `stored` is the name in the database afterwards, empty where number 5 was never saved.
    // `left` says whether the register, the menu and the meet are gone together.
    struct Case {
        bool closeBox;
        ui::MsgAnswer answer;
        int number; // 5: a new swimmer typed under a number not registered
        const char* stored;
        bool left;
    } cases[] = {{false, ui::MsgAnswer::Cancel, 7, "山田　太郎", false},
                 {false, ui::MsgAnswer::Yes, 7, "山田　次郎", true},
                 {true, ui::MsgAnswer::No, 7, "山田　太郎", true},
                 {true, ui::MsgAnswer::Yes, 7, "山田　次郎", true},
                 {false, ui::MsgAnswer::Cancel, 5, "", false},
                 {false, ui::MsgAnswer::Yes, 5, "山田　次郎", true}};
    for (const Case& c : cases) {
        // An earlier Yes renamed swimmer 7, and a later Cancel or No expects the old name.
        meet_.exec(QStringLiteral("UPDATE 選手マスター SET 氏名 = '山田　太郎' WHERE 選手番号 = 7"));
        // Opened anew in each pass, because a pass that leaves closes the meet.
        testsupport::OpenedMeet reopened(meet_.path());
        shell::showMainMenu(QString());
        shell::menu1* menu = shell::mainMenu();
        ASSERT_NE(menu, nullptr);
        // The last case registers number 5; it must be free when the form goes there, or the
        // swimmer would not be a new one.
        meet_.exec(QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 = 5"));
        Form50& form = open();
        if (c.number != form.currentNumber()) {
            form.Text3->setFocus();
            form.Text3->setText(QString::number(c.number));
            press(form.Text3, Qt::Key_Return);
        }
        form.ImText1->setText(u("山田　次郎"));
        boxes_.clear();
        boxes_.push(c.answer);
        if (c.closeBox)
            testsupport::closeFromWindowManager(*menu);
        else
            press(menu, Qt::Key_F9);
        QApplication::processEvents();
        const auto trace = testing::Message() << "close box " << c.closeBox << " answer " << int(c.answer) << " number "
                                              << c.number;
        ASSERT_EQ(shownTexts(boxes_).value(0), u("登録されていません、登録しますか？")) << trace;
        EXPECT_EQ(meet_.value(QStringLiteral("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = %1").arg(c.number)).toString(),
                  u(c.stored))
            << trace;
        // The three must agree: a menu or a meet closed under a register that stayed would leave
        // the typed data with nowhere to be saved.
        EXPECT_EQ(ui::forms::findLoaded<Form50>() == nullptr, c.left) << trace;
        EXPECT_EQ(shell::mainMenu() == nullptr, c.left) << trace;
        EXPECT_EQ(swgene::gDB == nullptr, c.left) << trace;
        // After Cancel the register still holds the changed name, so F10 asks once more, and No
        // lets it close without saving.
        if (Form50* stayed = ui::forms::findLoaded<Form50>()) {
            boxes_.push(ui::MsgAnswer::No);
            press(stayed->ImText1, Qt::Key_F10);
        }
        ui::forms::unloadAll();
        // `processEvents` does not carry out deletions requested with `deleteLater`. They are sent
        // here so that the old windows are really gone before the next pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Without a program folder of its own the meet selection ends the program; one short
        // run of the event loop takes that end back, so later modal screens run their loops.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
}
