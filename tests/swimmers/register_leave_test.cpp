// Leaving a swimmer of the register: a typed new swimmer is asked about on every way out,
// stored lines never keep the operator on a swimmer, the function keys with Shift, Ctrl or
// Alt held do nothing, and a return to the window reads the swimmer afresh unless typed data
// waits. The rows are read through a second connection.

#include "register_fixture.h"
#include "swimmers/swimmers_screens.h"

#include "typing.h"
#include "window_manager.h"

#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <map>
#include <string>
#include <vector>

using namespace swimmers;
using namespace swimmerstest;

namespace {

// Each test gets its own fixture, so swimmer 12 and the screens are there before its body runs,
// but the cases inside a test's loop share one database. A case whose rows would be spoiled by the
// one before therefore resets them first through meet_, then opens a form, acts on it, compares
// boxes, rows and the number shown, and unloads all forms before the next case starts.
class RegisterLeave : public Register {
protected:
    RegisterLeave()
    {
        addSwimmer12();
        registerScreens(); // F6 opens the search, which closes the register
    }
    // Under number 5, between swimmers 3 and 7: a name and one entry.
    void typeNewSwimmer(Form50& form)
    {
        // Number 5 has no row, so the form shows a blank new swimmer. The ASSERT lines in this
        // helper end only the helper when they fail; the calling test runs on.
        showNumber(form, 5);
        ASSERT_EQ(5, form.currentNumber());
        form.ImText1->setText(u("新井　翔"));
        form.List1_Click(0);
        form.Combo6->setCurrentIndex(1); // 背泳ぎ
        form.Combo7->setCurrentIndex(1); // 50m
        // F1 takes the edit row over into the form's entries. Until then the stroke and distance
        // stand only in the boxes and entries() does not count them, which the next line checks.
        press(form.ImText1, Qt::Key_F1);
        ASSERT_EQ(1, form.entries().count());
    }
};

// The leave actions are lambdas without captures, so that they convert to plain function pointers;
// each gets the form opened for its own case.
struct Way {
    const char* how;
    void (*leave)(Form50&);
    int numberAfter; // 0: the register has closed
};

// The numbers hold whether or not swimmer 5 ends up stored, because he lies between 3 and 7: next
// from 5 is 7, previous and first are 3, last is 12. One table therefore serves the Yes, No and
// nothing-typed variants alike. F4 stays on 5, and the number box reaches 20 although no swimmer
// is stored there.
const Way kWaysOut[] = {
    {"next", [](Form50& f) { f.SSCommand[2]->click(); }, 7},
    {"previous", [](Form50& f) { f.SSCommand[1]->click(); }, 3},
    {"first", [](Form50& f) { f.SSCommand[0]->click(); }, 3},
    {"last", [](Form50& f) { f.SSCommand[3]->click(); }, 12},
    {"number box", [](Form50& f) {
         f.Text3->setFocus();
         f.Text3->setText(QStringLiteral("20"));
         press(f.Text3, Qt::Key_Return);
     }, 20},
    {"F4", [](Form50& f) { press(f.ImText1, Qt::Key_F4); }, 5},
    {"F6", [](Form50& f) { press(f.ImText1, Qt::Key_F6); }, 0},
    {"F10", [](Form50& f) { press(f.ImText1, Qt::Key_F10); }, 0},
};

// Yes stores the typed swimmer and No drops it, both then going on; a new number with nothing
// typed is left without the question.
TEST_F(RegisterLeave, ATypedNewSwimmerIsAskedAboutOnEveryWayOut)
{
    struct Variant { const char* what; bool typed; ui::MsgAnswer answer; };
    // Cancel stands ready in the third variant although no question is expected; a box that did
    // come up would be caught by the comparison with the empty list.
    const Variant variants[] = {{"Yes", true, ui::MsgAnswer::Yes}, {"No", true, ui::MsgAnswer::No},
                                {"nothing typed", false, ui::MsgAnswer::Cancel}};
    for (const Variant& v : variants) {
        for (const Way& way : kWaysOut) {
            const std::string what = std::string(way.how) + " / " + v.what;
            // The Yes variant leaves swimmer 5 and his entry stored. Without this delete the next
            // way out would start on a stored swimmer instead of a new one.
            meet_.exec(QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 IN (5, 20); DELETE FROM エントリー WHERE 選手番号 = 5"));
            Form50& form = open();
            if (v.typed)
                typeNewSwimmer(form);
            else
                showNumber(form, 5);
            // Cleared after the typing, so that only boxes raised by the way out are compared.
            boxes_.clear();
            boxes_.push(v.answer);
            way.leave(form);
            EXPECT_EQ(shownTexts(boxes_),
                      v.typed ? QStringList{u("登録されていません、登録しますか？")} : QStringList{})
                << what;
            // stored() gives the name, a bar and the entries, here the one line typed by the
            // helper. After No, or with nothing typed, there must be no row for 5 at all.
            EXPECT_EQ(stored(5), v.answer == ui::MsgAnswer::Yes ? u("新井　翔|背泳ぎ50m") : QString()) << what;
            // F6 and F10 close the register, so the loaded form is looked up again instead of
            // going through the reference; no form found counts as 0, the value the table uses for
            // closed.
            Form50* still = ui::forms::findLoaded<Form50>();
            EXPECT_EQ(still ? still->currentNumber() : 0, way.numberAfter) << what;
            EXPECT_EQ(0, swgene::gWs->transactionLevel()) << what;
            ui::forms::unloadAll();
        }
    }
}

TEST_F(RegisterLeave, CancelOfATypedNewSwimmerAsksAndBlanksIt)
{
    Form50& form = open();
    typeNewSwimmer(form);
    boxes_.clear();
    boxes_.push(ui::MsgAnswer::Yes);
    press(form.ImText1, Qt::Key_F9);
    EXPECT_EQ(shownTexts(boxes_), QStringList{u("変更が加えられています、元に戻しますか？")});
    // Nothing is stored under 5 to go back to, so undoing the changes means an empty name and no
    // entries, while the number itself stays on the screen.
    EXPECT_EQ(form.ImText1->text(), QString());
    EXPECT_EQ(form.entries().count(), 0);
    EXPECT_EQ(form.currentNumber(), 5);
}

// Entries of classes since deleted show a blank class; their stored numbers tell them apart,
// and lines as stored never keep the operator on the swimmer.
TEST_F(RegisterLeave, StoredLinesNeverKeepTheOperatorOnTheSwimmer)
{
    // The insert adds class 1 only, while the entries below carry classes 5 and 6, so both lines
    // show the same blank class and differ on screen by their times alone.
    meet_.exec(QString::fromUtf8("UPDATE 大会設定 SET クラス分け = -1;"
                                 "INSERT INTO クラス (番号, クラス名称) VALUES (1, '一般');"));
    struct Case { const char* classes; const char* how; void (*leave)(Form50&); int numberAfter; };
    // With "5,6" the two lines can be told apart only by the stored class number. With "5,5" even
    // that is equal, and stroke and distance too, yet the operator must still get away. F5 leads
    // to 8, the number after 7, whereas next would skip to the stored swimmer 12.
    const Case cases[] = {
        {"5,6", "F10", [](Form50& f) { press(f.ImText1, Qt::Key_F10); }, 0},
        {"5,6", "close box", [](Form50& f) {
             testsupport::closeFromWindowManager(f);
             // Pending events are run here so that the close has taken effect before the test
             // looks for a loaded form.
             QApplication::processEvents();
         }, 0},
        {"5,6", "previous", [](Form50& f) { f.SSCommand[1]->click(); }, 3},
        {"5,6", "F5", [](Form50& f) { press(f.ImText1, Qt::Key_F5); }, 8},
        {"5,6", "number box", [](Form50& f) {
             f.Text3->setFocus();
             f.Text3->setText(QStringLiteral("3"));
             press(f.Text3, Qt::Key_Return);
         }, 3},
        {"5,5", "previous", [](Form50& f) { f.SSCommand[1]->click(); }, 3},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.classes) + " / " + c.how;
        const QStringList classes = QString::fromLatin1(c.classes).split(QLatin1Char(','));
        // The lines are written straight to the table with the padded texts of stored rows,
        // because the point is lines that were already stored and not typed on the screen. Both
        // placeholders are filled in one arg() call, from the two halves of the case's class list.
        meet_.exec(QString::fromUtf8("DELETE FROM エントリー WHERE 選手番号 = 7;"
                                     "INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム, 不参加) VALUES"
                                     " ('自由形        ', '  50m', %1, 7, 1, '   30.1# ', 0),"
                                     " ('自由形        ', '  50m', %2, 7, 1, '   31.1# ', 0)")
                       .arg(classes[0], classes[1]));
        Form50& form = openOn7();
        ASSERT_EQ(7, form.currentNumber()) << what;
        boxes_.clear();
        c.leave(form);
        // Only the duplicate message is ruled out; another box would not fail this line.
        EXPECT_FALSE(shownTexts(boxes_).contains(u("エントリーが重複しています、確認して下さい。"))) << what;
        Form50* still = ui::forms::findLoaded<Form50>();
        EXPECT_EQ(still ? still->currentNumber() : 0, c.numberAfter) << what;
        // The inner ORDER BY gives group_concat a settled order, so the result can be compared
        // with "5,6" as written. It shows that leaving neither dropped a line nor changed a class
        // number.
        EXPECT_EQ(value("SELECT group_concat(クラス番号) FROM (SELECT クラス番号 FROM エントリー WHERE 選手番号 = 7"
                        " ORDER BY クラス番号)"),
                  classes.join(QLatin1Char(',')))
            << what;
        ui::forms::unloadAll();
    }
}

TEST_F(RegisterLeave, FunctionKeysWithShiftCtrlOrAltHeldDoNothing)
{
    Form50& form = openOn7();
    // An unsaved name makes each key's effect visible: F5 would store it, F9 would offer to undo
    // it, F10 would ask about it and F8 would ask about deleting.
    form.ImText1->setText(u("山田　次郎"));
    boxes_.clear();
    press(form.ImText1, Qt::Key_F8, Qt::ShiftModifier);
    press(form.ImText1, Qt::Key_F10, Qt::ControlModifier);
    press(form.ImText1, Qt::Key_F5, Qt::AltModifier);
    press(form.ImText1, Qt::Key_F9, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(shownTexts(boxes_), QStringList{});
    // Fatal, because the lines after it use the form, which must not have been closed by Ctrl+F10.
    ASSERT_EQ(ui::forms::findLoaded<Form50>(), &form);
    EXPECT_EQ(form.ImText1->text(), u("山田　次郎"));
    EXPECT_EQ(value("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = 7"), u("山田　太郎"));

    // The same F8 without a modifier does raise its question, which proves that the silence above
    // came from the modifiers and not from keys failing to reach the form. No keeps the swimmer.
    boxes_.push(ui::MsgAnswer::No);
    press(form.ImText1, Qt::Key_F8);
    EXPECT_TRUE(shownTexts(boxes_).value(0).endsWith(u("の選手のデータを削除します、よろしいですか？")));
}

// Controls without a field's own Enter: the entry list and the button ｴﾝﾄﾘｰ(F1).
TEST_F(RegisterLeave, EnterInTheEntryListOrOnTheEntryButtonMovesToTheNextControl)
{
    Form50& form = open();
    // Focus moves are only meaningful while the register is the active window, so the test stops
    // here if it is not.
    ASSERT_EQ(QApplication::activeWindow(), &form);
    const std::pair<QWidget*, QWidget*> moves[] = {{form.List1, form.Combo1}, {form.Command[1], form.ImText1}};
    for (const auto& [from, to] : moves) {
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_EQ(form.focusWidget(), to) << from->metaObject()->className();
    }
}

// Keys typed into whichever control has the focus, as the keyboard delivers them.
void typeKeys(std::initializer_list<Qt::Key> keys)
{
    // The focus is looked up anew for each key, since a Tab in the list moves it and the following
    // key has to go to the new control.
    for (const Qt::Key key : keys)
        QTest::keyClick(QApplication::focusWidget(), key);
}

// An entry typed by keys alone from the entry list on: through the line-number box, then the
// stroke, distance and time chosen by keys, F1 and F5.
TEST_F(RegisterLeave, AnEntryIsTypedThroughTheLineNumberBoxByKeysAlone)
{
    struct Case {
        const char* how;
        int number;                       // the swimmer shown
        std::vector<Qt::Key> inList;      // keys in the entry list before it is left
        std::vector<Qt::Key> inLineNumbers; // keys in the line-number box before it is left
        const char* strokeShownAfter;     // the stroke box once the line-number box was left
        const char* storedAfter;          // the swimmer's entries after F5
    };
    // The line chosen decides between replacing and adding. Swimmer 7 starts with 自由形50m: on his
    // first line the typed 25m takes its place and 自由形25m remains; on the empty line it is added
    // and both are stored. The stroke box tells which line was chosen, showing 自由形 for the stored
    // line and nothing for the empty one.
    const Case cases[] = {
        {"a new swimmer, the line number left as it stands", 5, {}, {}, "", "自由形25m"},
        {"a new swimmer, down and up in the line numbers", 5, {}, {Qt::Key_Down, Qt::Key_Up}, "", "自由形25m"},
        {"a stored swimmer, his first line left as it stands", 7, {}, {}, "自由形", "自由形25m"},
        {"a stored swimmer, down to his empty line in the line numbers", 7, {}, {Qt::Key_Down}, "",
         "自由形50m,自由形25m"},
        {"a stored swimmer, his empty line reached in the list", 7, {Qt::Key_End}, {}, "", "自由形50m,自由形25m"},
        {"a stored swimmer, back to his first line in the list", 7, {Qt::Key_End, Qt::Key_Up}, {}, "自由形",
         "自由形25m"},
    };
    for (const Case& c : cases) {
        // Swimmer 5 is stored by the first cases and swimmer 7's lines change in the later ones,
        // so each case starts again with no swimmer 5 and exactly one 50m line for 7.
        meet_.exec(QString::fromUtf8("DELETE FROM 選手マスター WHERE 選手番号 = 5; DELETE FROM エントリー WHERE 選手番号 = 5;"
                                     "DELETE FROM エントリー WHERE 選手番号 = 7;"
                                     "INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム, 不参加)"
                                     " VALUES ('自由形        ', '  50m', 0, 7, 1, '   30.1# ', 0)"));
        Form50& form = open();
        showNumber(form, c.number);
        ASSERT_EQ(form.currentNumber(), c.number) << c.how;
        boxes_.clear();
        form.ImText1->setFocus();
        if (c.number == 5)
            testsupport::typeText(form.ImText1, u("新井　翔"));
        form.List1->setFocus();
        for (const Qt::Key key : c.inList)
            typeKeys({key});
        typeKeys({Qt::Key_Tab});
        // The keys go to whatever has the focus, so a wrong stop is fatal here; otherwise they
        // would alter some other control and the later failures would mislead.
        ASSERT_EQ(QApplication::focusWidget(), form.Combo1) << c.how;
        for (const Qt::Key key : c.inLineNumbers)
            typeKeys({key});
        typeKeys({Qt::Key_Tab});
        EXPECT_EQ(form.Combo6->currentText(), u(c.strokeShownAfter)) << c.how;
        // Home picks the first item of a list and Tab goes on, once for the stroke and once for
        // the distance, which ends in the time box.
        typeKeys({Qt::Key_Home, Qt::Key_Tab, Qt::Key_Home, Qt::Key_Tab}); // 自由形, 25m
        ASSERT_EQ(QApplication::focusWidget(), form.Text8) << c.how;
        QTest::keyClicks(form.Text8, QStringLiteral("20.00"));
        // F1 has to come before F5: it moves the edit row into the entries, and F5 then stores
        // them with the swimmer.
        typeKeys({Qt::Key_F1, Qt::Key_F5});
        EXPECT_EQ(shownTexts(boxes_), QStringList{}) << c.how;
        // Ordering by rowid gives the lines in the order they were inserted, and trim takes off
        // the padding, so '自由形        ' and '  50m' read as 自由形50m. The temporary byte array
        // behind constData() lives until the whole expression ends, long enough for the call.
        EXPECT_EQ(value(QStringLiteral("SELECT group_concat(trim(種目) || trim(距離)) FROM (SELECT * FROM エントリー"
                                       " WHERE 選手番号 = %1 ORDER BY rowid)")
                            .arg(c.number)
                            .toUtf8()
                            .constData()),
                  u(c.storedAfter))
            << c.how;
        EXPECT_EQ(0, swgene::gWs->transactionLevel()) << c.how;
        ui::forms::unloadAll();
    }
}

// The operator goes to another window of the program and comes back.
void returnToTheRegister(Form50& form)
{
    // A real second window is shown and activated, and events are run after each switch, so that
    // the register loses and regains activation as it would on a desktop. The two asserts make
    // sure that both switches happened; without them a test could pass with no return at all.
    QDialog other;
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &other);
    other.hide();
    form.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &form);
}

