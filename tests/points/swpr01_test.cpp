/*
 * Drives the SWPR01 ranking screen the way an operator does, through function keys, on a seeded
 * meet. A test opens the screen in one mode, presses F5 to fill the lists on the tabs, then sorts
 * with F1, prints with F4 or shows and hides the class panel with F8. Lists are compared as rows
 * of rank, code, name, points and tie correction, and the SWPTOT table is read back where a sort
 * has to store something. F1 and F4 are pressed after F5, because they work on the lists it built.
 */
#include "points/swpr01.h"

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
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using namespace pointstest;

QString seed()
{
    return orgNamesSql() + totalSql(10, '3', 0, QStringLiteral("  25.0"), 2) + totalSql(20, '3', 0, QStringLiteral("  25.0"), 1) +
           totalSql(30, '3', 0, QStringLiteral("  25.4")) + totalSql(10, '1', 0, QStringLiteral("  12.0")) +
           totalSql(20, '1', 0, QStringLiteral("  12.0")) + totalSql(10, '2', 0, QStringLiteral("  13.0")) +
           totalSql(10, '3', 1, QStringLiteral("  10.0"), 4) + totalSql(10, '3', 2, QStringLiteral("  15.0"), 7) +
           totalSql(20, '3', 1, QStringLiteral("  25.0"), 3) + totalSql(30, '3', 2, QString());
}

class OverallRankingScreen : public ::testing::Test {
protected:
    // Settings are applied to the same meet on each call, so a test can open one mode after
    // another on the same totals. What an earlier sort stored in SWPTOT stays there.
    void open(int mode)
    {
        guiApp();
        meet.apply({3, mode, 1, 1, true});
        screen = new points::SWPR01;
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->show();
    }
    // The QPointer turns null once the screen is gone, whether the test deleted it or it closed
    // itself through WA_DeleteOnClose, so nothing is deleted twice. The screen goes before the
    // meet, which is destroyed later with the fixture's members.
    void TearDown() override { delete screen.data(); }

    ui::SpreadGrid& grid(int tab) const { return *screen->vaSpread[size_t(tab)]; }
    QStringList captions() const
    {
        return {screen->SSTab1->tabText(0), screen->SSTab1->tabText(1), screen->SSTab1->tabText(2)};
    }

    PointsMeet meet{seed()};
    ui::ScriptedMessageBoxes boxes;
    QPointer<points::SWPR01> screen;
};

const QStringList kMen = texts({"1|10|東水会|12.0|0", "1|20|西水会|12.0|0"});
const QStringList kWomen = texts({"1|10|東水会|13.0|0"});
// Points rank first and the correction orders a tie without changing the rank: 20 and 10 both stay
// at rank 2, and correction 1 puts 20 ahead of 10.
const QStringList kOverall = texts({"1|30|南水会|25.4|0", "2|20|西水会|25.0|1", "2|10|東水会|25.0|2"});

TEST_F(OverallRankingScreen, ResultCreationBuildsTheListsOfEachMode)
{
    struct Case {
        int mode;
        QStringList captions;
        std::array<QStringList, 3> lists;
        std::array<bool, 3> shown;
    };
    // Mode 1 has the overall list alone and puts it on the first tab, mode 2 has men and women,
    // mode 3 all three. The blank captions differ in width: mode 1 leaves two spaces on its spare
    // tabs, while the third tab of mode 2 has the three spaces it had before F5.
    const Case cases[] = {
        {1, texts({"総合", "  ", "  "}), {kOverall, {}, {}}, {true, false, false}},
        {2, texts({"男子", "女子", "   "}), {kMen, kWomen, {}}, {true, true, false}},
        {3, texts({"男子", "女子", "総合"}), {kMen, kWomen, kOverall}, {true, true, true}},
    };
    for (const Case& c : cases) {
        open(c.mode);
        EXPECT_EQ(captions(), texts({"   ", "   ", "   "}));
        press(screen->Combo1, Qt::Key_F5);
        EXPECT_EQ(captions(), c.captions) << c.mode;
        EXPECT_EQ(screen->SSTab1->currentIndex(), 0);
        for (int tab = 0; tab < 3; ++tab) {
            EXPECT_EQ(gridRows(grid(tab)), c.lists[size_t(tab)]) << c.mode << " tab " << tab;
            EXPECT_EQ(!grid(tab).isHidden(), c.shown[size_t(tab)]) << c.mode << " tab " << tab;
        }
        EXPECT_EQ(grid(0).text(0, 2), QStringLiteral("団体番号"));
        EXPECT_EQ(grid(0).text(0, 3), QStringLiteral("団体名"));
        // open() overwrites the pointer, so the screen must go before the next round or nothing
        // would delete it.
        delete screen.data();
    }
}

