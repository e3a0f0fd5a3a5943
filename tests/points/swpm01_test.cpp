/*
 * Tests the options screen, whose five groups of radio buttons stand for five numbered columns of
 * the single SWPSYS row. A click changes the cached values in swgene::gSysd, F9 brings back the
 * stored ones, and closing with F10 writes the row. F4 prints the list of point systems with the
 * stored options, whatever the buttons show. The printing tests capture the report's rows and also
 * read the text of the PDF it produces.
 */
#include "points/swpm01.h"

#include "common/swgene.h"
#include "gui_app.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/report/row_table.h"
#include "platform/ui/message_box.h"
#include "points_meet.h"
#include "print_work.h"
#include "screen_keys.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using pointstest::Options;
using pointstest::PointsMeet;

// Walks the groups in order, so with one button checked in each the first caption belongs to
// Option[0].
QStringList checkedCaptions(const points::SWPM01& screen)
{
    QStringList captions;
    for (const auto& group : screen.Option)
        for (const QRadioButton* button : group)
            if (button->isChecked())
                captions << button->text();
    return captions;
}

class OptionsScreen : public ::testing::Test {
protected:
    void SetUp() override { guiApp(); }
    ui::ScriptedMessageBoxes boxes;
};

TEST_F(OptionsScreen, MissingRowShowsFirstButtonsAndIsAddedOnClose)
{
    PointsMeet meet;
    meet.exec(QStringLiteral("DELETE FROM SWPSYS;"));
    // Created with new because WA_DeleteOnClose makes Qt delete the screen once F10 has closed it,
    // which an object on the stack would not survive.
    auto* screen = new points::SWPM01;
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    EXPECT_EQ(checkedCaptions(*screen), (QStringList{QStringLiteral("加盟団体番号"), QStringLiteral("総合"), QStringLiteral("全競技"),
                                                    QStringLiteral("同得点"), QStringLiteral("整数値")}));
    press(screen, Qt::Key_F10);
    // The row added has key 0 and then a 1 for each group: the stored value is the button's index
    // plus one.
    EXPECT_EQ(meet.dump(QStringLiteral("SELECT * FROM SWPSYS")), QStringList{QStringLiteral("0|1|1|1|1|1")});
}

TEST_F(OptionsScreen, ChoicesActOnTheCacheAndF9BringsBackTheStoredOptions)
{
    PointsMeet meet({}, Options{3, 1, 3, 1, false});
    points::SWPM01 screen;
    screen.show();
    EXPECT_TRUE(screen.Option[2][2]->isChecked()) << "a stored value of a disabled button is shown";
    EXPECT_FALSE(screen.Option[2][2]->isEnabled());

    screen.Option[0][1]->click();
    screen.Option[1][1]->click();
    // Group 0 is cached in element 43 and group 1 in element 44, and button index 1 gives 2 in
    // both. The table still holds 3 for group 0, which F9 brings back below.
    EXPECT_EQ(swgene::gSysd[43].toInt(), 2);
    EXPECT_EQ(swgene::gSysd[44].toInt(), 2);
    EXPECT_TRUE(screen.Option[2][2]->isChecked()) << "another group's choice is kept";
    EXPECT_EQ(screen.Label2->text(), QStringLiteral("集計をどの形で実行するかを選択します"));

    press(&screen, Qt::Key_F9);
    EXPECT_EQ(checkedCaptions(screen).first(), QStringLiteral("団体コード"));
    EXPECT_EQ(swgene::gSysd[43].toInt(), 3);
    EXPECT_EQ(screen.Label2->text(), QStringLiteral("集計をどの形で実行するかを選択します"));
}

TEST_F(OptionsScreen, CloseSavesTheChosenOptions)
{
    PointsMeet meet;
    auto* screen = new points::SWPM01;
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    screen->Option[0][3]->click();
    screen->Option[3][2]->click();
    screen->Option[4][1]->click();
    press(screen, Qt::Key_F10);
    // Button indexes 3, 2 and 1 are stored as 4, 3 and 2 for groups 0, 3 and 4; groups 1 and 2
    // were not touched and stay at 1.
    EXPECT_EQ(meet.dump(QStringLiteral("SELECT * FROM SWPSYS")), QStringList{QStringLiteral("0|4|1|1|3|2")});
}

class PointSystemListPrint : public OptionsScreen {
protected:
    // Must be declared before work, whose initializer asks this meet for its database folder.
    PointsMeet meet{QStringLiteral("INSERT INTO SWPNT (FLDA, FLDB, FLDC, FLDD, FLDE) VALUES (3, ' 9.5', '10.5', ' 8.5', ' 0.0');"
                                   "UPDATE SWPSYS SET FLDF = 2;"),
                    Options{2, 3, 2, 3, false}};
    pointstest::PrintWork work{meet.db().folder()};
};

TEST_F(PointSystemListPrint, PrintsEverySystemWithTheStoredOptions)
{
    points::SWPM01 screen;
    report::RowTable printed;
    // Capturing is set up before F4, because the work table is empty again once the print is over.
    pointstest::CapturedRows::capture(screen.CrystalReport1, printed);
    screen.Option[0][0]->click(); // chosen, not saved: the print shows the stored unit
    press(&screen, Qt::Key_F4);
    // The streamed text is evaluated only if the assertion fails, so shown()[0] is not read from
    // an empty list.
    ASSERT_TRUE(boxes.shown().empty()) << boxes.shown()[0].text.toStdString();

    ASSERT_EQ(printed.rows.size(), 3u);
    const std::vector<QVariant>& third = printed.rows[2];
    QStringList cells;
    for (int c = 0; c < 12; ++c)
        cells << third[size_t(c)].toString();
    // The print time differs from run to run, so a text of the expected 18 characters is replaced
    // by a fixed word. A text of another length stays and fails the comparison.
    cells[1] = cells[1].size() == 18 ? QStringLiteral("<time>") : cells[1];
    // The points are printed as whole numbers, with halves going to the even neighbour: 9.5 and
    // 10.5 both become 10, and 8.5 becomes 8.
    EXPECT_EQ(cells, (QStringList{QStringLiteral("3"), QStringLiteral("<time>"), QStringLiteral("所属名Ｎｏ."),
                                  QStringLiteral("総合・男女別"), QStringLiteral("決勝のみ"), QStringLiteral("分割（四捨五入）"),
                                  QStringLiteral("小数点以下第一位"), QStringLiteral("3"), QStringLiteral("10"),
                                  QStringLiteral("10"), QStringLiteral("8"), QStringLiteral("0")}));
    EXPECT_EQ(printed.rows[0][8].toString(), QStringLiteral("10")) << "system 1, place 1";
    EXPECT_EQ(work.workRows(QStringLiteral("設定印刷")), 0) << "emptied again";

    const QString page = pointstest::pdfText(screen.CrystalReport1.lastOutputFile());
    EXPECT_TRUE(page.contains(QStringLiteral("ポイント体系一覧"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("分割（四捨五入）"))) << page.toStdString();
}

TEST_F(PointSystemListPrint, NoPointSystemPrintsNothing)
{
    // Without a single point system F4 must stop at an error message and send nothing to the
    // printer.
    meet.exec(QStringLiteral("DELETE FROM SWPNT;"));
    points::SWPM01 screen;
    press(&screen, Qt::Key_F4);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("処理選択メニュー"));
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Critical);
    EXPECT_FALSE(work.printedAny());
}

} // namespace
