/*
 * Tests of the affiliation register screen, run against a small 所属 table. The fixture stores rows
 * 1, 2, 3, 4 and 6, so 5 is the one gap that loading, registering and insertion have to deal with.
 * A test adds the rows it needs, builds the form, types into its boxes, then presses function keys
 * or clicks list lines. Answers for message boxes are queued before the step that raises the
 * question. Results are read back from the database through numbers() as well as from the boxes
 * and the list, so a screen that merely looks right does not pass.
 */
#include "teams/form7.h"

#include "common/swgene.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "screen_support.h"
#include "teams/register_store.h"

#include <QLabel>

using teams::Form7;

namespace {

class Affiliations : public ScreenTest {
protected:
    Affiliations()
        : ScreenTest(QStringLiteral("INSERT INTO 所属 VALUES (1, '一', 'ｲﾁ'), (2, '二', 'ﾆ'), (3, '三', 'ｻﾝ'), "
                                    "(4, '四', 'ﾖﾝ'), (6, '六', 'ﾛｸ');"))
    {
    }
    QString numbers() const
    {
        // The subquery sorts by the first column before the rows are joined, which gives texts
        // such as "1一,2二". Names are joined without trimming, so a stored name with trailing
        // spaces would fail the comparison.
        return value(QStringLiteral("SELECT group_concat(所属番号 || 所属名) FROM (SELECT * FROM 所属 ORDER BY 1)"));
    }
};

} // namespace

TEST_F(Affiliations, LoadsOnTheFirstGapAndRegistersMovingOnToTheNextNumber)
{
    ui::ScriptedMessageBoxes boxes;
    Form7 form;
    // Rows 1 to 4 are taken, so 5 is offered, right-aligned to four characters.
    EXPECT_EQ(form.Text3->text(), u("   5"));
    EXPECT_EQ(form.List1->item(0)->text(), u("   1  一") + QString(16, QLatin1Char(' ')) + u("ｲﾁ"));
    form.ImText1->setText(u("五"));
    form.Text6->setText(u("ｺﾞ"));
    press(form.ImText1, Qt::Key_F5);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(numbers(), u("1一,2二,3三,4四,5五,6六"));
    // The next number is registered: its row is shown.
    EXPECT_EQ(form.Text3->text(), u("   6"));
    EXPECT_EQ(form.ImText1->text(), u("六"));
    // Level 0 shows that registering left no transaction open for the next action to run inside.
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);

    // An existing number is overwritten without a question; a kana box with a double-byte
    // character is refused.
    form.ImText1->setText(u("六改"));
    form.Text6->setText(u("ろく"));
    // ろく is full-width, so this press is refused. The half-width ﾛｸ below then goes through with
    // the same edited name, which proves the refusal kept the typed text.
    press(form.ImText1, Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u("半角文字以外の入力があります。"));
    form.Text6->setText(u("ﾛｸ"));
    press(form.ImText1, Qt::Key_F5);
    EXPECT_EQ(numbers(), u("1一,2二,3三,4四,5五,6六改"));
    EXPECT_EQ(form.Text3->text(), u("   7"));
    // 7 is not registered, so the name box is cleared instead of keeping the name of 6.
    EXPECT_TRUE(form.ImText1->text().isEmpty());
}

TEST_F(Affiliations, InsertionAsksWhenReferencedNumbersMove)
{
    // Swimmer 1 refers to number 4, which lies in the run that has to move. Without this reference
    // the question would not be provoked.
    meet_.exec(QStringLiteral("INSERT INTO 選手マスター (選手番号, 所属1) VALUES (1, 4)"));
    ui::ScriptedMessageBoxes boxes;
    Form7 form;
    form.ImText1->setText(u("新"));
    press(form.ImText1, Qt::Key_F6);
    ASSERT_EQ(form.insMode(), 1);
    // Five rows plus the placement line, which stands for the place after the last row.
    EXPECT_EQ(form.List1->count(), 6); // with the empty placement line

    boxes.push(ui::MsgAnswer::No);
    clickLine(form, 2); // before 3: moves 3 and 4, and swimmer 1 refers to 4
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, teams::movedReferencesQuestion());
    EXPECT_EQ(numbers(), u("1一,2二,3三,4四,6六"));
    // Answering No also ends insertion mode, so F6 has to be pressed again below. The typed name 新
    // survives and is used by the second attempt.
    EXPECT_EQ(form.insMode(), 0);

    press(form.ImText1, Qt::Key_F6);
    boxes.push(ui::MsgAnswer::Yes);
    clickLine(form, 2);
    // 3 becomes 4 and 4 becomes 5. The gap at 5 absorbs the move, so 6 keeps its number.
    EXPECT_EQ(numbers(), u("1一,2二,3新,4三,5四,6六"));
    // The swimmer still holds 4, which now names 三 where it named 四 before.
    EXPECT_EQ(value(QStringLiteral("SELECT 所属1 FROM 選手マスター")), QStringLiteral("4")); // kept, as the question said
    EXPECT_EQ(form.currentNumber(), 3);
    EXPECT_EQ(form.List1->currentRow(), 2);

    // A free number moves nothing and asks nothing.
    boxes.clear();
    press(form.ImText1, Qt::Key_F6);
    // The last line is the empty one. The highest number is 6, so the row is added as 7 and the
    // swimmer's reference to 4 plays no part.
    clickLine(form, form.List1->count() - 1);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(numbers().endsWith(u("6六,7新")));
}

