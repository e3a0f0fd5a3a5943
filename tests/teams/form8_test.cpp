/*
 * Tests of the organisation register screen, run against a 団体 table with rows 1, 2, 3, 5 and 6 and
 * a gap at 4. They cover opening, registering, leaving the number box with unsaved edits,
 * insertion, deletion and abandoning a placement. Unlike the affiliation screen, this one opens on
 * an existing row, so typing a new name counts as editing that row and can raise a question of its
 * own. Where a step raises several questions, the queued answers must be in the order in which the
 * questions appear.
 */
#include "teams/form8.h"

#include "common/swgene.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "screen_support.h"
#include "teams/register_store.h"

using teams::Form8;

namespace {

class Organisations : public ScreenTest {
protected:
    Organisations()
        : ScreenTest(QStringLiteral("INSERT INTO 団体 VALUES (1, '一', 'ｲﾁ'), (2, '二', 'ﾆ'), (3, '三', 'ｻﾝ'), "
                                    "(5, '五', 'ｺﾞ'), (6, '六', 'ﾛｸ');"))
    {
    }
    QString rows() const
    {
        // Names are stored padded with spaces, so rtrim is needed to get short texts such as
        // "1一,2二".
        return value(QStringLiteral("SELECT group_concat(団体番号 || rtrim(団体名)) FROM (SELECT * FROM 団体 ORDER BY 1)"));
    }
};

} // namespace

TEST_F(Organisations, OpensOnTheFirstRowOrOnOneWhenEmpty)
{
    {
        // The inner scope destroys this form before the table is emptied, so the second form
        // starts from the empty table.
        Form8 form;
        EXPECT_EQ(form.Text1->text(), QStringLiteral("  1"));
        EXPECT_EQ(form.ImText1->text(), u("一"));
    }
    meet_.exec(QStringLiteral("DELETE FROM 団体"));
    Form8 form;
    EXPECT_EQ(form.Text1->text(), QStringLiteral("  1"));
    EXPECT_TRUE(form.ImText1->text().isEmpty());
    EXPECT_EQ(form.List1->count(), 0);
}

TEST_F(Organisations, RegisterPadsAndOffersTheNextNumberWithItsLineSelected)
{
    ui::ScriptedMessageBoxes boxes;
    Form8 form;
    form.Text1->setText(QStringLiteral("4"));
    // Seven full-width characters take 14 columns. The name field holds 12, so the last character
    // is cut off and 東京水泳協会 is stored.
    form.ImText1->setText(u("東京水泳協会連"));
    form.Text3->setText(u("ﾄｳｷｮｳ"));
    press(form.ImText1, Qt::Key_F5);
    EXPECT_TRUE(boxes.shown().empty());
    // The closing bar makes the padding visible: five half-width characters plus 15 spaces fill a
    // reading field of 20 columns.
    EXPECT_EQ(value(QStringLiteral("SELECT 団体名 || '|' || カナ || '|' FROM 団体 WHERE 団体番号 = 4")),
              u("東京水泳協会|ﾄｳｷｮｳ") + QString(15, QLatin1Char(' ')) + u("|"));
    // 5 is registered: its values are offered and only its line is selected.
    EXPECT_EQ(form.Text1->text(), QStringLiteral("  5"));
    EXPECT_EQ(form.ImText1->text(), u("五"));
    ASSERT_EQ(form.List1->selectedItems().size(), 1);
    // With 4 added the list runs from 1 to 6, so index 4 is the line of 5.
    EXPECT_EQ(form.List1->currentRow(), 4);

    form.Text1->setText(QStringLiteral("7"));
    form.ImText1->setText(u("大阪市"));
    press(form.ImText1, Qt::Key_F5);
    // Three full-width characters take six columns, and six spaces fill the field up to 12.
    EXPECT_EQ(value(QStringLiteral("SELECT 団体名 FROM 団体 WHERE 団体番号 = 7")), u("大阪市      "));
    EXPECT_EQ(form.Text1->text(), QStringLiteral("  8"));
    EXPECT_TRUE(form.ImText1->text().isEmpty());
    // 8 has no row, so the former selection has to go. Otherwise a line would stay marked that
    // does not belong to the number in the box.
    EXPECT_TRUE(form.List1->selectedItems().isEmpty());
}

TEST_F(Organisations, LeavingTheNumberWithEditsAnsweredYesRegistersAnUnregisteredNumber)
{
    ui::ScriptedMessageBoxes boxes;
    Form8 form;
    form.Text1->setText(QStringLiteral("4"));
    // 4 is not registered, so leaving the box empties the name and makes 4 the number that the
    // following edits belong to.
    leave(form.Text1);
    EXPECT_TRUE(form.ImText1->text().isEmpty());
    form.ImText1->setText(u("四"));
    form.Text1->setText(QStringLiteral("9"));
    boxes.push(ui::MsgAnswer::Yes);
    leave(form.Text1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u("データが変更されています｡登録しますか？"));
    // The name is stored under 4, where it was typed, not under 9, which was in the box when the
    // question came.
    EXPECT_EQ(rows(), u("1一,2二,3三,4四,5五,6六"));

    // A number that is no whole number above 0 is refused.
    boxes.clear();
    form.Text1->setText(QStringLiteral("1.5"));
    leave(form.Text1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u("有効な団体番号を入力してください"));
}

