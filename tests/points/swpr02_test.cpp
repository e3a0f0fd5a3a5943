/*
 * Checks the SWPR02 table of points per event, in which a target's row holds rank, code, name,
 * total and tie-break, followed by one column for each kind of event. Tests open the screen on a
 * meet built from SQL, press F5 to build the tables, then sort with F1 or print with F4.
 * Tie-breaks typed here are followed on the grid alone: they order tied rows at the next sort and
 * are gone after a print.
 */
#include "points/swpr02.h"

#include "gui_app.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "point_result_fixture.h"
#include "point_result_screens.h"
#include "points/points_screens.h"
#include "points_meet.h"
#include "screen_keys.h"
#include "shell/screen_table.h"

#include <QComboBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using namespace pointstest;

class EventPointTableScreen : public ::testing::Test {
protected:
    // A different meet can be given for each opening. The old one is reset on a line of its own
    // because make_unique would otherwise build the new meet while the old one still existed.
    void open(int mode, const QString& sql = eventSeedSql())
    {
        guiApp();
        meet.reset(); // the meet before is closed first
        meet = std::make_unique<PointsMeet>(sql, Options{3, mode, 1, 1, true});
        screen = new points::SWPR02;
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->show();
    }
    void TearDown() override { delete screen.data(); }

    // Maps a tab's position to its grid, since the grids' numbers do not follow the order of the
    // tabs: the first tab holds vaSpread4.
    ui::SpreadGrid& grid(int tab) const
    {
        ui::SpreadGrid* grids[] = {screen->vaSpread4, screen->vaSpread1, screen->vaSpread2};
        return *grids[tab];
    }

    std::unique_ptr<PointsMeet> meet;
    ui::ScriptedMessageBoxes boxes;
    QPointer<points::SWPR02> screen;
};

// Columns 6 to 9 are the event kinds. The 17 of 10 is its men's 10 plus its women's 7 in the same
// kind. The 6.5 of 30 appears in neither the men's nor the women's table and counts in the overall
// one alone, giving 5.5 + 6.5 = 12 and a shared rank 3 with 40.
const QStringList kAll = texts({"1|20|西水会|20||8|12||", "2|10|東水会|17||17|||", "3|30|南水会|12||5.5|||6.5",
                                "3|40|北水会|12||||12|"});
const QStringList kMen = texts({"1|20|西水会|20||8|12", "2|10|東水会|10||10|"});
const QStringList kWomen = texts({"1|40|北水会|12|||12", "2|10|東水会|7||7|", "3|30|南水会|5.5||5.5|"});

TEST_F(EventPointTableScreen, ResultCreationBuildsTheTablesOfEachMode)
{
    struct Case {
        int mode;
        QStringList captions;
        std::array<QStringList, 3> tables;
        // Last visible column counted from 1: five fixed columns plus the kinds in use, so 9 means
        // four kinds and 7 means two. A table that is not built is read over its five fixed
        // columns.
        std::array<int, 3> lastColumns;
    };
    const Case cases[] = {
        {1, texts({"総合", "  ", "  "}), {kAll, {}, {}}, {9, 5, 5}},
        {2, texts({"男子", "女子", "   "}), {kMen, kWomen, {}}, {7, 7, 5}},
        {3, texts({"男子", "女子", "総合"}), {kMen, kWomen, kAll}, {7, 7, 9}},
    };
    for (const Case& c : cases) {
        open(c.mode);
        press(screen->Combo1, Qt::Key_F5);
        EXPECT_EQ(QStringList({screen->SSTab1->tabText(0), screen->SSTab1->tabText(1), screen->SSTab1->tabText(2)}),
                  c.captions);
        for (int tab = 0; tab < 3; ++tab) {
            const int last = c.lastColumns[size_t(tab)];
            EXPECT_EQ(gridRows(grid(tab), 1, last), c.tables[size_t(tab)]) << c.mode << " tab " << tab;
            // An empty table is hidden except on the first tab, whose grid stays visible in each
            // mode.
            EXPECT_EQ(grid(tab).isHidden(), c.tables[size_t(tab)].isEmpty() && tab > 0) << c.mode << " tab " << tab;
            if (c.tables[size_t(tab)].isEmpty())
                continue;
            // Column hiding counts from 0 and text() from 1, so last - 1 is the last kind in use
            // and last is the column after it.
            EXPECT_FALSE(grid(tab).isColumnHidden(last - 1));
            EXPECT_TRUE(grid(tab).isColumnHidden(last)) << "event columns past the kinds in use are hidden";
            EXPECT_EQ(grid(tab).text(0, 6), QStringLiteral("自\n由\n形\n \n50\nm"));
            EXPECT_EQ(grid(tab).text(0, 3), QStringLiteral("団体名"));
        }
        // Mode 3 builds three tables from the same events, yet the message about event 6 must come
        // up a single time for the whole F5.
        ASSERT_EQ(boxes.shown().size(), 1u) << "event 6 is reported once";
        EXPECT_TRUE(boxes.shown()[0].text.endsWith(QStringLiteral("競技番号：6")));
        boxes.clear();
        delete screen.data();
    }
}