// F8 toggles the class panel. While the panel is shown F5 lists the class 0 totals as if nothing
// were ticked; once it is hidden again the ticked classes are added up.
TEST_F(OverallRankingScreen, TickedClassesAreSummedAndAShownPanelIgnoresThem)
{
    open(3);
    screen->vaClass->item(0, 0)->setCheckState(Qt::Checked);
    screen->vaClass->item(1, 0)->setCheckState(Qt::Checked);
    EXPECT_EQ(screen->tickedClasses(), (std::vector<int>{1, 2}));
    press(screen, Qt::Key_F8);
    EXPECT_FALSE(screen->Frame1->isHidden());
    press(screen, Qt::Key_F5);
    EXPECT_EQ(gridRows(grid(2)), kOverall) << "panel shown: the ticks are not read";
    press(screen, Qt::Key_F8);
    press(screen, Qt::Key_F5);
    // For 10 the classes give 10.0 + 15.0 = 25.0, level with the 25.0 of 20, so both rank 1 and
    // the next rank is 3. Correction 3 sorts before 7. The row of 30 without points still brings
    // it into the list, at 0.0.
    EXPECT_EQ(gridRows(grid(2)), texts({"1|20|西水会|25.0|3", "1|10|東水会|25.0|7", "3|30|南水会|0.0|0"}));
    EXPECT_EQ(gridRows(grid(0)), QStringList{}) << "no men's totals in classes 1 and 2";
}

// Row numbers refer to the order F5 left, since typing moves no row: in the overall list row 2 is
// 20 and row 3 is 10.
TEST_F(OverallRankingScreen, SortStoresTypedCorrectionsIntoTheirOwnListAndReordersTies)
{
    open(3);
    press(screen, Qt::Key_F5);
    EXPECT_FALSE(typeInto(grid(2), 2, 4, QStringLiteral("99.0"))) << "only the correction takes typing";
    EXPECT_FALSE(typeInto(grid(2), 2, 1, QStringLiteral("7")));
    ASSERT_TRUE(typeInto(grid(2), 2, 5, QStringLiteral("9"))); // 西水会
    ASSERT_TRUE(typeInto(grid(2), 2, 5, QStringLiteral("6"))); // the later typing wins
    ASSERT_TRUE(typeInto(grid(2), 3, 5, QString()));           // 東水会: emptied
    ASSERT_TRUE(typeInto(grid(0), 1, 5, QStringLiteral("4"))); // men's 東水会
    // The women's tab is brought to the front, so the sort must also store what was typed on the
    // two tabs behind it.
    screen->SSTab1->setCurrentIndex(1);
    press(screen, Qt::Key_F1);

    // The emptied correction of 10 is stored as 0 in place of its old 2, and the men's 4 goes to
    // the row of kind 1, leaving the overall row of the same code alone.
    EXPECT_EQ(meet.dump(QStringLiteral("SELECT trim(FLDB), FLDC, FLDF FROM SWPTOT WHERE FLDD = 0 ORDER BY 2, 1")),
              texts({"10|1|4", "20|1|0", "10|2|0", "10|3|0", "20|3|6", "30|3|0"}));
    EXPECT_EQ(gridRows(grid(2)), texts({"1|30|南水会|25.4|0", "2|10|東水会|25.0|0", "2|20|西水会|25.0|6"}));
    EXPECT_EQ(gridRows(grid(0)), texts({"1|20|西水会|12.0|0", "1|10|東水会|12.0|4"}));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(OverallRankingScreen, ACorrectionTheDatabaseRefusesIsKeptForTheNextSort)
{
    open(1);
    press(screen, Qt::Key_F5);
    ASSERT_TRUE(typeInto(grid(0), 1, 5, QStringLiteral("8")));
    // With the table renamed the sort's write fails, which has to bring up a message and must not
    // lose the typed 8.
    meet.exec(QStringLiteral("ALTER TABLE SWPTOT RENAME TO SWPTOT_AWAY"));
    press(screen, Qt::Key_F1);
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("総合結果印刷"));
    meet.exec(QStringLiteral("ALTER TABLE SWPTOT_AWAY RENAME TO SWPTOT"));
    press(screen, Qt::Key_F1);
    // Nothing is typed between the two sorts, so the 8 can come only from what the screen kept.
    // Mode 1 shows the overall list on the first tab, hence kind 3 for a value typed into grid 0.
    EXPECT_EQ(meet.dump(QStringLiteral("SELECT FLDF FROM SWPTOT WHERE FLDC = '3' AND FLDD = 0 AND trim(FLDB) = '30'")),
              texts({"8"}));
    EXPECT_EQ(gridRows(grid(0)).front(), QStringLiteral("1|30|南水会|25.4|8"));
}