TEST_F(Affiliations, CopyNeedsASelectedLineAndDeleteAsksFirst)
{
    ui::ScriptedMessageBoxes boxes;
    Form7 form;
    // No line has been clicked yet, so there is nothing to copy and the mode stays 0.
    press(form.ImText1, Qt::Key_F7);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u("複写元を選択してください"));
    EXPECT_EQ(form.insMode(), 0);

    // Outside insertion and copy mode a click loads the row. The same click during a placement
    // chooses where the new row goes.
    clickLine(form, 2); // row 3 into the input line
    EXPECT_EQ(form.ImText1->text(), u("三"));
    press(form.ImText1, Qt::Key_F7);
    // Mode 2 is a pending copy, mode 1 a pending insertion.
    ASSERT_EQ(form.insMode(), 2);
    clickLine(form, form.List1->count() - 1);
    EXPECT_EQ(numbers(), u("1一,2二,3三,4四,6六,7三"));

    // The rows are now 1, 2, 3, 4, 6 and 7, so index 4 is the row numbered 6.
    clickLine(form, 4); // row 6
    boxes.clear();
    boxes.push(ui::MsgAnswer::Cancel);
    press(form.List1, Qt::Key_F8);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u("No. 6 を削除してよろしいですか？"));
    boxes.push(ui::MsgAnswer::Ok);
    press(form.List1, Qt::Key_F8);
    EXPECT_EQ(numbers(), u("1一,2二,3三,4四,7三"));
    // The box stays on the deleted number 6 and does not go back to the first gap, 5.
    EXPECT_EQ(form.Text3->text(), u("   6"));
}

TEST_F(Affiliations, DeleteTakesTheHighlightedLineAfterRegisteringAtTheEndOfTheList)
{
    // With 6 gone, the new row 5 becomes the last line. The number box then moves on to 6, which
    // has no line to highlight, so box and highlight disagree.
    meet_.exec(QStringLiteral("DELETE FROM 所属 WHERE 所属番号 = 6"));
    ui::ScriptedMessageBoxes boxes;
    Form7 form;
    form.ImText1->setText(u("五"));
    press(form.ImText1, Qt::Key_F5);
    ASSERT_EQ(form.currentNumber(), 6);
    ASSERT_EQ(form.List1->currentRow(), 4); // the line of 5 stays highlighted
    boxes.push(ui::MsgAnswer::Ok);
    press(form.List1, Qt::Key_F8);
    ASSERT_EQ(boxes.shown().size(), 1u);
    // The question names 5, the highlighted line, although the number box shows 6. Deleting by the
    // number box would miss the row just registered.
    EXPECT_EQ(boxes.shown()[0].text, u("No. 5 を削除してよろしいですか？"));
    EXPECT_EQ(numbers(), u("1一,2二,3三,4四"));
    EXPECT_EQ(form.Text3->text(), u("   6"));
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
}

