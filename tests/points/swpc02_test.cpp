/*
 * Tests the check list of subtotals and totals per organisation by key presses and direct calls of
 * the screen's handlers, then compares grid cells and stored rows. The events to list come from a
 * hand-over object shared by the whole process; the fixture fills it before a screen is built and
 * empties it afterwards, so no test inherits lines. Message boxes are scripted: an answer is
 * queued before the key that raises the question, and the shown texts are read afterwards. The
 * last test reaches the same screen through a calculation run, where it opens as a modal window.
 */
#include "points/swpc02.h"

#include "common/byte_text.h"
#include "gui_app.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/spread_grid.h"
#include "points/check_list_handover.h"
#include "points/points_screens.h"
#include "points/swpc01.h"
#include "points_meet.h"
#include "screen_keys.h"
#include "shell/screen_table.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using pointstest::Options;
using pointstest::PointsMeet;

// Codes are stored as text padded on the right to 20 characters, so queries and expected cells
// must carry the blanks: " 10" is followed by 17 of them.
QString code20(const char* code) { return QString::fromUtf8(code).leftJustified(20, QLatin1Char(' ')); }

// The head fills characters 0 to 44, blanks run up to 94 and the tail starts at 95. A head longer
// than 45 characters is not cut and would push the tail out of place.
QString handOverLine(const char* head, const char* tail)
{
    return QString::fromUtf8(head).leftJustified(45, QLatin1Char(' ')) + QString(50, QLatin1Char(' ')) + QString::fromUtf8(tail);
}

// Men's event 1: organisations 10 (1st) and 30; women's event 2: organisation 40.
const QString kMeet = QStringLiteral(
    "INSERT INTO 団体 (団体番号, 団体名) VALUES (10, '東'), (30, '西'), (40, '南');"
    "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, クラス番号) VALUES"
    " (1, 1, '自由形', ' 100m', '決勝', 0), (2, 2, '自由形', ' 100m', '決勝', 0);"
    "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, ゴール, 事由入力ステータス) VALUES"
    " (1, 1, 1, 6, ' 1:01.00', 0), (1, 1, 2, 1, ' 1:00.00', 0), (2, 1, 1, 8, ' 1:05.00', 0);"
    "INSERT INTO SWRSTN (FLDA, FLDB, FLDC, FLDD, FLDE) VALUES (1, '31', '%1', 0, '  10.0'), (1, '31', '%2', 0, '   8.0'),"
    " (2, '31', '%3', 0, '   9.0');"
    "INSERT INTO SWPTOT (FLDA, FLDB, FLDC, FLDD, FLDE, FLDF) VALUES ('31', '%1', '3', 0, '  10.0', 0),"
    " ('31', '%1', '1', 0, '  10.0', 0), ('31', '%2', '1', 0, '   8.0', 0), ('31', '%3', '2', 0, '   9.0', 0);")
    .arg(code20(" 10"), code20(" 30"), code20(" 40"));

class CheckListScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        guiApp();
        points::CheckListHandOver& handOver = points::checkListHandOver();
        handOver.clear();
        handOver.add(handOverLine("  1 男子  100m 自由形", "11 0"), 1);
        handOver.add(handOverLine("  2 女子  100m 自由形", "12 0"), 2);
    }
    void TearDown() override { points::checkListHandOver().clear(); }

    // Row 0 holds the headings, so the loop includes both 0 and maxRows, and the first string
    // returned is the column's title.
    static QStringList column(const points::SWPC02& screen, int c)
    {
        QStringList cells;
        for (int row = 0; row <= screen.VSS->maxRows(); ++row)
            cells << screen.VSS->text(row, c);
        return cells;
    }

    ui::ScriptedMessageBoxes boxes;
};

TEST_F(CheckListScreen, ListsTheHandedOverEventAndSwitchesEvents)
{
    PointsMeet meet(kMeet, Options{3, 2});
    points::SWPC02 screen;
    screen.show();
    EXPECT_EQ(column(screen, 1), (QStringList{QStringLiteral("団体番号"), code20(" 10"), code20(" 30")}));
    EXPECT_EQ(column(screen, 3), (QStringList{QStringLiteral("小計"), QStringLiteral("  10.0"), QStringLiteral("   8.0")}));
    EXPECT_EQ(column(screen, 4), (QStringList{QStringLiteral("男子総計"), QStringLiteral("  10.0"), QStringLiteral("   8.0")}));
    EXPECT_EQ(screen.Label2->text(), QStringLiteral("表示選択コンボボックスで表示競技を切り替えます"));

    screen.CBX_EVT->setCurrentIndex(1);
    screen.CBX_EVT_Click();
    EXPECT_EQ(column(screen, 4), (QStringList{QStringLiteral("女子総計"), QStringLiteral("   9.0")}));
}

