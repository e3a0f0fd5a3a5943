/*
 * Checks the deck sheet's selection screen and the fixed-width lines it works with. The DeckChoice
 * test builds lines and takes them apart again without a form. The others open Form14 on a small
 * meet, pick an event through the list or the boxes, and look at the boxes, the messages or the
 * recorded print. Picking a line fills the boxes, and F4 prints what they describe, asking first
 * when several programme rows fit. The lane counts, 8 for preliminaries and 10 for timed finals,
 * reveal which row was used.
 */
#include "print/deck_choice.h"
#include "print/form14.h"

#include "printing_meet.h"

#include "common/byte_text.h"
#include "common/swgene.h"
#include "platform/printer/recording_surface.h"
#include "platform/printer/system_printer.h"
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace print {
namespace {

using test::PrintingMeet;

// Classes 1 and 3 (no class 2); event 5 and event 40 are the same event held twice.
const QString kMeet = QStringLiteral(R"SQL(
UPDATE 大会設定 SET 大会名1 = '春季大会', クラス分け = 1, 使用水路予選 = 8, 使用水路タイム決勝 = 10;
INSERT INTO クラス (番号, クラス名称) VALUES (1, '一般'), (3, 'マスターズシニア部門');
INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES
 (5, 1, '自由形', ' 100m', '予選', 1, 1),
 (6, 2, 'メドレーリレー', ' 400m', 'タイム決勝', 1, 3),
 (7, 1, '自由形', ' 100m', '決勝', 1, 1),
 (40, 1, '自由形', ' 100m', 'タイム決勝', 1, 1);
INSERT INTO 選手マスター (選手番号, 性別, 氏名, 主所属) VALUES (11, 1, '山田 太郎', 1), (12, 1, '鈴木 一郎', 1);
INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム, 不参加) VALUES
 ('自由形', ' 100m', 1, 11, 1, '   59.00', 0),
 ('自由形', ' 100m', 3, 12, 1, '   58.00', 0);
)SQL");

class DeckScreen : public testing::Test {
protected:
    DeckScreen() : meet_(kMeet) { printer::setSystemPrinterSurface(recording_); }

    // Joins the texts of the whole recording. The line break after each one keeps a search from
    // matching across two neighbouring texts.
    QString printedText() const
    {
        QString all;
        for (const auto& op : recording_->ops())
            if (op.kind == printer::DrawOp::Kind::Text)
                all += op.text + u'\n';
        return all;
    }
    // Counts underlined texts, one for each lane of a heat form. The swimmers here fit into one
    // form, so the result is the lane count itself.
    int laneLines() const
    {
        int n = 0;
        for (const auto& op : recording_->ops())
            n += op.kind == printer::DrawOp::Kind::Text && op.font.underline ? 1 : 0;
        return n;
    }

    PrintingMeet meet_;
    std::shared_ptr<printer::RecordingSurface> recording_ = std::make_shared<printer::RecordingSurface>();
    ui::ScriptedMessageBoxes boxes_;
};

TEST(DeckChoice, LinesAndTheirFields)
{
    // The distance has a blank on both sides and only the leading one reaches the line, where the
    // column is five bytes wide.
    const ProgramRow row{12, 3, QStringLiteral(" 400m "), QStringLiteral("メドレーリレー"), QStringLiteral("タイム決勝"), 3, 1};
    const QString className = QStringLiteral("マスターズ　シニア　");
    const QString line = deckEventLine(row, className);
    // The class name starts at byte 52 and its ten full-width characters take 20 bytes, so the
    // line ends at byte 71.
    EXPECT_EQ(FNC_ByteLen(line), 71);
    const std::pair<int, QString> columns[] = {{1, QStringLiteral("  12")},   {11, QStringLiteral("混合")},
                                               {22, QStringLiteral("メドレーリレー")}, {41, QStringLiteral(" 400m")},
                                               {52, className}};
    for (const auto& [column, text] : columns)
        EXPECT_EQ(FNC_ByteMid(line, column, FNC_ByteLen(text)), text) << column;
    // The gaps between the columns, 6 + 7 + 5 + 6 = 24 bytes, must hold nothing but blanks.
    EXPECT_EQ(FNC_ByteMid(line, 5, 6) + FNC_ByteMid(line, 15, 7) + FNC_ByteMid(line, 36, 5) + FNC_ByteMid(line, 46, 6),
              QString(24, u' '));
    const DeckLineFields f = deckLineFields(line);
    EXPECT_EQ(f.eventNo, QStringLiteral("12"));
    EXPECT_EQ(f.stroke, QStringLiteral("メドレーリレー"));
    EXPECT_EQ(f.distance, QStringLiteral("400m"));
    // The number and distance come back trimmed, but the class name keeps its trailing full-width
    // blank. QString::trimmed would strip that character as well.
    EXPECT_EQ(f.className, className);
    EXPECT_EQ(deckDuplicateLine(row), QStringLiteral("  12  タイム決勝  "));
    EXPECT_EQ(deckDuplicateRound(deckDuplicateLine(row)), QStringLiteral("タイム決勝"));
    // Two places for the number, a blank, then the name filled up to 20 bytes: 一般 takes 4, leaving
    // 16 blanks.
    EXPECT_EQ(deckClassLine(3, QStringLiteral("一般")), QStringLiteral(" 3 一般") + QString(16, u' '));
}

TEST_F(DeckScreen, OnlyFirstRoundsAreListedAndAPickSetsTheBoxes)
{
    Form14 form;
    ASSERT_EQ(form.List1->count(), 3); // the final 7 is no first round
    // The rows are events 5, 6 and 40, so row 1 is event 6.
    form.List1->setCurrentRow(1);
    EXPECT_EQ(form.Combo[0]->currentText(), QStringLiteral("   6"));
    EXPECT_EQ(form.Combo[1]->currentText(), QStringLiteral("女子"));
    EXPECT_EQ(form.Combo[2]->currentText(), QStringLiteral("メドレーリレー"));
    EXPECT_EQ(form.Combo[3]->currentText().trimmed(), QStringLiteral("400m"));
    EXPECT_EQ(form.Combo[4]->currentText(), QStringLiteral("マスターズシニア部門")); // 10 full-width characters
}

TEST_F(DeckScreen, AnEventHeldTwiceAsksWhichThenPrintsThePickedRow)
{
    Form14 form;
    form.show();
    form.List1->setCurrentRow(2); // event 40
    // The picked line is event 40, yet event 5 has the same sex, stroke, distance and class, so
    // the question still comes up and nothing is printed.
    QTest::keyClick(&form, Qt::Key_F4);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, QStringLiteral("印刷対象が重複しています。\r\n印刷対象を選択して下さい。"));
    ASSERT_EQ(form.List2->count(), 2);
    EXPECT_EQ(form.List2->item(0)->text(), QStringLiteral("   5  予選        "));
    EXPECT_EQ(form.List2->item(1)->text(), QStringLiteral("  40  タイム決勝  "));
    EXPECT_FALSE(form.Frame2->isHidden());
    EXPECT_TRUE(recording_->ops().empty());

    form.List2->setCurrentRow(1);
    // Calls the handler directly; the row set just before is the one it prints.
    form.List2_DblClick();
    const QString text = printedText();
    EXPECT_TRUE(text.contains(QStringLiteral("競技No：  40"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("タイム決勝")));
    // Event 5 is a preliminary and would give 8 lanes, so 10 shows that the round of the picked
    // row was used.
    EXPECT_EQ(laneLines(), 10); // timed-final lanes
}

TEST_F(DeckScreen, TheClassIsChosenByItsNumberNotItsPlaceInTheBox)
{
    Form14 form;
    form.show();
    // The sex and stroke boxes are left as the form opens them; only the distance and class are
    // chosen.
    form.Combo[3]->setCurrentIndex(2); // 100m
    form.Combo[4]->setCurrentIndex(1); // class 3, the second class of the box
    QTest::keyClick(&form, Qt::Key_F4);
    const QString text = printedText();
    // The swimmer entered in class 3 must appear and the one in class 1 must not. Taking the place
    // in the box for the class number would miss class 3, since the meet has no class 2.
    EXPECT_TRUE(text.contains(QStringLiteral("鈴木 一郎"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("山田 太郎")));
    // No programme row for class 3: the number reads 未定 and the lanes are the larger count.
    EXPECT_TRUE(text.contains(QStringLiteral("競技No：未定")));
    EXPECT_EQ(laneLines(), 10);
}

TEST_F(DeckScreen, ArrowsAndEnterMoveBetweenTheBoxes)
{
    Form14 form;
    form.show();
    // Focus can only be checked in an active window, so the test waits for it before moving
    // between the boxes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    struct Case {
        int from;
        Qt::Key key;
        int to;
    } cases[] = {{0, Qt::Key_Return, 1}, {1, Qt::Key_Right, 2}, {3, Qt::Key_Right, 4},
                 {4, Qt::Key_Right, 4}, {1, Qt::Key_Left, 0}, {0, Qt::Key_Left, 0}};
    for (const auto& c : cases) {
        form.Combo[static_cast<size_t>(c.from)]->setFocus();
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_TRUE(form.Combo[static_cast<size_t>(c.to)]->hasFocus()) << c.from << " " << c.key;
    }
    // Typing an event number and leaving the box picks its line.
    form.Combo[0]->setFocus();
    // Setting the text alone is not enough; the line is looked up when the focus leaves the box.
    // The typed 40 has to find the padded "  40".
    form.Combo[0]->setEditText(QStringLiteral("40"));
    form.Combo[2]->setFocus();
    ASSERT_NE(form.List1->currentItem(), nullptr);
    EXPECT_TRUE(form.List1->currentItem()->text().startsWith(QStringLiteral("  40")));
    EXPECT_EQ(form.Combo[3]->currentText(), QStringLiteral(" 100m"));
}

TEST_F(DeckScreen, ClearingClassesReportsAReadErrorAndKeepsTheScreen)
{
    Form14 form;
    ASSERT_EQ(form.LsClass->count(), 2);
    form.LsClass->item(1)->setSelected(true);
    // Selecting an item from code does not emit itemClicked, so the signal is sent by hand to run
    // the handler that fills LsSort.
    emit form.LsClass->itemClicked(form.LsClass->item(1));
    ASSERT_EQ(form.LsSort->count(), 1);
    form.Command1_Click();
    // Clearing empties the chosen classes and leaves both classes listed.
    EXPECT_EQ(form.LsClass->count(), 2);
    EXPECT_EQ(form.LsSort->count(), 0);

    // With the table renamed, the next read of the classes fails while the form is still open.
    meet_.database().exec(QStringLiteral("ALTER TABLE クラス RENAME TO 古いクラス"));
    form.Command1_Click();
    // The flag is global and outlives the form, so it is reset for the tests that follow.
    swgene::gVerErrFlg = false;
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].title, form.windowTitle());
    // After the failed read the list stays empty and the button is disabled, but the form itself
    // remains usable for these checks.
    EXPECT_EQ(form.LsClass->count(), 0);
    EXPECT_FALSE(form.Command1->isEnabled());
}

} // namespace
} // namespace print