TEST_F(EventPointTableScreen, SortOrdersTiedTargetsByTheTypedTieBreak)
{
    open(1);
    press(screen, Qt::Key_F5);
    press(screen, Qt::Key_F1);
    EXPECT_EQ(gridRows(grid(0), 1, 9), kAll) << "empty tie-breaks keep code order";
    EXPECT_FALSE(typeInto(grid(0), 3, 4, QStringLiteral("99")));
    ASSERT_TRUE(typeInto(grid(0), 3, 5, QStringLiteral("2")));
    ASSERT_TRUE(typeInto(grid(0), 4, 5, QStringLiteral("1")));
    // 西水会 leads with 20 points and is tied with nobody, so its 9 must not move it. Among the two
    // at 12 points, 1 puts 40 ahead of 30 with 2, and both keep rank 3.
    ASSERT_TRUE(typeInto(grid(0), 1, 5, QStringLiteral("9")));
    screen->SSTab1->setCurrentIndex(2);
    press(screen, Qt::Key_F1);
    EXPECT_EQ(gridRows(grid(0), 1, 5), texts({"1|20|西水会|20|9", "2|10|東水会|17|", "3|40|北水会|12|1", "3|30|南水会|12|2"}))
        << "mode 1 sorts its one table whatever tab is in front";
}

TEST_F(EventPointTableScreen, PrintsTheTableInFrontInLandscape)
{
    PdfPrints prints;
    open(3);
    press(screen, Qt::Key_F5);
    screen->SSTab1->setCurrentIndex(2);
    // Typed so that the check after printing has a value to see emptied.
    ASSERT_TRUE(typeInto(grid(2), 1, 5, QStringLiteral("3")));
    press(screen, Qt::Key_F4);
    ASSERT_EQ(prints.files().size(), 1);
    const QString text = prints.text(prints.files()[0]);
    EXPECT_TRUE(text.contains(QStringLiteral("第１回県民大会"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("総\\s+合\\s+総合")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("3\\s+南水会\\s+12\\s+5.5\\s+6.5")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1ページ")));
    EXPECT_FALSE(text.contains(QStringLiteral("団体番号"))) << "no target-code column";
    // The second argument asks for the document's information, whose page size line gives width
    // before height; the width must be the larger.
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(prints.text(prints.files()[0], true));
    ASSERT_TRUE(size.hasMatch());
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble()) << "landscape";
    EXPECT_EQ(printer::systemPrinter().paper().orientation, printer::Orientation::Portrait)
        << "the next print starts from the printer's own orientation";
    EXPECT_EQ(grid(2).text(1, 5), QString()) << "printing empties the tie-breaks";
    EXPECT_FALSE(grid(2).isColumnHidden(1));
}

TEST_F(EventPointTableScreen, MoreThanTwentyEightKindsWidenTheGrid)
{
    // Each of the 32 events is a kind of its own and gives 10 one point, so the total is 32 and
    // the grid needs 5 + 32 = 37 columns. The last of them is 37 for text() and 36 for
    // isColumnHidden().
    QString sql = orgNamesSql() + menEventsOfKindsSql(32);
    for (int e = 1; e <= 32; ++e)
        sql += subtotalSql(e, 10, 0, QStringLiteral("   1.0"));
    open(1, sql);
    press(screen, Qt::Key_F5);
    ASSERT_EQ(grid(0).columnCount(), 37);
    EXPECT_FALSE(grid(0).isColumnHidden(36));
    EXPECT_EQ(grid(0).text(0, 37), QStringLiteral("バ\nタ\nフ\nラ\nイ\n \n1500\nm"));
    EXPECT_EQ(gridRows(grid(0), 1, 4), texts({"1|10|東水会|32"}));
}

TEST_F(EventPointTableScreen, OpensByItsRegisteredName)
{
    guiApp();
    // The fixture's meet stays empty until open() is called, and this test opens the screen
    // through the screen table, so it brings its own.
    PointsMeet meetOfTheProgram(eventSeedSql());
    points::registerScreens();
    ASSERT_TRUE(shell::openScreen(QStringLiteral("SWPR02"), nullptr));
    points::SWPR02* opened = ui::forms::findLoaded<points::SWPR02>();
    ASSERT_NE(opened, nullptr);
    press(opened, Qt::Key_F10);
    // Asks the registry and leaves the old pointer alone, as F10 may have deleted the screen.
    EXPECT_EQ(ui::forms::findLoaded<points::SWPR02>(), nullptr);
}

} // namespace