TEST_F(Organisations, InsertionMovesTheRunAfterTheQuestionAndTheEmptyLineAppends)
{
    // This reference to 3 makes the move of that row raise the second question.
    meet_.exec(QStringLiteral("INSERT INTO 選手マスター (選手番号, 団体番号) VALUES (1, 3)"));
    ui::ScriptedMessageBoxes boxes;
    Form8 form;
    // The form stands on row 1, so this text is an unsaved edit of 一 as well as the name to
    // insert.
    form.ImText1->setText(u("新"));
    press(form.ImText1, Qt::Key_F6);
    ASSERT_TRUE(form.placementPending());
    boxes.push(ui::MsgAnswer::No); // the edited name: not registered over row 1
    boxes.push(ui::MsgAnswer::Yes); // references move: go ahead
    clickLine(form, 2);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].text, teams::movedReferencesQuestion());
    // 3 moves to the free 4, so 5 and 6 keep their numbers. Row 1 is still 一 because the first
    // answer was No.
    EXPECT_EQ(rows(), u("1一,2二,3新,4三,5五,6六"));
    EXPECT_FALSE(form.placementPending());
    EXPECT_EQ(form.Text1->text(), QStringLiteral("  3"));
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);

    boxes.clear();
    press(form.ImText1, Qt::Key_F6);
    // The name in the box now equals the stored name of row 3, so there is no edit to ask about.
    // Placing after 6 moves nothing either.
    clickLine(form, form.List1->count() - 1);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(rows().endsWith(u("6六,7新")));
}

TEST_F(Organisations, FullRegisterRefusesEveryInsertion)
{
    // OR IGNORE keeps the five seeded rows and fills in the other numbers up to 999.
    meet_.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 999) "
                              "INSERT OR IGNORE INTO 団体 SELECT i, 'x', '' FROM n"));
    ui::ScriptedMessageBoxes boxes;
    Form8 form;
    press(form.ImText1, Qt::Key_F6);
    clickLine(form, 500);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u("団体の最大数は 999 です"));
    // Count and highest number are joined as text: 999 followed by 999.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) || max(団体番号) FROM 団体")), QStringLiteral("999999"));
    EXPECT_FALSE(form.placementPending());
    // The placement line is gone again, which would have made it 1000 lines.
    EXPECT_EQ(form.List1->count(), 999);
}

TEST_F(Organisations, DeleteTakesTheSelectedLineAfterTheQuestion)
{
    ui::ScriptedMessageBoxes boxes;
    Form8 form;
    clickLine(form, 2);
    boxes.push(ui::MsgAnswer::Cancel);
    press(form.List1, Qt::Key_F8);
    ASSERT_EQ(boxes.shown().size(), 1u);
    // The number is padded to three characters in the question, hence two spaces before the 3.
    EXPECT_EQ(boxes.shown()[0].text, u("No.  3 を削除してよろしいですか？"));
    boxes.push(ui::MsgAnswer::Ok);
    press(form.List1, Qt::Key_F8);
    EXPECT_EQ(rows(), u("1一,2二,5五,6六"));
    EXPECT_TRUE(form.ImText1->text().isEmpty());
    // No neighbouring line is selected after the deletion, so another F8 has no selected line to
    // take.
    EXPECT_TRUE(form.List1->selectedItems().isEmpty());
}

TEST_F(Organisations, CancelAndPrintAbandonAPendingPlacement)
{
    ui::ScriptedMessageBoxes boxes;
    Form8 form;
    for (int key : {Qt::Key_F9, Qt::Key_F4}) {
        press(form.ImText1, Qt::Key_F6);
        ASSERT_TRUE(form.placementPending());
        // Five rows plus the placement line. Abandoning the placement has to take that line out
        // again.
        EXPECT_EQ(form.List1->count(), 6);
        press(form.ImText1, key);
        EXPECT_FALSE(form.placementPending());
        EXPECT_EQ(form.List1->count(), 5);
    }
    // F4 with an edited box asks to register first and opens nothing.
    form.ImText1->setText(u("一改"));
    boxes.push(ui::MsgAnswer::Yes);
    press(form.ImText1, Qt::Key_F4);
    // The list of boxes has not been cleared since the start, so a count of one also proves that
    // the key presses in the loop raised no question.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u("データが変更されています｡登録しますか？"));
    EXPECT_EQ(rows(), u("1一改,2二,3三,5五,6六"));
    EXPECT_TRUE(boxes.shown().size() == 1u);
}
