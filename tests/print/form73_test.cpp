/*
 * Tests the start list in two ways: the functions that build its lines, heading and message are
 * called directly, and the screen is driven through its boxes, its list and its keys. The
 * fixture's tests share a small meet and enter an event, then a heat, then print; the outcome is
 * read from the focus, the selected line, the message boxes and the PDF files. Tests that need a
 * longer list or fuller heats set up a meet of their own. The meet has to stand before the form is
 * built, and the window has to be active before focus is checked.
 */
#include "print/form73.h"
#include "print/start_list_lines.h"

#include "printing_meet.h"

#include "pdf_text.h"

#include "common/byte_text.h"

#include "platform/ui/list_control.h"
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace print {
namespace {

using test::PrintingMeet;

// Events 1, 5 and 12: the numbering has gaps, so positions and numbers differ.
const QString kEvents = QStringLiteral(R"SQL(
UPDATE 大会設定 SET 大会名1 = '春季大会';
INSERT INTO 選手マスター (選手番号, 性別, 氏名, 所属名称1, 主所属) VALUES (101, 1, '山田 太郎', '辰巳SC', 1);
INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES
 (1, 1, 1, '自由形', ' 100m', '予選', 2, 0),
 (5, 5, 2, '平泳ぎ', '  50m', 'Ｂ決勝', 1, 0),
 (12, 12, 1, '自由形', ' 100m', '決勝', 1, 0);
INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, エントリータイム) VALUES (1, 1, 4, 101, '   58.12');
)SQL");

// Gives each test a fresh meet and an open form. A widget holds the keyboard focus only while its
// window is active, so the constructor waits for activation; without that the hasFocus() checks
// could fail at random.
class StartListScreen : public testing::Test {
protected:
    StartListScreen() : meet_(kEvents)
    {
        form_.show();
        form_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form_));
    }
    // Types an event number and confirms it with Enter. The key goes to the box itself, because it
    // is the box's Enter that looks the number up in the list.
    void enterEvent(const QString& number)
    {
        form_.Text1->setFocus();
        form_.Text1->setText(number);
        QTest::keyClick(form_.Text1, Qt::Key_Return);
    }
    // Declared before the form, so the meet is set up first and outlives the form, which is
    // destroyed first.
    PrintingMeet meet_;
    Form73 form_;
};

TEST(StartListLines, LineAndHeadingLayout)
{
    // Sex code 3 comes out as 混合 in the line below.
    const StartListEvent event{7, 3, QStringLiteral("メドレーリレー"), QStringLiteral(" 400m"),
                               QStringLiteral("一般"), QStringLiteral("タイム決勝")};
    const QString withClass = startListLine(event, true);
    EXPECT_EQ(withClass, QStringLiteral("  7  混合  メドレーリレー   400m  一般                  タイム決勝"));
    // The round is cut back out of the finished line, so this has to change together with the
    // line's layout.
    EXPECT_EQ(startListRound(withClass), QStringLiteral("タイム決勝"));
    // Full-width characters count as two bytes. The columns before the class take 3+2+4+2+14+2+5+2
    // = 34 bytes, so the class fills bytes 35 to 54. Without classes those 20 bytes stay blank and
    // the round keeps its place.
    EXPECT_EQ(FNC_ByteMid(startListLine(event, false), 35, 20), QString(20, u' '));
    EXPECT_EQ(startListHeading(false),
              QStringLiteral(" No.  性別  種目             距離                        予決"));
}

TEST(StartListLines, EveryRefusalCodeGivesTheSameMessage)
{
    // Code 0 means the print went through, so there is no message at all.
    EXPECT_FALSE(startListMessage(0).has_value());
    for (short code = 1; code <= 5; ++code)
        EXPECT_EQ(startListMessage(code), QStringLiteral("印刷できませんでした。")) << code;
}

