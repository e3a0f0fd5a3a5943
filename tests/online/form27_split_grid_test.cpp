// The lap time tab's split grid of the online heat screen: a double-click or Enter on a lane's
// split cell aims the correction box at it; the box stands over the cell, writes it, saves the
// lane and the grid shows the new time. Stored splits and the intermediate time are read
// through a second connection.
#include "form27_screen.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

using namespace online;
using namespace onlinetest;

namespace {

// 1500 m freestyle on 50 m touch pads in ten lanes: 29 splits, more than the grid shows at
// once, the 800 m split (cell 16) the intermediate time.
resultstest::EventSpec fifteenHundred()
{
    resultstest::EventSpec spec;
    spec.distanceCode = 7;
    spec.lapCount = 30;
    spec.laneCount = 10;
    return spec;
}

class SplitGrid : public OnlineScreen {
protected:
    SplitGrid() : OnlineScreen({}, fifteenHundred()) {}
    Form27& openActive()
    {
        Form27& f = open();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        f.tabs()->setCurrentIndex(1);
        return f;
    }
    // Where the cell of lane `lane` and split `cell` stands on the lap time tab's page.
    QRect cellOnPage(int lane, int cell) const
    {
        QTableWidget* grid = form_->splitGrid();
        const QRect shown = grid->visualItemRect(grid->item(lane - 1, cell - 1));
        return {grid->viewport()->mapTo(form_->page(1), shown.topLeft()), shown.size()};
    }
};

TEST_F(SplitGrid, ASplitCellAimedByEnterOrADoubleClickIsWrittenSavedAndShown)
{
    Form27& f = openActive();
    QTableWidget* grid = f.splitGrid();
    ASSERT_EQ(grid->rowCount(), 10);
    ASSERT_EQ(grid->columnCount(), 29);
    EXPECT_EQ(grid->horizontalHeaderItem(15)->text(), QStringLiteral("800m"));
    EXPECT_TRUE(f.page(1)->rect().contains(grid->geometry())) << "the grid and its scroll bar stand within the tab";
    QLineEdit* box = f.correctionBox();

    struct Case {
        const char* how;
        int lane, cell;
        const char* typed;
        const char* column; // the stored 9 characters of the cell
        const char* shown;
    };
    const Case cases[] = {
        {"Enter on the 800 m split of lane 1", 1, 16, "8:30.15", "substr(ラップ1, 136, 9)", " 8:30.15"},
        {"double-click on the last split of lane 2", 2, 29, "15:40.02", "substr(ラップ2, 73, 9)", "15:40.02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        if (c.lane == 1) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualItemRect(grid->item(0, 0)).center());
            for (int k = 1; k < c.cell; ++k)
                QTest::keyClick(grid, Qt::Key_Right);
            QTest::keyClick(grid, Qt::Key_Return);
        } else {
            aimAtSplit(c.lane, c.cell);
        }
        ASSERT_EQ(f.focusWidget(), box);
        EXPECT_EQ(box->geometry(), cellOnPage(c.lane, c.cell)) << "the box stands over its cell";
        EXPECT_EQ(box->text().trimmed(), QStringLiteral("."));
        EXPECT_FALSE(f.isOnline());
        QTest::keyClicks(box, QString::fromUtf8(c.typed));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(stored(c.lane, c.column), QString::fromUtf8(c.shown) + QLatin1Char(' '));
        EXPECT_EQ(grid->item(c.lane - 1, c.cell - 1)->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(f.focusWidget(), grid) << "back to the grid for the next cell";
        EXPECT_FALSE(box->isVisible());
        EXPECT_TRUE(f.isOnline());
    }
    EXPECT_EQ(stored(1, "中間記録"), QStringLiteral(" 8:30.15 ")) << "the 800 m split is the intermediate time";
    EXPECT_EQ(stored(2, "ifnull(中間記録, '')").trimmed(), QString());

    // A lane without a swimmer has no split to correct.
    aimAtSplit(3, 1);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(stored(3, "count(*)"), QStringLiteral("0"));
}

// An invalid time keeps the box over its cell; the arrow keys bring back the cell's own time.
TEST_F(SplitGrid, ARefusedTimeKeepsTheBoxAndAnArrowBringsBackTheCellsTime)
{
    meet_->exec(QStringLiteral("UPDATE 記録マスター SET ラップ1 = '   31.50 ' WHERE 水路 = 1"));
    Form27& f = openActive();
    aimAtSplit(1, 1);
    QLineEdit* box = f.correctionBox();
    ASSERT_EQ(f.focusWidget(), box);
    EXPECT_EQ(box->text(), QStringLiteral("   31.50"));
    QTest::keyClicks(box, QStringLiteral("3x"));
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].title, QStringLiteral("入力エラー"));
    EXPECT_TRUE(box->isVisible());
    for (int press = 1; press <= 2; ++press) {
        QTest::keyClick(box, Qt::Key_Down);
        EXPECT_EQ(box->text(), QStringLiteral("   31.50")) << "press " << press;
    }
    EXPECT_EQ(stored(1, "substr(ラップ1, 1, 9)"), QStringLiteral("   31.50 "));
}

} // namespace