TEST_F(OverallRankingScreen, PrintsTheListInFrontUnderMeetTitleAndClass)
{
    PdfPrints prints;
    open(3);
    screen->Combo1->setCurrentIndex(1); // 01  一般
    // The seed has no men's totals in class 1, so one is added before F5; without it the men's
    // page would have no row to look for.
    meet.exec(totalSql(30, '1', 1, QStringLiteral("   5.0")));
    press(screen, Qt::Key_F5);
    press(screen, Qt::Key_F4);
    screen->SSTab1->setCurrentIndex(2);
    press(screen, Qt::Key_F4);
    ASSERT_EQ(prints.files().size(), 2);
    const QString men = prints.text(prints.files()[0]);
    EXPECT_TRUE(men.contains(QStringLiteral("第１回県民大会"))) << men.toStdString();
    EXPECT_TRUE(men.contains(QRegularExpression(QStringLiteral("男\\s+子\\s+一般")))) << men.toStdString();
    EXPECT_TRUE(men.contains(QRegularExpression(QStringLiteral("1\\s+南水会\\s+5.0")))) << men.toStdString();
    EXPECT_TRUE(men.contains(QStringLiteral("1ページ")));
    EXPECT_TRUE(men.contains(QStringLiteral("TAVEL Swiming Result System")));
    EXPECT_FALSE(men.contains(QStringLiteral("団体番号"))) << "the target code is not printed";
    EXPECT_FALSE(men.contains(QStringLiteral("同得点修正"))) << "nor the tie correction";
    const QString overall = prints.text(prints.files()[1]);
    EXPECT_TRUE(overall.contains(QRegularExpression(QStringLiteral("総\\s+合\\s+一般")))) << overall.toStdString();
    // Columns count from 0 here but from 1 in text() and typeInto(), so this is the code column
    // that text() reads as 2.
    EXPECT_FALSE(grid(2).isColumnHidden(1)) << "the code column is back after printing";
}

TEST_F(OverallRankingScreen, WithoutAPrinterTheListSaysItCouldNotPrintAndTheScreenStaysAsItWas)
{
    PdfPrints prints;
    // A printer on which no print job can be started: its output cannot be created.
    printer::setSystemPrinterSurface(std::make_shared<printer::PrinterSurface>(
        printer::PrinterSurface::Output::PdfFolder, QStringLiteral("/proc/zu-no-printer")));
    open(3);
    screen->Combo1->setCurrentIndex(1);
    meet.exec(totalSql(30, '1', 1, QStringLiteral("   5.0")));
    press(screen, Qt::Key_F5);
    // Drops whatever was shown earlier, so that the count below covers the print attempt alone.
    boxes.clear();
    press(screen, Qt::Key_F4);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("印刷できませんでした。"));
    ASSERT_FALSE(screen.isNull());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(grid(0).isColumnHidden(1));
    EXPECT_TRUE(screen->Command4->isEnabled());
    EXPECT_TRUE(prints.files().isEmpty());
}

TEST_F(OverallRankingScreen, OpensByItsRegisteredNameAndEndsWithEsc)
{
    guiApp();
    points::registerScreens();
    ASSERT_TRUE(shell::openScreen(QStringLiteral("SWPR01"), nullptr));
    QPointer<points::SWPR01> opened = ui::forms::findLoaded<points::SWPR01>();
    ASSERT_FALSE(opened.isNull());
    EXPECT_FALSE(opened->Label1->text().isEmpty());
    press(opened, Qt::Key_Escape);
    // No event loop runs in the test, so a deletion the screen put off with deleteLater is carried
    // out here by hand. The check below accepts a deleted screen as well as one that is merely
    // hidden.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(opened.isNull() || !opened->isVisible());
}

} // namespace