TEST_F(StartListScreen, TypedLettersSignsAndPointsAreErased)
{
    // One wrong character empties the whole box: "1a" leaves nothing, not "1". The check also runs
    // on setText(), so a test need not send single keys.
    for (const char* typed : {"1.", "+1", "-1", "a", "1a"}) {
        form_.Text1->setText(QString::fromUtf8(typed));
        EXPECT_EQ(form_.Text1->text(), QString()) << typed;
    }
    // A heat without an event is erased and the event box takes the focus.
    form_.Text2->setFocus();
    // The event box is empty here, because the last entry of the loop above was erased.
    form_.Text2->setText(QStringLiteral("2"));
    EXPECT_EQ(form_.Text2->text().trimmed(), QString());
    EXPECT_TRUE(form_.Text1->hasFocus());
    // An event number of 0 counts as no event, so the heat is erased again.
    form_.Text1->setText(QStringLiteral("0"));
    form_.Text2->setText(QStringLiteral("2"));
    EXPECT_EQ(form_.Text2->text().trimmed(), QString());
}

TEST_F(StartListScreen, EnterSelectsTheLineOfTheTypedNumberAndAFinalTakesHeatOne)
{
    // Event 12 is the third line of the list. Its number is padded to three places, and being a
    // final it gets heat 1 by itself, so the focus can go straight to the print button.
    enterEvent(QStringLiteral("12"));
    ASSERT_NE(form_.List1->currentItem(), nullptr);
    EXPECT_TRUE(form_.List1->currentItem()->text().startsWith(QStringLiteral(" 12")));
    EXPECT_EQ(form_.Text1->text(), QStringLiteral(" 12"));
    EXPECT_EQ(form_.Text2->text(), QStringLiteral(" 1"));
    EXPECT_TRUE(form_.Command5->hasFocus());

    // Event 2 is no event: the list stays where it was and the typed number stays.
    enterEvent(QStringLiteral("2"));
    // Were the number taken as a position, 2 would have selected the second line, event 5.
    EXPECT_TRUE(form_.List1->currentItem()->text().startsWith(QStringLiteral(" 12")));
    EXPECT_EQ(form_.Text1->text().trimmed(), QStringLiteral("2"));

    // A preliminary asks for the heat: the focus goes to the heat box.
    form_.Text2->clear();
    // Selecting a line fills the event box just as Enter does. The heat box was emptied first, so
    // finding it empty shows that a preliminary puts no heat in.
    form_.List1->setCurrentRow(0);
    EXPECT_EQ(form_.Text1->text(), QStringLiteral("  1"));
    EXPECT_EQ(form_.Text2->text(), QString());
    EXPECT_TRUE(form_.Text2->hasFocus());
}

TEST(StartListPaging, PagesMoveByFourteenLinesAndStopAtTheTop)
{
    QString sql = QStringLiteral("UPDATE 大会設定 SET 大会名1 = '春季大会';");
    // Sixty lines leave room to scroll down twice by 14 without reaching the end of the list.
    for (int i = 1; i <= 60; ++i)
        sql += QStringLiteral("INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組) VALUES (%1, 1, '自由形', ' 100m', '予選', 1);").arg(i);
    PrintingMeet meet(sql);
    Form73 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    struct Step {
        Qt::Key key;
        // The top line goes 0, 14, 28, then back to 14 and 0; the last F1 finds the list at the
        // top and must leave it there.
        int top;
    } steps[] = {{Qt::Key_F2, 14}, {Qt::Key_F2, 28}, {Qt::Key_F1, 14}, {Qt::Key_F1, 0}, {Qt::Key_F1, 0}};
    form.List1->setFocus();
    for (const auto& s : steps) {
        QTest::keyClick(form.List1, s.key);
        EXPECT_EQ(ui::ListControl::of(form.List1)->topIndex(), s.top) << s.key;
    }
}

