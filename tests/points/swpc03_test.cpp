/*
 * Tests manual entry of points, a screen with two states: choosing an event, and editing the
 * subtotals and totals of that event's targets. F6 enters editing, F5 registers and returns to
 * choosing, F9 returns after a question, and F10 is blocked while editing. Registering a subtotal
 * changed by hand takes the event out of the calculation, whereas adding a target recalculates and
 * leaves it in. The tests follow both paths down to the subtotals in SWRSTN, the totals in SWPTOT
 * and the marks of the event.
 */
#include "points/swpc03.h"

#include "common/swgene.h"
#include "gui_app.h"
#include "platform/dao/database.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/spread_grid.h"
#include "points_meet.h"
#include "screen_keys.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

using pointstest::Options;
using pointstest::PointsMeet;

// The tables hold codes padded to 20 characters, and a query with the bare code would not match
// them.
QString code20(const char* code) { return QString::fromUtf8(code).leftJustified(20, QLatin1Char(' ')); }

// Men's event 1 with organisations 10 (12.0) and 30 (30.5); event 2 a swim-off.
const QString kMeet = QStringLiteral(
    "INSERT INTO 団体 (団体番号, 団体名) VALUES (10, '東'), (30, '西'), (40, '南');"
    "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, クラス番号) VALUES"
    " (1, 1, '自由形', ' 100m', '決勝', 0), (2, 1, '自由形', '  50m', 'スイムオフ', 0);"
    "INSERT INTO SWPSET (FLDA, FLDB, FLDI) VALUES (1, 1, -1);"
    "INSERT INTO SWRSTN (FLDA, FLDB, FLDC, FLDD, FLDE) VALUES (1, '31', '%1', 0, '  12.0'), (1, '31', '%2', 0, '  30.5');"
    "INSERT INTO SWPTOT (FLDA, FLDB, FLDC, FLDD, FLDE, FLDF) VALUES ('31', '%1', '3', 0, '  20.0', 0),"
    " ('31', '%2', '3', 0, '  30.5', 0);")
    .arg(code20(" 10"), code20(" 30"));

class ManualEntryScreen : public ::testing::Test {
protected:
    void SetUp() override { guiApp(); }

    // Enters a value as an operator would: the old text is cleared so that the keys replace it,
    // and Return leaves the box, which makes the screen take the value. Tests that need a value
    // typed but not yet taken send the keys themselves.
    static void type(QWidget* box, const char* text)
    {
        box->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->clear();
        QTest::keyClicks(box, QString::fromUtf8(text));
        press(box, Qt::Key_Return);
    }

    // setText moves no focus, so the lost-focus handler is called by hand before F6 confirms event
    // 1.
    static void choose(points::SWPC03& screen)
    {
        screen.Text1->setText(QStringLiteral("1"));
        screen.Text1_LostFocus();
        press(screen.Text1, Qt::Key_F6);
    }