TEST_F(RegisterLeave, AReturnToTheWindowReadsTheSwimmerAfreshUnlessTypedDataWaits)
{
    struct Case { const char* typed; void (*type)(Form50&); const char* nameAfter; };
    const Case cases[] = {
        {"nothing", [](Form50&) {}, "他端末"},
        {"the name", [](Form50& f) { f.ImText1->setText(QString::fromUtf8("山田　次郎")); }, "山田　次郎"},
        {"an entry line not yet registered", [](Form50& f) {
             f.List1_Click(1);
             f.Combo6->setCurrentIndex(1);
         }, "山田　太郎"},
    };
    for (const Case& c : cases) {
        meet_.exec(QString::fromUtf8("UPDATE 選手マスター SET 氏名 = '山田　太郎' WHERE 選手番号 = 7"));
        Form50& form = openOn7();
        c.type(form);
        // This must follow the opening of the form: made earlier, the change would already be in
        // the first read and the cases could not be told apart.
        meet_.exec(QString::fromUtf8("UPDATE 選手マスター SET 氏名 = '他端末' WHERE 選手番号 = 7"));
        returnToTheRegister(form);
        EXPECT_EQ(form.ImText1->text(), u(c.nameAfter)) << c.typed;
        EXPECT_EQ(form.currentNumber(), 7) << c.typed;
        // Compared as std::string because == on two char pointers would compare addresses, not
        // text.
        if (std::string(c.typed) == "an entry line not yet registered") {
            EXPECT_EQ(form.Combo6->currentIndex(), 1) << "the edit row is kept";
        }
        ui::forms::unloadAll();
    }
}