TEST_F(Affiliations, PlacementBeyond9999IsRefused)
{
    meet_.exec(QStringLiteral("DELETE FROM 所属; INSERT INTO 所属 VALUES (9998, 'a', ''), (9999, 'b', '')"));
    ui::ScriptedMessageBoxes boxes;
    Form7 form;
    form.ImText1->setText(u("新"));
    press(form.ImText1, Qt::Key_F6);
    // Index 2 is the empty line after 9999, where the new row would need number 10000.
    clickLine(form, 2);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u("所属No.は最大 9999 までです。\r\nこの場所には挿入できません"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM 所属")), QStringLiteral("2"));
    // The typed name survives the refusal, so it can be placed elsewhere without typing it again.
    EXPECT_EQ(form.ImText1->text(), u("新"));
}

TEST_F(Affiliations, RebuildFromTheSwimmers)
{
    // Swimmers 1 and 3 share the name A, so three swimmers must yield two affiliations.
    meet_.exec(QStringLiteral("INSERT INTO 選手マスター (選手番号, 主所属, 所属名称1) VALUES (1, 1, 'A'), (2, 1, 'B'), (3, 1, 'A')"));
    ui::ScriptedMessageBoxes boxes;
    Form7 form;
    boxes.push(ui::MsgAnswer::No);
    form.Command1_Click();
    EXPECT_EQ(numbers(), u("1一,2二,3三,4四,6六"));
    boxes.push(ui::MsgAnswer::Yes);
    form.Command1_Click();
    // The five seeded rows are replaced, not added to. rtrim keeps trailing spaces in the stored
    // names out of the comparison.
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(rtrim(所属名)) FROM (SELECT * FROM 所属 ORDER BY 1)")), u("A,B"));
    EXPECT_EQ(form.List1->count(), 2);
    EXPECT_EQ(form.Text3->text(), u("   3"));
    EXPECT_TRUE(form.Command1->isEnabled());
}

TEST_F(Affiliations, AFailedRebuildIsReportedAndChangesNothing)
{
    // The trigger lets swimmer 1 be updated and fails on swimmer 2. RAISE(ABORT) undoes just the
    // failing statement, so earlier changes disappear only if the surrounding transaction is
    // rolled back.
    meet_.exec(QStringLiteral("INSERT INTO 選手マスター (選手番号, 主所属, 所属名称1) VALUES (1, 1, 'A'), (2, 1, 'B');"
                              "CREATE TRIGGER fail BEFORE UPDATE ON 選手マスター WHEN NEW.選手番号 = 2 "
                              "BEGIN SELECT RAISE(ABORT, 'held'); END"));
    ui::ScriptedMessageBoxes boxes;
    Form7 form;
    boxes.push(ui::MsgAnswer::Yes);
    form.Command1_Click();
    ASSERT_EQ(boxes.shown().size(), 2u); // the question, then the error
    EXPECT_EQ(boxes.shown()[1].title, form.windowTitle());
    EXPECT_EQ(numbers(), u("1一,2二,3三,4四,6六"));
    // 'n' stands for NULL: neither swimmer has been given a number, not even the one whose update
    // the trigger permits.
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(ifnull(所属1, 'n')) FROM 選手マスター")), QStringLiteral("n,n"));
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    EXPECT_TRUE(form.Command1->isEnabled());
}

TEST_F(Affiliations, EnterInTheReadingRegistersAndEnterInTheNumberOnlyMovesOn)
{
    ui::ScriptedMessageBoxes boxes;
    Form7 form;
    form.ImText1->setText(u("五"));
    // Enter in the number box must not write, even though a name is already typed.
    press(form.Text3, Qt::Key_Return);
    EXPECT_EQ(numbers(), u("1一,2二,3三,4四,6六"));
    // Enter in the reading box registers 5 with the reading left empty, so a reading is not
    // required.
    press(form.Text6, Qt::Key_Return);
    EXPECT_EQ(numbers(), u("1一,2二,3三,4四,5五,6六"));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Affiliations, MoreThan9999NamesAreRefusedWithAMessage)
{
    // The recursive query creates 10000 swimmers with distinct names N1 to N10000, one more than
    // four-digit numbers can hold. Their 所属1 is preset to 90 so that a partly done renumbering
    // would show up in the last check.
    meet_.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
                              "INSERT INTO 選手マスター (選手番号, 主所属, 所属1, 所属名称1) SELECT i, 1, 90, 'N' || i FROM n"));
    ui::ScriptedMessageBoxes boxes;
    Form7 form;
    boxes.push(ui::MsgAnswer::Yes);
    form.Command1_Click();
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].text, u("所属名が 9999 を超えるため再割当できません。"));
    EXPECT_EQ(numbers(), u("1一,2二,3三,4四,6六"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM 選手マスター WHERE 所属1 <> 90")), QStringLiteral("0"));
}

TEST_F(Affiliations, OpensWithTheFocusInTheNumberBoxSoTypingAndEnterReachIt)
{
    ui::ScriptedMessageBoxes boxes;
    Form7 form;
    form.showModeless();
    // Focus changes arrive through the event loop, so pending events are processed before the
    // focus is checked.
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), form.Text3);
    EXPECT_EQ(form.Label2->text(), u("No.を入力してください"));
    // The box already holds "   5". Selecting it lets the typed 6 replace the text instead of
    // being added to it.
    form.Text3->selectAll();
    for (const QChar c : u("6")) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        // Keys go to whichever widget has the focus, not to Text3 by name, so a wrong starting
        // focus makes the test fail.
        QApplication::sendEvent(QApplication::focusWidget(), &key);
    }
    press(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form.ImText1);
    EXPECT_EQ(form.ImText1->text(), u("六")) << "the typed number's row is shown";
    EXPECT_TRUE(boxes.shown().empty());
}