    // Gives one string per data row, without heading row 0: code, name and subtotal come first,
    // and the overall total is in column 6. Cells are trimmed, so the padding of stored texts has
    // to be checked by query instead.
    static QStringList grid(const points::SWPC03& screen)
    {
        QStringList rows;
        for (int row = 1; row <= screen.VSS->maxRows(); ++row) {
            QStringList cells;
            for (int c = 1; c <= 6; ++c)
                cells << screen.VSS->text(row, c).trimmed();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    // shown() keeps adding up until clear() is called, and the checks on its size depend on that.
    ui::ScriptedMessageBoxes boxes;
};

TEST_F(ManualEntryScreen, ChoosingAnEventListsItsTargetsAndLocksTheWayOut)
{
    PointsMeet meet(kMeet, Options{3, 1});
    points::SWPC03 screen;
    screen.show();
    EXPECT_EQ(screen.Combo1->count(), 2);
    EXPECT_FALSE(screen.Command3->isEnabled());
    press(screen.Text1, Qt::Key_F3);
    // A mark string gives the event, its point system and twelve flags beginning with FLDC. FLDI
    // is the seventh flag, which makes 1|1|000000100000 here.
    EXPECT_EQ(meet.marks(), QStringList{QStringLiteral("1|1|000000100000")}) << "F3 does nothing while choosing";

    choose(screen);
    // Rows are ordered by points, highest first, so organisation 30 is in row 1 and 10 in row 2.
    // The row numbers clicked in the other tests rely on this order.
    EXPECT_EQ(grid(screen), (QStringList{QStringLiteral("30|西|30.5|||30.5"), QStringLiteral("10|東|12.0|||20.0")}));
    EXPECT_EQ(screen.LBL_IRMAX->text(), QStringLiteral("2"));
    EXPECT_FALSE(screen.Option1[0]->isVisible()) << "overall totals only: subtotals alone change";
    press(screen.VSS, Qt::Key_F10);
    press(screen.VSS, Qt::Key_F6);
    EXPECT_TRUE(screen.isVisible()) << "F10 cannot drop the edits";
    EXPECT_TRUE(screen.Command3->isEnabled());
}

TEST_F(ManualEntryScreen, EventsThatCannotBeChosen)
{
    PointsMeet meet(kMeet, Options{3, 1});
    points::SWPC03 screen;
    screen.show();
    // A swim-off is refused with a message of its own, while a number missing from the programme
    // and an empty box share the other one.
    const struct {
        const char* number;
        const char* message;
    } cases[] = {{"2", "スイムオフ競技は計算対象外です。"}, {"9", "競技Ｎｏ．を入力してください。"}, {"", "競技Ｎｏ．を入力してください。"}};
    for (const auto& c : cases) {
        boxes.clear();
        screen.Text1->setText(QString::fromUtf8(c.number));
        screen.Text1_LostFocus();
        press(screen.Text1, Qt::Key_F6);
        ASSERT_EQ(boxes.shown().size(), 1u) << c.number;
        EXPECT_EQ(boxes.shown()[0].text, QString::fromUtf8(c.message));
        EXPECT_TRUE(screen.Command5->isEnabled()) << "still choosing an event";
    }
}

TEST_F(ManualEntryScreen, ASubtotalEditIsRegisteredAndTakesTheEventOutOfTheCalculation)
{
    PointsMeet meet(kMeet, Options{3, 1});
    points::SWPC03 screen;
    screen.show();
    choose(screen);
    screen.VSS_Click(2);
    EXPECT_EQ(screen.IMsub->valueText(), QStringLiteral("12.0"));
    type(screen.IMsub, "15.5");
    // The total moves by the difference and is not summed anew: 15.5 - 12.0 = 3.5, and 20.0 + 3.5
    // = 23.5. This meet has no subtotal row for the remaining 8.0, so a sum would have given 15.5.
    EXPECT_EQ(grid(screen)[1], QStringLiteral("10|東|15.5|||23.5"));
    press(screen.VSS, Qt::Key_F5);
    EXPECT_TRUE(screen.Command5->isEnabled()) << "back to choosing an event";
    EXPECT_EQ(meet.dump(QStringLiteral("SELECT FLDC, FLDE FROM SWRSTN ORDER BY FLDC")),
              (QStringList{code20(" 10") + QStringLiteral("|  15.5"), code20(" 30") + QStringLiteral("|  30.5")}));
    EXPECT_EQ(meet.db().value(QStringLiteral("SELECT FLDE FROM SWPTOT WHERE FLDB = '%1'").arg(code20(" 10"))).toString(),
              QStringLiteral("  23.5"));
    // Point system 0 and twelve cleared flags mean that event 1 no longer takes part in the
    // calculation.
    EXPECT_EQ(meet.marks(), QStringList{QStringLiteral("1|0|000000000000")});
    EXPECT_FALSE(screen.changed());
}

TEST_F(ManualEntryScreen, AnAddedTargetIsRecalculatedWhenItsSubtotalIsLeft)
{
    PointsMeet meet(kMeet, Options{3, 1});
    points::SWPC03 screen;
    screen.show();
    choose(screen);
    // There is no organisation 11 in the meet, so the code is refused and the grid keeps its two
    // rows.
    type(screen.IMcode, "11");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("入力コードが不正です。"));
    EXPECT_EQ(screen.VSS->maxRows(), 2);

    type(screen.IMcode, "40");
    EXPECT_TRUE(screen.newRowPending());
    // A full-width character takes two columns, so one of them and 18 blanks fill a width of 20.
    EXPECT_EQ(screen.LBL_TAISYO->text(), QStringLiteral("南") + QString(18, QLatin1Char(' ')));
    type(screen.IMsub, "5.0");
    EXPECT_EQ(grid(screen).last(), QStringLiteral("40|南|5.0|||5.0"));
    // The total is in the table although F5 was not pressed: leaving the subtotal box of a new row
    // recalculates at once. The event keeps its point system and flag, because no listed value was
    // changed by hand.
    EXPECT_EQ(meet.db().value(QStringLiteral("SELECT FLDE FROM SWPTOT WHERE FLDB = '%1'").arg(code20(" 40"))).toString(),
              QStringLiteral("   5.0"));
    EXPECT_EQ(meet.marks(), QStringList{QStringLiteral("1|1|000000100000")});

    // Typing the code of a listed target selects its row and adds nothing.
    type(screen.IMcode, "010");
    // The leading zero is ignored, so 010 is found as the listed code 10.
    EXPECT_EQ(screen.VSS->maxRows(), 3);
    EXPECT_EQ(screen.VSS->activeRow(), 2) << "the list was drawn again by points: 30, 10, 40";
    EXPECT_EQ(screen.IMsub->valueText(), QStringLiteral("12.0"));
}

TEST_F(ManualEntryScreen, AnAddedTargetRegisteredBeforeItsSubtotalIsLeftTakesTheSubtotalBox)
{
    PointsMeet meet(kMeet, Options{3, 1});
    points::SWPC03 screen;
    screen.show();
    choose(screen);
    type(screen.IMcode, "40");
    // The keys are sent without Return, so the row is still pending when F5 arrives and its
    // subtotal has to be read from the box.
    screen.IMsub->clear();
    QTest::keyClicks(screen.IMsub, QStringLiteral("6.0"));
    press(screen.IMsub, Qt::Key_F5);
    EXPECT_EQ(meet.db().value(QStringLiteral("SELECT FLDE FROM SWRSTN WHERE FLDC = '%1'").arg(code20(" 40"))).toString(),
              QStringLiteral("   6.0"));
    EXPECT_EQ(meet.marks(), QStringList{QStringLiteral("1|1|000000100000")}) << "no value was edited by hand";
    EXPECT_FALSE(screen.newRowPending());
}

TEST_F(ManualEntryScreen, CancelPutsTheChosenSubtotalsBackOnlyAfterYes)
{
    PointsMeet meet(kMeet, Options{3, 1});
    // Taken before the screen exists, as the state a cancel has to bring back.
    const QStringList before = meet.subtotals();
    points::SWPC03 screen;
    screen.show();
    choose(screen);
    type(screen.IMcode, "40");
    type(screen.IMsub, "5.0");
    screen.VSS_Click(1);
    type(screen.IMsub, "1.0");
    // Gives the last comparison its meaning: the recalculation for organisation 40 has already
    // changed the stored subtotals, so finding them equal after the cancel proves that they were
    // put back.
    EXPECT_NE(meet.subtotals(), before);

    boxes.push(ui::MsgAnswer::No);
    press(screen.VSS, Qt::Key_F9);
    // After No the screen is still editing; Command3 is disabled while an event is being chosen.
    EXPECT_TRUE(screen.Command3->isEnabled());
    boxes.push(ui::MsgAnswer::Yes);
    press(screen.VSS, Qt::Key_F9);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("編集内容を保存せず競技Ｎｏ．入力へ戻りますか？"));
    EXPECT_EQ(meet.subtotals(), before);
    EXPECT_TRUE(screen.Command10->isEnabled());
    // Organisation 40 has left the list again, leaving the two targets of the meet.
    EXPECT_EQ(grid(screen).size(), 2);
}

