/*
 * Drives the point calculation screen SWPC01 as an operator would: it lists events, takes a range
 * or selected rows, and starts the calculation with F5. Each test opens a meet first and then the
 * screen, which reads its list from that meet. Results are checked in three places: the grid, the
 * SWRSTN rows and the hand-over to the check list. That hand-over is shared by the whole program,
 * so the fixture empties it before each test.
 */
#include "points/swpc01.h"

#include "common/byte_text.h"
#include "gui_app.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/spread_grid.h"
#include "points/check_list_handover.h"
#include "points_meet.h"
#include "screen_keys.h"
#include "shell/screen_table.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using pointstest::Options;
using pointstest::PointsMeet;

const QString kProgramme = pointstest::programmeSql();

class CalculationScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        guiApp();
        // Entries left by an earlier test would otherwise be counted as events of this one.
        points::checkListHandOver().clear();
        // Another test may have registered every points screen; these tests end a run without
        // the modal check list.
        shell::setScreenOpener(points::checkListScreen(), {});
    }

    // Column 1 of every listed row.
    static QStringList listed(const points::SWPC01& screen)
    {
        QStringList events;
        for (int row = 1; row <= screen.SPRD_EVT->maxRows(); ++row)
            events << screen.SPRD_EVT->text(row, 1);
        return events;
    }

    // Check1 switches the screen to range entry, so it is clicked before the two numbers are
    // filled in. A test that expects the question has to queue its answer before calling this.
    static void rangeRun(points::SWPC01& screen, const char* start, const char* end)
    {
        screen.Check1->click();
        screen.IMNsta->setValueText(QString::fromUtf8(start));
        screen.IMNend->setValueText(QString::fromUtf8(end));
        press(screen.SPRD_EVT, Qt::Key_F5);
    }

    ui::ScriptedMessageBoxes boxes;
};