// A switch away and back changes nothing the operator sees: a number half typed in the number
// box stays to be finished, and the focus and the caret stay where they were placed.
TEST_F(RegisterLeave, AReturnToTheWindowLeavesTheNumberBoxAndTheCaretAsTheOperatorLeftThem)
{
    // The two numbers are those the half-typed ones grow into: "12" and then "3" gives 123, "07"
    // with "1" put in front gives 107. Had the return set the box back to 7, the same keys could
    // not reach either swimmer.
    meet_.exec(QString::fromUtf8("INSERT INTO 選手マスター (選手番号, 性別, 氏名, 主所属) VALUES (123, 1, '百二十三　昇', 4),"
                                 " (107, 1, '百七　進', 4)"));
    struct Case {
        const char* what;
        void (*before)(Form50&);
        void (*after)(Form50&); // the operator's next keys
        const char* box;        // the box that then has the focus, with the caret at `caret` (none: as the number leads)
        int caret;
        int numberAfter;
        const char* nameAfter;
    };
    const Case cases[] = {
        {"\"12\" of 123 typed in the number box, then \"3\" and Enter", [](Form50& f) {
             f.Text3->setFocus();
             f.Text3->selectAll();
             QTest::keyClicks(f.Text3, QStringLiteral("12"));
         }, [](Form50&) {
             // Where the operator's keys go: the box with the focus.
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         }, nullptr, 0, 123, "百二十三　昇"},
        {"\"07\" typed where the box shows 7 (Home, then 0), then Home, \"1\" and Enter", [](Form50& f) {
             f.Text3->setFocus();
             QTest::keyClick(f.Text3, Qt::Key_Home);
             QTest::keyClicks(f.Text3, QStringLiteral("0"));
             // The caret is sent to the front before the switch as well as after it, so the case
             // also holds with the caret away from the end of the digits.
             QTest::keyClick(f.Text3, Qt::Key_Home);
         }, [](Form50&) {
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         }, nullptr, 0, 107, "百七　進"},
        {"the number of no swimmer typed", [](Form50& f) {
             // Enter is not pressed, so 99 is only text in the box: the swimmer shown is still 7,
             // and the caret stands at 2, behind the two digits.
             f.Text3->setFocus();
             f.Text3->selectAll();
             QTest::keyClicks(f.Text3, QStringLiteral("99"));
         }, [](Form50&) {}, "number", 2, 7, "山田　太郎"},
        {"the caret placed in the kana box", [](Form50& f) {
             QTest::mouseClick(f.Text5, Qt::LeftButton);
             // Set after the click, which has already placed the caret wherever the mouse hit the
             // text.
             f.Text5->setCursorPosition(2);
         }, [](Form50&) {}, "kana", 2, 7, "山田　太郎"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Form50& form = openOn7();
        c.before(form);
        returnToTheRegister(form);
        c.after(form);
        // Built inside the loop because each case opens its own form; the table can therefore only
        // name a box, and the name is resolved here.
        const std::map<std::string, QLineEdit*> boxes{{"name", form.ImText1}, {"number", form.Text3}, {"kana", form.Text5}};
        if (c.box != nullptr) {
            QLineEdit* box = boxes.at(c.box);
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(box->cursorPosition(), c.caret);
        }
        EXPECT_EQ(form.currentNumber(), c.numberAfter);
        EXPECT_EQ(form.ImText1->text(), u(c.nameAfter));
        // The boxes are not cleared in this test, so this covers opening the swimmer as well as
        // the switch.
        EXPECT_TRUE(boxes_.shown().empty());
        ui::forms::unloadAll();
    }
}

TEST_F(RegisterLeave, NoToAnotherTerminalsChangeMovesOn)
{
    struct Case { const char* how; void (*act)(Form50&); std::vector<ui::MsgAnswer> answers; int numberAfter; };
    // F5 is itself the order to save, so only the overwrite question comes. Next first asks
    // whether to store, and after Yes the save meets the other terminal's change and asks again.
    // No to that second question drops the typed name in both cases, but F5 goes back to 3 while
    // next carries on to 12.
    const Case cases[] = {
        {"F5: the save ends and the screen shows the previous swimmer", [](Form50& f) { press(f.ImText1, Qt::Key_F5); },
         {ui::MsgAnswer::No}, 3},
        {"leaving by next: the move goes on", [](Form50& f) { f.SSCommand[2]->click(); },
         {ui::MsgAnswer::Yes, ui::MsgAnswer::No}, 12},
    };
    for (const Case& c : cases) {
        meet_.exec(QString::fromUtf8("UPDATE 選手マスター SET 氏名 = '山田　太郎' WHERE 選手番号 = 7"));
        Form50& form = openOn7();
        form.ImText1->setText(u("山田　一郎"));
        meet_.exec(QString::fromUtf8("UPDATE 選手マスター SET 氏名 = '他端末' WHERE 選手番号 = 7"));
        boxes_.clear();
        for (const ui::MsgAnswer answer : c.answers)
            boxes_.push(answer);
        c.act(form);
        const QStringList shown = shownTexts(boxes_);
        // As many boxes as answers means that no question was skipped or repeated. The value()
        // call below yields an empty string for an empty list, so a missing box fails the
        // comparison instead of reading out of range.
        EXPECT_EQ(shown.size(), static_cast<qsizetype>(c.answers.size())) << c.how << ": " << shown.join(u("/")).toStdString();
        EXPECT_EQ(shown.value(shown.size() - 1), u("他の端末がデータを変更しました。\rこのデータを上書き保存しますか？")) << c.how;
        EXPECT_EQ(form.currentNumber(), c.numberAfter) << c.how;
        EXPECT_EQ(value("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = 7"), u("他端末")) << c.how;
        EXPECT_EQ(0, swgene::gWs->transactionLevel()) << c.how;
        ui::forms::unloadAll();
    }
}

} // namespace
