/*
 * Tests the assignment of point systems to events in a grid. F5 applies the system chosen in the
 * list to the selected row, and the database is written only when F10 closes the screen; F9 drops
 * the changes after a question. A changed event loses its calculated flag for the current kind of
 * code but keeps the flags of other kinds. Further tests cover a refused write and a second
 * process that changes the same database while the screen is open.
 */
#include "points/swpm03.h"

#include "common/swgene.h"
#include "gui_app.h"
#include "other_terminal.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "platform/ui/spread_grid.h"
#include "points_meet.h"
#include "screen_keys.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

using pointstest::Options;
using pointstest::PointsMeet;

class AssignmentScreen : public ::testing::Test {
protected:
    void SetUp() override { guiApp(); }

    // Opens the screen on a meet where event 1 is calculated under "31" and under "11".
    QPointer<points::SWPM03> open(const PointsMeet& meet)
    {
        // FLDC is the flag for "11" and FLDI the one for "31". Setting both lets a test see that a
        // change clears only the flag in use. It must run before the screen is built, which then
        // lists event 1 as calculated.
        meet.exec(QStringLiteral("UPDATE SWPSET SET FLDC = -1, FLDI = -1 WHERE FLDA = 1;"));
        auto* screen = new points::SWPM03;
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->show();
        return screen;
    }

    // Applies point system `system` (0 leaves out) to the grid row.
    static void apply(points::SWPM03& screen, int row, int system)
    {
        // F5 works on the selection, so an earlier one is removed first. selectRow counts from 0
        // while the grid's text rows count from 1, and the index in Combo1 equals the system
        // number because entry 0 leaves the event out.
        screen.SPRD_EVT->clearSelection();
        screen.SPRD_EVT->selectRow(row - 1);
        screen.Combo1->setCurrentIndex(system);
        press(screen.SPRD_EVT, Qt::Key_F5);
    }

    ui::ScriptedMessageBoxes boxes;
};

TEST_F(AssignmentScreen, AppliedSystemsAreStoredOnClose)
{
    PointsMeet meet(pointstest::programmeSql());
    QPointer<points::SWPM03> screen = open(meet);
    EXPECT_EQ(screen->SPRD_EVT->text(1, 2), QStringLiteral("●"));
    EXPECT_EQ(screen->SPRD_EVT->text(1, 3), QStringLiteral("01  標準    "));

    // Applying the system an event already has is no change, so the filled circle of a calculated
    // event must stay. Only the different system applied next turns it into an empty one.
    apply(*screen, 1, 1);
    EXPECT_EQ(screen->SPRD_EVT->text(1, 2), QStringLiteral("●")) << "the system it already has";
    apply(*screen, 1, 2);
    EXPECT_EQ(screen->SPRD_EVT->text(1, 2), QStringLiteral("○"));
    EXPECT_EQ(screen->SPRD_EVT->text(1, 3), QStringLiteral("02  ゼロ    "));
    apply(*screen, 2, 0);
    // An event left out shows 12 blanks, the same width as a system's text: two digits, two
    // blanks, and a name padded to eight columns.
    EXPECT_EQ(screen->SPRD_EVT->text(2, 3), QString(12, QLatin1Char(' ')));
    apply(*screen, 4, 1);

    press(screen, Qt::Key_F10);
    EXPECT_TRUE(screen.isNull() || !screen->isVisible());
    // Event 1 keeps the mark of "11" (FLDC) and loses that of "31" (FLDI); event 3 gets a row.
    EXPECT_EQ(meet.marks(), (QStringList{QStringLiteral("1|2|100000000000"), QStringLiteral("2|0|000000000000"),
                                         QStringLiteral("3|0|000000000000"), QStringLiteral("5|1|000000000000")}));
}