TEST_F(StartListScreen, PrintsAnEventOrTellsWhyNot)
{
    // An empty heat and heat 0 are both accepted. Event 99 does not exist, and heat 3 lies beyond
    // the two heats of event 1.
    struct Case {
        const char* event;
        const char* heat;
        bool printed;
    } cases[] = {{"1", "", true}, {"1", "0", true}, {"99", "", false}, {"1", "3", false}};
    for (const auto& c : cases) {
        ui::ScriptedMessageBoxes boxes;
        // Files from earlier cases stay in the folder, so each case compares with the count just
        // before its own print.
        const int before = meet_.pdfFiles().size();
        form_.Text1->setText(QString::fromUtf8(c.event));
        // The heat is set after the event, since a heat without an event is erased at once.
        form_.Text2->setText(QString::fromUtf8(c.heat));
        QTest::keyClick(&form_, Qt::Key_F5);
        EXPECT_EQ(meet_.pdfFiles().size(), before + (c.printed ? 1 : 0)) << c.event << "/" << c.heat;
        if (c.printed) {
            EXPECT_TRUE(boxes.shown().empty());
        } else {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("印刷できませんでした。"));
            EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Information);
        }
        EXPECT_TRUE(form_.Command5->isEnabled());
    }
    // Both successful cases print event 1, so whichever file comes first holds its only swimmer.
    const QString text = test::pdfText(meet_.pdfFolder() + u'/' + meet_.pdfFiles().front());
    EXPECT_TRUE(text.contains(QStringLiteral("山田"))) << text.toStdString();
}

// Sixteen swimmers seeded into three heats of eight lanes: two heats fill the first page, and the
// third starts the second page under its heading instead of leaving its first lane behind.
TEST(StartListPrint, AHeatThatDoesNotFitBelowTheOthersStartsTheNextPageUnderItsHeading)
{
    QStringList swimmers, seats;
    for (int n = 1; n <= 16; ++n) {
        // One arg() call fills every %1, so swimmer 7 becomes number 7 with the name 選手7.
        swimmers << QStringLiteral("(%1, 1, '選手%1', '辰巳SC', 1)").arg(n);
        const int heat = n <= 5 ? 1 : n <= 10 ? 2 : 3; // five, five and six swimmers
        // The heats begin with swimmers 1, 6 and 11, and lanes count up from 2 in each. Swimmer 8
        // gets lane 2+8-6 = 4 and swimmer 16 lane 2+16-11 = 7.
        const int firstOfHeat = heat * 5 - 4;
        seats << QStringLiteral("(1, %1, %2, %3, '   58.00')").arg(heat).arg(2 + n - firstOfHeat).arg(n);
    }
    PrintingMeet meet(QStringLiteral("UPDATE 大会設定 SET 使用水路予選 = 8;\n"
                                     "INSERT INTO 選手マスター (選手番号, 性別, 氏名, 所属名称1, 主所属) VALUES %1;\n"
                                     "INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES "
                                     "(1, 1, 1, '自由形', ' 100m', '予選', 3, 0);\n"
                                     "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, エントリータイム) VALUES %2;")
                          .arg(swimmers.join(u','), seats.join(u',')));
    Form73 form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ui::ScriptedMessageBoxes boxes;
    form.Text1->setText(QStringLiteral("1"));
    form.Text2->setText(QString());
    QTest::keyClick(&form, Qt::Key_F5);
    ASSERT_EQ(meet.pdfFiles().size(), 1);
    const QStringList pages = report::test::pdfPages(meet.pdfFolder() + u'/' + meet.pdfFiles().front());
    ASSERT_EQ(pages.size(), 2);
    // The first pattern takes a line holding only a heat heading. The second takes a lane row: one
    // or two digits with or without text behind them, so an empty lane counts as a row too.
    const auto read = report::test::expectRowsUnderHeadings(
        pages, QRegularExpression(QStringLiteral(R"(^\s*第\s*\d+\s*組\s*$)")),
        QRegularExpression(QStringLiteral(R"(^\s*\d{1,2}(\s+\S.*)?$)")), true);
    EXPECT_EQ(read[1].all, QStringList{QStringLiteral("第 3 組")});
}

} // namespace
} // namespace print