TEST_F(ManualEntryScreen, CancelRebuildsTheTotalsOfTheTargetsWhoseSubtotalsItPutsBack)
{
    // Organisation 10 also has 8.0 from event 3, so its total is the sum of its subtotals;
    // organisation 30 has a total registered by hand: a recalculation rebuilds it, a cancel
    // that puts back none of its subtotals leaves it as it stands.
    const QString meetSql = kMeet + QStringLiteral("INSERT INTO SWRSTN (FLDA, FLDB, FLDC, FLDD, FLDE) VALUES (3, '31', '%1', 0, '   8.0');"
                                                   "UPDATE SWPTOT SET FLDE = '  40.0' WHERE FLDB = '%2';")
                                        .arg(code20(" 10"), code20(" 30"));
    // Organisation 10 has 12.0 from event 1 and 8.0 from event 3, together 20.0. The brackets show
    // where the padded texts begin and end.
    const QString total10 = QStringLiteral("31|[%1]|3|0|[  20.0]|0").arg(code20(" 10"));
    const QString total30 = QStringLiteral("31|[%1]|3|0|[  30.5]|0").arg(code20(" 30"));
    const QString handTotal30 = QStringLiteral("31|[%1]|3|0|[  40.0]|0").arg(code20(" 30"));
    const struct {
        const char* name;
        std::function<void(points::SWPC03&)> edit;
        QStringList totals;
    } cases[] = {
        {"a subtotal recalculated, then edited again",
         [](points::SWPC03& screen) {
             // The cancel must go back to the 12.0 present when the event was chosen, not to the
             // 15.0 that F3 worked with. F3 also rebuilds organisation 30 from its only subtotal,
             // so 30.5 is expected and not 40.0.
             screen.VSS_Click(2);
             type(screen.IMsub, "15.0");
             press(screen.VSS, Qt::Key_F3);
             screen.VSS_Click(2);
             type(screen.IMsub, "16.0");
         },
         {total10, total30}},
        {"an added target recalculated, then another edited",
         [](points::SWPC03& screen) {
             // Once the subtotal of the added organisation 40 is removed, its total row remains,
             // with 0.0 and a null last column.
             type(screen.IMcode, "40");
             type(screen.IMsub, "5.0");
             screen.VSS_Click(1);
             type(screen.IMsub, "1.0");
         },
         {total10, total30, QStringLiteral("31|[%1]|3|0|[   0.0]|null").arg(code20(" 40"))}},
        {"a total edited by hand only",
         [](points::SWPC03& screen) {
             // Option1[1] switches editing from subtotals to totals. No subtotal changes and
             // nothing is recalculated, so organisation 30 keeps its 40.0.
             screen.Option1[1]->click();
             screen.VSS_Click(2);
             type(screen.IMtotal, "25.0");
         },
         {total10, handTotal30}},
    };
    for (const auto& c : cases) {
        // Each case gets its own meet, declared before the screen so that the database outlives
        // it.
        PointsMeet meet(meetSql, Options{3, 1});
        const QStringList subtotals = meet.subtotals();
        points::SWPC03 screen;
        screen.show();
        choose(screen);
        c.edit(screen);
        // Drops whatever the edits recorded, so that the expected count of one covers only the
        // question of the cancel.
        boxes.clear();
        boxes.push(ui::MsgAnswer::Yes);
        press(screen.VSS, Qt::Key_F9);
        ASSERT_EQ(boxes.shown().size(), 1u) << c.name;
        EXPECT_EQ(meet.subtotals(), subtotals) << c.name;
        EXPECT_EQ(meet.totals(), c.totals) << c.name;
        // The connection is shared, so no transaction may stay open on it after the cancel.
        EXPECT_EQ(swgene::gDB->transactionLevel(), 0) << c.name;
    }
}