TEST_F(CheckListScreen, F5CorrectsTheChosenSubtotalOnlyAfterYes)
{
    PointsMeet meet(kMeet, Options{3, 3});
    points::SWPC02 screen;
    screen.show();
    press(screen.VSS, Qt::Key_F5);
    EXPECT_TRUE(boxes.shown().empty()) << "F5 does nothing before a subtotal is chosen";

    // The arguments are column, then row, the reverse of text(row, column): this chooses the
    // subtotal of organisation 30 in row 2.
    screen.VSS_Click(3, 2);
    EXPECT_TRUE(screen.Command5->isEnabled());
    EXPECT_EQ(screen.IMNsubp->valueText(), QStringLiteral("8.0"));
    screen.IMNsubp->setValueText(QStringLiteral("12.5"));
    boxes.push(ui::MsgAnswer::No);
    press(screen.IMNsubp, Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("対象コード 【３０】 の小計を １２．５ に更新します。よろしいですか？"));
    EXPECT_EQ(meet.db().value(QStringLiteral("SELECT FLDE FROM SWRSTN WHERE FLDA = 1 AND FLDC = '%1'").arg(code20(" 30"))).toString(),
              QStringLiteral("   8.0"));

    boxes.push(ui::MsgAnswer::Yes);
    press(screen.IMNsubp, Qt::Key_F5);
    EXPECT_EQ(screen.VSS->text(2, 3), QStringLiteral("  12.5"));
    EXPECT_EQ(screen.VSS->text(2, 4), QStringLiteral("  12.5"));
    // The overall total (kind 3) and the men's total (kind 1) both follow the subtotal from 8.0 to
    // 12.5, stored right-aligned in six characters.
    EXPECT_EQ(meet.dump(QStringLiteral("SELECT FLDC, FLDE FROM SWPTOT WHERE FLDB = '%1' ORDER BY FLDC").arg(code20(" 30"))),
              (QStringList{QStringLiteral("1|  12.5"), QStringLiteral("3|  12.5")}));

    // A click outside the subtotal column withdraws the choice, so F5 has no effect again. The
    // recorded boxes are cleared so that the check covers this press alone.
    screen.VSS_Click(2, 1);
    EXPECT_FALSE(screen.Command5->isEnabled());
    boxes.clear();
    press(screen.VSS, Qt::Key_F5);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(CheckListScreen, ACalculationRunEndsInTheCheckListAndF10ReturnsToIt)
{
    const QString sql = kMeet + QStringLiteral("INSERT INTO SWPSET (FLDA, FLDB) VALUES (1, 1), (2, 1);");
    PointsMeet meet(sql, Options{3, 1});
    points::registerScreens();
    points::SWPC01 calculation;
    calculation.show();
    calculation.Check1->click();
    calculation.IMNsta->setValueText(QStringLiteral("1"));
    calculation.IMNend->setValueText(QStringLiteral("2"));
    boxes.push(ui::MsgAnswer::Yes);
    QStringList shownEvents;
    // The F5 press below does not return until the modal check list closes, so the inspection is
    // queued first and runs inside the list's event loop. Its F10 ends that loop. If another
    // window is active, shownEvents stays empty and the comparison fails.
    QTimer::singleShot(0, [&] {
        auto* list = qobject_cast<points::SWPC02*>(QApplication::activeModalWidget());
        if (list == nullptr)
            return;
        for (int i = 0; i < list->CBX_EVT->count(); ++i)
            shownEvents << list->CBX_EVT->itemText(i).left(3);
        shownEvents << list->VSS->text(1, 1).trimmed();
        press(list->VSS, Qt::Key_F10);
    });
    press(calculation.SPRD_EVT, Qt::Key_F5);
    // The table of openers outlives this test, so the entry is emptied for the tests that follow.
    shell::setScreenOpener(points::checkListScreen(), {});
    EXPECT_EQ(shownEvents, (QStringList{QStringLiteral("  1"), QStringLiteral("  2"), QStringLiteral("10")}));
    EXPECT_FALSE(calculation.Check1->isChecked());
    EXPECT_TRUE(calculation.IMNsta->valueText().isEmpty());
}

} // namespace