TEST_F(CalculationScreen, ListsTheEventsOfTheTargetEventsOption)
{
    // Target option 2 keeps the finals 2 and 5, and option 3 adds the timed final 1. Unit 4 works
    // by the search codes of swimmers, so the relays 2 and 3 drop out even when all events are
    // targets.
    const struct {
        Options options;
        QStringList events;
    } cases[] = {
        {Options{3, 1, 1, 1, false}, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5")}},
        {Options{3, 1, 2, 1, false}, {QStringLiteral("2"), QStringLiteral("5")}},
        {Options{3, 1, 3, 1, false}, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5")}},
        {Options{4, 1, 1, 1, false}, {QStringLiteral("1"), QStringLiteral("5")}},
    };
    for (const auto& c : cases) {
        // Meet and screen are rebuilt per case, and the screen, declared later, is destroyed
        // before its meet.
        PointsMeet meet(kProgramme, c.options);
        points::SWPC01 screen;
        screen.show();
        EXPECT_EQ(listed(screen), c.events) << "unit " << c.options.unit << " events " << c.options.events;
    }
}

TEST_F(CalculationScreen, RowsShowMarkSystemAndEvent)
{
    PointsMeet meet(kProgramme);
    points::SWPC01 screen;
    screen.show();
    // The open circle marks an event that has a system but is not calculated yet. The system
    // column holds the two-digit number and the padded name.
    const QStringList first{QStringLiteral("1"), QStringLiteral("○"), QStringLiteral("01  標準    "), QStringLiteral("男子"),
                            QStringLiteral(" 100m"), QStringLiteral("自由形"), QStringLiteral("タイム決勝"), QString()};
    for (int c = 1; c <= 8; ++c)
        EXPECT_EQ(screen.SPRD_EVT->text(1, c), first[c - 1]) << "column " << c;
    // Row 4 is event 5, as events 1, 2, 3 and 5 are listed in that order.
    EXPECT_TRUE(screen.SPRD_EVT->text(4, 2).isEmpty()) << "system 0 shows no mark";
    EXPECT_EQ(screen.SPRD_EVT->text(0, 8), QString(10, QLatin1Char(' ')));
}

TEST_F(CalculationScreen, BroughtBackToTheFrontItListsTheEventsAsTheyNowStand)
{
    PointsMeet meet(kProgramme);
    points::SWPC01 screen;
    screen.show();
    QWidget elsewhere;
    elsewhere.show();
    QTest::qWait(100);
    ASSERT_FALSE(listed(screen).contains(QStringLiteral("7")));

    // Another terminal registers an event meanwhile.
    ASSERT_TRUE(meet.exec(QStringLiteral("INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, クラス番号)"
                                         " VALUES (7, 1, '自由形', ' 100m', 'タイム決勝', 0)")));
    // The other window must become active first; without that the screen would not be activated
    // anew and would have no cause to reload. The waits let the window events be handled.
    elsewhere.activateWindow();
    QTest::qWait(100);
    screen.activateWindow();
    QTest::qWait(200);
    EXPECT_TRUE(listed(screen).contains(QStringLiteral("7"))) << listed(screen).join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(CalculationScreen, RangeRunHandsEachCalculatedEventToTheCheckList)
{
    PointsMeet meet(kProgramme);
    points::SWPC01 screen;
    screen.show();
    // The answer is queued before the run because the question comes up during the key press.
    boxes.push(ui::MsgAnswer::Yes);
    rangeRun(screen, "5", "1"); // exchanged: events 1 to 5

    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("計算を実行します。よろしいですか？"));
    // The byte length checked below counts Japanese characters as two: 41 bytes up to the blank
    // after the round, 62 blanks here and 4 closing characters make 107.
    const QString tail = QString(12 + 50, QLatin1Char(' '));
    const QString men = QStringLiteral("  1 男子  100m 自由形         タイム決勝 ") + tail + QStringLiteral("11 0");
    const QString women = QStringLiteral("  2 女子  200m リレー         決勝       ") + tail + QStringLiteral("62 0");
    const points::CheckListHandOver& handOver = points::checkListHandOver();
    // Of the events 1 to 5, event 3 has no SWPSET row and event 5 has system 0, so neither is
    // handed over.
    ASSERT_EQ(handOver.events.size(), 2u);
    EXPECT_EQ(handOver.events[0].text, men);
    EXPECT_EQ(FNC_ByteLen(men), 107);
    EXPECT_EQ(handOver.events[1].text, women);
    EXPECT_EQ(handOver.events[1].event, 2);
    // The check list starts on the first event: its text is the label and index 0 is selected.
    EXPECT_EQ(handOver.transLabel, men);
    EXPECT_EQ(handOver.listIndex, 0);

    // After a completed run the range entry is switched off and emptied, and the calculated rows
    // change from the open to the filled circle.
    EXPECT_FALSE(screen.Check1->isChecked());
    EXPECT_TRUE(screen.IMNsta->valueText().isEmpty());
    EXPECT_EQ(screen.SPRD_EVT->text(1, 2), QStringLiteral("●"));
    EXPECT_EQ(screen.SPRD_EVT->text(2, 2), QStringLiteral("●"));
    EXPECT_EQ(meet.db().value(QStringLiteral("SELECT COUNT(*) FROM SWRSTN WHERE FLDA = 5")).toInt(), 0);
}

TEST_F(CalculationScreen, NoToTheQuestionCalculatesNothing)
{
    PointsMeet meet(kProgramme);
    points::SWPC01 screen;
    screen.show();
    boxes.push(ui::MsgAnswer::No);
    // The range holds two events that could be calculated, so the empty result is due to the
    // answer alone.
    rangeRun(screen, "1", "2");
    EXPECT_TRUE(meet.subtotals().isEmpty());
    EXPECT_TRUE(points::checkListHandOver().events.empty());
    EXPECT_TRUE(screen.Check1->isChecked()) << "the check list did not take over";
}

TEST_F(CalculationScreen, RangesThatAskNothing)
{
    const struct {
        const char* start;
        const char* end;
        // A missing start brings the range message. Event 3 without a system, and a range with no
        // events at all, end silently without the question.
        bool rangeMessage;
    } cases[] = {{"", "5", true}, {"3", "3", false}, {"6", "9", false}};
    for (const auto& c : cases) {
        PointsMeet meet(kProgramme);
        points::SWPC01 screen;
        screen.show();
        boxes.clear();
        rangeRun(screen, c.start, c.end);
        const bool shown = !boxes.shown().empty();
        EXPECT_EQ(shown, c.rangeMessage) << c.start << "-" << c.end;
        if (shown) {
            EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("範囲を指定してください。"));
        }
        EXPECT_TRUE(meet.subtotals().isEmpty());
    }
}

TEST_F(CalculationScreen, SelectedRowsAreCalculatedInRowOrder)
{
    PointsMeet meet(kProgramme);
    points::SWPC01 screen;
    screen.show();
    // With neither a range nor a selected row, F5 gives the same message as an incomplete range.
    press(screen.SPRD_EVT, Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("範囲を指定してください。"));

    boxes.clear();
    boxes.push(ui::MsgAnswer::Yes);
    screen.SPRD_EVT->selectRow(3); // event 5, no point system
    // Multiple selection lets the following selectRow calls add to the row already chosen instead
    // of replacing it.
    screen.SPRD_EVT->setSelectionMode(QAbstractItemView::MultiSelection);
    screen.SPRD_EVT->selectRow(1); // event 2
    screen.SPRD_EVT->selectRow(0); // event 1
    press(screen.SPRD_EVT, Qt::Key_F5);
    const points::CheckListHandOver& handOver = points::checkListHandOver();
    // The rows were picked in the order 5, 2, 1 but are handed over as 1, 2; event 5 is left out
    // for want of a system.
    ASSERT_EQ(handOver.events.size(), 2u);
    EXPECT_EQ(handOver.events[0].event, 1);
    EXPECT_EQ(handOver.events[1].event, 2);
}

} // namespace