TEST_F(AssignmentScreen, AFailedSaveIsReportedAndKeepsTheScreenWithItsGrid)
{
    PointsMeet meet(pointstest::programmeSql());
    QPointer<points::SWPM03> screen = open(meet);
    // Read after open(), which itself sets two flags, so this is the state that the refused save
    // has to leave behind.
    const QStringList before = meet.marks();
    apply(*screen, 1, 2);
    // The trigger makes any update of SWPSET fail. It can be created only now, because open()
    // updates that table itself.
    ASSERT_TRUE(meet.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON SWPSET BEGIN SELECT RAISE(ABORT, 'refused'); END;")));
    press(screen, Qt::Key_F10);
    ASSERT_FALSE(screen.isNull());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(boxes.shown().size(), 1u);
    // The grid still shows the system applied before the failure, so the operator's work is not
    // lost.
    EXPECT_EQ(screen->SPRD_EVT->text(1, 3), QStringLiteral("02  ゼロ    "));
    EXPECT_EQ(meet.marks(), before);
    screen->close();
}

TEST_F(AssignmentScreen, CancelAsksAndDropsTheChanges)
{
    PointsMeet meet(pointstest::programmeSql());
    QPointer<points::SWPM03> screen = open(meet);
    apply(*screen, 1, 0);
    boxes.push(ui::MsgAnswer::No);
    press(screen, Qt::Key_F9);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("データが変更されている可能性があります。保存せずに終了しますか？"));
    ASSERT_TRUE(screen->isVisible());
    // After No the change is still in the grid, with event 1 left out, and a second F9 asks again.
    EXPECT_EQ(screen->SPRD_EVT->text(1, 3), QString(12, QLatin1Char(' ')));
    boxes.push(ui::MsgAnswer::Yes);
    press(screen, Qt::Key_F9);
    EXPECT_TRUE(screen.isNull() || !screen->isVisible());
    // System 1 and both flags of event 1 are as open() left them.
    EXPECT_EQ(meet.marks().first(), QStringLiteral("1|1|100000100000"));
}

TEST_F(AssignmentScreen, RelaysUnderTheSearchCodeAreNeitherListedNorTouched)
{
    // The first option, 4, selects the search code as the unit; its calculated flag is FLDL, the
    // tenth of the twelve.
    PointsMeet meet(pointstest::programmeSql(), Options{4, 1, 1, 1, false});
    meet.exec(QStringLiteral("UPDATE SWPSET SET FLDL = -1 WHERE FLDA = 2;"));
    QPointer<points::SWPM03> screen = open(meet);
    EXPECT_EQ(screen->SPRD_EVT->maxRows(), 2);
    // Row 2 is event 5, since events 2 and 3 are left out of the list. Event 2 must therefore keep
    // its system and its FLDL flag through the close.
    EXPECT_EQ(screen->SPRD_EVT->text(2, 1), QStringLiteral("5"));
    press(screen, Qt::Key_F10);
    EXPECT_EQ(meet.marks()[1], QStringLiteral("2|1|000000000100"));
}

// While the screen is open another terminal, a process of its own, calculates event 2,
// assigns a system to event 5 and deletes event 3; the operator changes events 1 and 3 only.
// The close stores the operator's changes, keeps what the other terminal stored for the
// events left as listed, and writes nothing for the deleted event.
TEST_F(AssignmentScreen, TheCloseWritesOnlyTheOperatorsChangesAndNothingForADeletedEvent)
{
    PointsMeet meet(pointstest::programmeSql());
    QPointer<points::SWPM03> screen = open(meet);
    apply(*screen, 1, 2);
    apply(*screen, 3, 1);
    // Must come after the screen has read its list and the operator has made changes, so that the
    // close meets rows that differ from what it loaded. Both sides work on the same database file.
    ASSERT_TRUE(testsupport::otherTerminalSaves(meet.db().path(),
                                                QStringLiteral("UPDATE SWPSET SET FLDI = -1 WHERE FLDA = 2;"
                                                               "UPDATE SWPSET SET FLDB = 1 WHERE FLDA = 5;"
                                                               "DELETE FROM プログラム WHERE 競技番号 = 3")));
    press(screen, Qt::Key_F10);
    EXPECT_TRUE(screen.isNull() || !screen->isVisible());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("競技No.3は他の端末で削除されました。"));
    // Event 1 has the operator's system 2 and lost only its "31" flag. Events 2 and 5 carry what
    // the other process stored, and event 3 has no row although system 1 was applied to it.
    EXPECT_EQ(meet.marks(), (QStringList{QStringLiteral("1|2|100000000000"), QStringLiteral("2|1|000000100000"),
                                         QStringLiteral("5|1|000000000000")}));
    // The close must leave no transaction open on the shared workspace, even though one of the
    // changes could not be stored.
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
}

} // namespace