// Point texts are six characters wide, right-aligned, with one decimal: 8 is stored as three
// blanks and 8.0, 25 as two blanks and 25.0. The cases cover values taken by Return as well as one
// still in its box when F5 registers it.
TEST_F(ManualEntryScreen, AWholeNumberTypedIsStoredInThePointTextsForm)
{
    const struct {
        const char* name;
        std::function<void(points::SWPC03&)> edit;
        const char* table;
        const char* code;
        const char* stored;
    } cases[] = {
        {"a listed subtotal", [](points::SWPC03& screen) { screen.VSS_Click(2); type(screen.IMsub, "8"); }, "SWRSTN", " 10", "   8.0"},
        {"an added target's subtotal left",
         [](points::SWPC03& screen) {
             type(screen.IMcode, "40");
             type(screen.IMsub, "5");
         },
         "SWRSTN", " 40", "   5.0"},
        {"an added target's subtotal registered before it is left",
         [](points::SWPC03& screen) {
             type(screen.IMcode, "40");
             screen.IMsub->clear();
             QTest::keyClicks(screen.IMsub, QStringLiteral("6"));
         },
         "SWRSTN", " 40", "   6.0"},
        {"a total",
         [](points::SWPC03& screen) {
             screen.Option1[1]->click();
             screen.VSS_Click(2);
             type(screen.IMtotal, "25");
         },
         "SWPTOT", " 10", "  25.0"},
    };
    for (const auto& c : cases) {
        PointsMeet meet(kMeet, Options{3, 3}); // both totals shown for editing
        points::SWPC03 screen;
        screen.show();
        choose(screen);
        c.edit(screen);
        // F5 goes to the subtotal box even where a total was typed; the Return sent by type() has
        // already handed that total over.
        press(screen.IMsub, Qt::Key_F5);
        // The organisation's code is in FLDC of SWRSTN but in FLDB of SWPTOT.
        const QString column = QString::fromUtf8(c.table) == QStringLiteral("SWRSTN") ? QStringLiteral("FLDC") : QStringLiteral("FLDB");
        EXPECT_EQ(meet.db()
                      .value(QStringLiteral("SELECT FLDE FROM %1 WHERE %2 = '%3'").arg(QString::fromUtf8(c.table), column, code20(c.code)))
                      .toString(),
                  QString::fromUtf8(c.stored))
            << c.name;
    }
}

TEST_F(ManualEntryScreen, WithoutAProgrammeTheScreenSaysSoAndCloses)
{
    PointsMeet meet;
    points::SWPC03 screen;
    screen.show();
    // Lets events posted while the screen was shown run before the message and the closed state
    // are checked.
    QApplication::processEvents();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("プログラム登録がありません。登録を行ってください。"));
    EXPECT_FALSE(screen.isVisible());
}

} // namespace
