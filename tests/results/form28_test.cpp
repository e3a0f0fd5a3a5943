// The result entry screen driven by keys, as an operator enters a heat.
#include "results/form28.h"

#include "entry_screen.h"

#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "shell/click_label.h"
#include "system_colours.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace results;
using namespace resultstest;

namespace {

// Works the entry form by keys and clicks and compares its controls, its model and the rows in the
// meet database. A test sets up an event and heat, opens the form, types into a box and confirms
// with Enter, which moves the time into the model; saving then writes the lanes to the database.
// Answers to questions are queued in boxes_ before the key that raises them, and the messages
// shown are read from it afterwards. Boxes are addressed by lane and by position on the current
// page, while the model counts cells over the whole distance.
TEST_F(EntryScreen, TypedSplitsAndGoalsAreStoredByF10)
{
    open(EventSpec{});
    EXPECT_EQ(form_->nameLabel(1)->text(), QStringLiteral("山田太郎"));
    EXPECT_EQ(form_->distanceHeader(1)->text(), QStringLiteral("  50m"));
    EXPECT_TRUE(form_->distanceHeader(2)->isHidden());
    EXPECT_FALSE(form_->goalBox(3)->isEnabled()) << "an empty lane is disabled";

    QLineEdit* cell = form_->splitCell(1, 1);
    // Without a colon the last two digits are seconds and those before them minutes, so 2534
    // becomes 25:34. The box shows eight characters and the model keeps nine.
    type(cell, QStringLiteral("2534"));
    press(cell, Qt::Key_Return);
    EXPECT_EQ(cell->text(), QStringLiteral("25:34.0 "));
    EXPECT_EQ(form_->model().mLapCell[1][1], QStringLiteral("25:34.0  "));

    // Two different refusals: a character that is not allowed, then 75, which is well formed but
    // over 59 seconds.
    type(cell, QStringLiteral("30.1+"));
    press(cell, Qt::Key_Return);
    type(cell, QStringLiteral("75"));
    press(cell, Qt::Key_Return);
    // ASSERT, because the next lines index into the list.
    ASSERT_EQ(boxes_.shown().size(), 2u);
    EXPECT_EQ(boxes_.shown()[0].text, QStringLiteral("指定以外の入力があります。"));
    EXPECT_EQ(boxes_.shown()[1].text, QStringLiteral("指定範囲外の入力があります。"));
    EXPECT_EQ(form_->model().mLapCell[1][1], QStringLiteral("25:34.0  ")) << "refused times store nothing";

    type(form_->goalBox(2), QStringLiteral("1:05.3"));
    press(form_->goalBox(2), Qt::Key_Return);
    press(form_->reasonBox(1), Qt::Key_Down);
    EXPECT_EQ(form_->model().mJiyu[1], 0) << "an arrow alone picks no reason";
    // The second Down reaches index 2, 失格, and only Return turns it into status 2.
    press(form_->reasonBox(1), Qt::Key_Down);
    press(form_->reasonBox(1), Qt::Key_Return);
    EXPECT_EQ(form_->model().mJiyu[1], 2);
    EXPECT_EQ(form_->goalBox(1)->text(), QString(8, QLatin1Char(' '))) << "a disqualified lane shows no goal";

    press(form_->goalBox(2), Qt::Key_F10);
    // F10 pressed in lane 2 stores lane 1 as well. In the goal column the last place holds & when
    // no hundredths were typed.
    EXPECT_EQ(stored(2, QStringLiteral("ゴール")), QStringLiteral(" 1:05.3& "));
    EXPECT_EQ(stored(1, QStringLiteral("事由入力ステータス || 棄権電光マーク")), QStringLiteral("2DQ        "));
}

TEST_F(EntryScreen, SplitsOf1500mPageEightCellsAtATime)
{
    EventSpec spec;
    // These settings give 60 laps of 25 m. The last lap ends at the goal, so there are 59 split
    // cells.
    spec.distanceCode = 7;
    spec.lapCount = 60;
    spec.touchPad = 3;
    open(spec);
    // The scroll bar counts pages from 0: 59 cells in eights need 8 pages, so its maximum is 7.
    EXPECT_EQ(form_->findChild<QScrollBar*>()->maximum(), 7) << "59 cells on 8 pages";
    for (int page = 0; page < 7; ++page)
        press(form_->goalBox(1), Qt::Key_F2);
    EXPECT_EQ(form_->model().mPage, 7);
    // Page 7 starts at cell 7 * 8 + 1 = 57, and 57 * 25 m is 1425 m. Cells 57 to 59 fill three
    // columns and the other columns are hidden.
    EXPECT_EQ(form_->distanceHeader(1)->text(), QStringLiteral("1425m"));
    EXPECT_EQ(form_->distanceHeader(3)->text(), QStringLiteral("1475m"));
    EXPECT_TRUE(form_->distanceHeader(4)->isHidden());
    EXPECT_TRUE(form_->splitCell(1, 4)->isHidden());
    EXPECT_EQ(form_->findChild<QScrollBar*>()->value(), 7);
    press(form_->goalBox(1), Qt::Key_F2);
    EXPECT_EQ(form_->model().mPage, 7) << "no page past the last";
    press(form_->goalBox(1), Qt::Key_F1);
    // One page back starts at cell 49, 49 * 25 m = 1225 m.
    EXPECT_EQ(form_->distanceHeader(1)->text(), QStringLiteral("1225m"));
}

TEST_F(EntryScreen, ShiftF9ClearsEveryTimeAndF9LeavesWithoutSaving)
{
    open(EventSpec{});
    type(form_->goalBox(1), QStringLiteral("1:01.00"));
    press(form_->goalBox(1), Qt::Key_Return);
    // The answer must be queued first, as the question is asked and answered while the key press
    // is being handled.
    boxes_.push(ui::MsgAnswer::Yes);
    press(form_->goalBox(1), Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(form_->model().mGoal[1], kBlank9);
    boxes_.push(ui::MsgAnswer::Yes);
    press(form_->goalBox(1), Qt::Key_F9);
    EXPECT_EQ(boxes_.shown().back().text, QStringLiteral("結果を保存せず終了しますか？"));
    // ifnull turns a goal that was never stored into an empty text, so the comparison does not
    // depend on NULL.
    EXPECT_EQ(stored(1, QStringLiteral("ifnull(ゴール, '')")), QString());
}

TEST_F(EntryScreen, TwelveSplitCellsMakeTwoPages)
{
    EventSpec spec; // 300 m with 25 m laps
    spec.distanceCode = 5;
    // The cells number one less than the laps: 12, or one full page and a second page of four.
    spec.lapCount = 13;
    spec.touchPad = 3;
    open(spec);
    auto* bar = form_->findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    // isVisibleTo asks whether the bar would show if the form did, so the form need not be on
    // screen.
    EXPECT_TRUE(bar->isVisibleTo(form_.get()));
    EXPECT_EQ(bar->maximum(), 1);
    // Buttons are found by position among the form's children: 0 is F1 and 1 is F2. Adding a
    // button before them would break this.
    QPushButton* f2 = form_->findChildren<QPushButton*>().at(1);
    EXPECT_EQ(f2->text(), QStringLiteral("次頁"));
    EXPECT_TRUE(f2->isEnabled());

    type(form_->splitCell(1, 1), QStringLiteral("15.00"));
    press(form_->splitCell(1, 1), Qt::Key_Return);
    press(form_->goalBox(1), Qt::Key_F2);
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(form_->distanceHeader(1)->text(), QStringLiteral(" 225m"));
    EXPECT_EQ(form_->distanceHeader(4)->text(), QStringLiteral(" 300m"));
    EXPECT_TRUE(form_->distanceHeader(5)->isHidden());
    EXPECT_FALSE(form_->splitCell(1, 4)->isHidden());
    EXPECT_TRUE(form_->splitCell(1, 5)->isHidden());
    // The same box now stands for another cell, so the 15.00 typed on the first page must not
    // appear here.
    EXPECT_EQ(form_->splitCell(1, 1)->text(), kEmptyBoxText) << "cell 9 of the lane";

    type(form_->splitCell(1, 1), QStringLiteral("2:15.00"));
    press(form_->splitCell(1, 1), Qt::Key_Return);
    // Box 1 on page 1 writes to cell 1 * 8 + 1 = 9, not to cell 1, which still holds 15.00 when F1
    // goes back.
    EXPECT_EQ(form_->model().mLapCell[1][9], QStringLiteral(" 2:15.00 "));
    press(form_->goalBox(1), Qt::Key_F2);
    EXPECT_EQ(bar->value(), 1) << "no page past the last";
    press(form_->goalBox(1), Qt::Key_F1);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(form_->distanceHeader(1)->text(), QStringLiteral("  25m"));
    EXPECT_EQ(form_->splitCell(1, 1)->text(), QStringLiteral("   15.00"));
}

TEST_F(EntryScreen, EightSplitCellsOrFewerKeepThePageKeysIdle)
{
    open(EventSpec{}); // 100 m with 50 m laps: one split cell
    // With nothing to page through, the first button shows only its key name.
    const QList<QPushButton*> buttons = form_->findChildren<QPushButton*>();
    EXPECT_EQ(buttons.at(0)->text(), QStringLiteral("F1"));
    EXPECT_FALSE(buttons.at(0)->isEnabled());
    EXPECT_FALSE(buttons.at(1)->isEnabled());
    EXPECT_FALSE(form_->findChild<QScrollBar*>()->isVisibleTo(form_.get()));
    press(form_->goalBox(1), Qt::Key_F2);
    EXPECT_EQ(form_->model().mPage, 0);
    EXPECT_EQ(form_->distanceHeader(1)->text(), QStringLiteral("  50m"));
}

TEST_F(EntryScreen, YesToTheOverwriteQuestionStoresTheTypedGoalAndCloses)
{
    open(EventSpec{});
    enterGoal(1, QStringLiteral("1:01.00"));
    // Changes the row after the form has loaded it, as another terminal would. The save finds a
    // goal it did not read and has to ask.
    meet_->exec(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 2:00.00 ' WHERE 水路 = 1"));
    boxes_.push(ui::MsgAnswer::Yes);
    // Called directly rather than through F10, so that the result can be checked too.
    EXPECT_TRUE(form_->saveAndClose());
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, QStringLiteral("他の端末がデータを変更しました。（水路 1：1:01.00）\rこのデータを上書き保存しますか？"));
    EXPECT_EQ(stored(1, QStringLiteral("ゴール")), QStringLiteral(" 1:01.0# "));
    EXPECT_EQ(stored(2, QStringLiteral("事由入力ステータス")), QStringLiteral("0")) << "the later lanes are stored too";
}

TEST_F(EntryScreen, ARefusedSplitInLaneNineGetsASecondMessage)
{
    EventSpec spec;
    // Ten lanes, so that lanes 9 and 10 exist and can be typed into.
    spec.laneCount = 10;
    open(spec, heatRowSql(spec, 1, 101) + heatRowSql(spec, 9, 102) + heatRowSql(spec, 10, 101));
    // Lanes 1 and 10 are the comparison: the same typing gives them one message only.
    const struct {
        int lane;
        QStringList messages;
    } cases[] = {
        {1, {QStringLiteral("指定範囲外の入力があります。")}},
        {9, {QStringLiteral("指定範囲外の入力があります。"), QStringLiteral("入力形式が正しくありません。")}},
        {10, {QStringLiteral("指定範囲外の入力があります。")}},
    };
    for (const auto& c : cases) {
        // Without this the messages of the lane before would be counted again.
        boxes_.clear();
        type(form_->splitCell(c.lane, 1), QStringLiteral("75"));
        press(form_->splitCell(c.lane, 1), Qt::Key_Return);
        QStringList shown;
        for (const auto& box : boxes_.shown())
            shown << box.text;
        EXPECT_EQ(shown, c.messages) << "lane " << c.lane;
        EXPECT_EQ(form_->model().mLapCell[c.lane][1], kEmptyCellText) << "lane " << c.lane;
    }
}

TEST_F(EntryScreen, AScreenWhoseHeatCouldNotBeLoadedClosesWithF10)
{
    EventSpec spec;
    testsupport::MeetDatabase meet(registerSql() + heatRowSql(spec, 1, 101));
    testsupport::OpenedMeet opened(meet.path());
    setCurrentEvent(spec);
    dao::Workspace other;
    auto otherDb = other.openDatabase(meet.path());
    // A second workspace holds this table closed to reading and writing, so load() must fail. The
    // recordset has to stay in scope until then, which is why the test builds its own meet and
    // form.
    auto held = otherDb->openRecordset(QStringLiteral("選手マスター"), dao::RecordsetType::Table,
                                       dao::RecordsetOption::DenyRead | dao::RecordsetOption::DenyWrite);
    Form28 form;
    ASSERT_FALSE(form.load());
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_TRUE(form.saveAndClose());
    EXPECT_EQ(boxes_.shown().size(), 1u) << "nothing to store, nothing more to say";
    // The '-' stands for NULL: closing wrote nothing to the row.
    EXPECT_EQ(meet.value(QStringLiteral("SELECT ifnull(ゴール, '-') FROM 記録マスター WHERE 水路 = 1")).toString(), QStringLiteral("-"));
}

// A heat not seeded yet opens with every lane empty; a lane number opens one, and F10 stores
// it in the heat, beside another heat's rows that stay as they were.
TEST_F(EntryScreen, AHeatWithoutRowsOpensWithEveryLaneEmpty)
{
    EventSpec spec;
    // The same event with only the heat changed, so its rows must neither show in heat 1 nor be
    // altered by the save.
    EventSpec seeded = spec;
    seeded.heat = 2;
    open(spec, QStringLiteral("INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) "
                              "VALUES (5, 1, '自由形', ' 100m', 'タイム決勝', 2, 0);")
                   + heatRowSql(seeded, 1, 101));
    EXPECT_TRUE(boxes_.shown().empty());
    for (int lane = 1; lane <= 8; ++lane) {
        SCOPED_TRACE(lane);
        // Lanes within the lane count stay visible when empty; they are only disabled.
        EXPECT_TRUE(form_->goalBox(lane)->isVisibleTo(form_.get()));
        EXPECT_FALSE(form_->goalBox(lane)->isEnabled());
        EXPECT_EQ(form_->nameLabel(lane)->text(), QString());
    }
    form_->show();
    clickLaneNumber(3);
    ASSERT_TRUE(form_->goalBox(3)->isEnabled());
    enterGoal(3, QStringLiteral("1:10.00"));
    press(form_->goalBox(3), Qt::Key_F10);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_TRUE(boxes_.shown().empty());
    // Heat, lane, entrant and goal for each row, sorted in the subquery. Heat 1 gets a row for
    // lane 3 alone, with entrant 0. The two blanks before 2:1:101 are the goal's ninth character
    // and the separator.
    EXPECT_EQ(meet_->value(QStringLiteral("SELECT group_concat(組 || ':' || 水路 || ':' || 選手番号 || ':' || ifnull(ゴール, ''), ' ') "
                                          "FROM (SELECT * FROM 記録マスター ORDER BY 組, 水路)"))
                  .toString(),
              QStringLiteral("1:3:0: 1:10.0#  2:1:101:"));
}

TEST_F(EntryScreen, AHeatIsEnteredAndSavedByKeyboardAlone)
{
    open(EventSpec{});
    form_->show();
    QApplication::processEvents();
    const auto focused = [this] { return form_->focusWidget(); };
    // Asks for the focused box at each step, so the test follows the focus as an operator's typing
    // would.
    const auto typeHere = [this, &focused](const QString& text) {
        type(focused(), text);
        press(focused(), Qt::Key_Return);
    };
    ASSERT_EQ(focused(), form_->splitCell(1, 1));
    typeHere(QStringLiteral("30.00"));
    ASSERT_EQ(focused(), form_->splitCell(2, 1)) << "Enter goes down the column";
    typeHere(QStringLiteral("31.5"));
    ASSERT_EQ(focused(), form_->splitCell(1, 1)) << "and round to the first lane";
    press(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), form_->goalBox(1));
    typeHere(QStringLiteral("1:02.00"));
    ASSERT_EQ(focused(), form_->goalBox(2));
    // A time without a colon again: 104.31 is 1 minute and 4.31 seconds.
    typeHere(QStringLiteral("104.31"));
    ASSERT_EQ(focused(), form_->goalBox(1));
    press(focused(), Qt::Key_Right);
    ASSERT_EQ(focused(), form_->reasonBox(1));
    press(focused(), Qt::Key_F10);
    EXPECT_FALSE(form_->isVisible()) << "F10 saved and closed";
    // ラップ1 holds cells of nine characters, so 18 cover the 50 m split and the goal, which fills
    // the last cell. There the time ends in a plain 0, while the goal column has # in that place.
    EXPECT_EQ(stored(1, QStringLiteral("ゴール || '|' || substr(ラップ1, 1, 18)")), QStringLiteral(" 1:02.0# |   30.00  1:02.00 "));
    EXPECT_EQ(stored(2, QStringLiteral("ゴール || '|' || substr(ラップ1, 1, 18)")), QStringLiteral(" 1:04.31 |   31.5   1:04.31 "));
}

TEST_F(EntryScreen, ALaneNumberOpensAnEmptyLaneAndALaneWithAReasonRefusesAGoal)
{
    open(EventSpec{});
    form_->show();
    form_->activateWindow();
    QApplication::processEvents();
    // ASSERT, because without an active window the boxes get no focus events and the checks below
    // would mean nothing.
    ASSERT_EQ(QApplication::activeWindow(), form_.get()) << "focus changes reach the boxes";
    const QList<shell::ClickLabel*> numbers = form_->findChildren<shell::ClickLabel*>();
    // Each lane has two number labels, so the right-hand one of lane 3 is at (3 - 1) * 2 + 1 = 5.
    shell::ClickLabel* lane3 = numbers.at(5); // the right-hand number of lane 3
    ASSERT_EQ(lane3->text(), QStringLiteral("   3"));
    ASSERT_FALSE(form_->goalBox(3)->isEnabled());
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lane3, &click);
    EXPECT_TRUE(form_->goalBox(3)->isEnabled());
    EXPECT_EQ(form_->goalBox(3)->text(), QStringLiteral("     ."));
    EXPECT_EQ(form_->focusWidget(), form_->goalBox(3));
    enterGoal(3, QStringLiteral("1:10.00"));
    EXPECT_EQ(form_->focusWidget(), form_->goalBox(1)) << "past the empty lanes 4 to 8 round to lane 1";

    press(form_->reasonBox(2), Qt::Key_Down);
    press(form_->reasonBox(2), Qt::Key_Return); // 棄権
    form_->goalBox(2)->setFocus();
    // Lane 2 already has a reason, so the time is dropped, but Enter must still move the focus to
    // the next lane in use.
    enterGoal(2, QStringLiteral("1:00.00"));
    EXPECT_EQ(form_->goalBox(2)->text(), QString(8, QLatin1Char(' ')));
    EXPECT_EQ(form_->model().mGoal[2], kEmptyCellText) << "no goal taken";
    EXPECT_EQ(form_->focusWidget(), form_->goalBox(3)) << "Enter still moves on";

    press(form_->goalBox(3), Qt::Key_F10);
    EXPECT_EQ(stored(3, QStringLiteral("選手番号 || '|' || ゴール")), QStringLiteral("0| 1:10.0# "));
    // The model keeps the empty text for the goal; it is the save that writes 99:99.99 for a
    // withdrawn lane.
    EXPECT_EQ(stored(2, QStringLiteral("事由入力ステータス || '|' || ゴール")), QStringLiteral("1|99:99.99 "));
}

TEST_F(EntryScreen, EscInASplitCellDropsTheTypingUnlessEnterConfirmsTheEmptyCell)
{
    open(EventSpec{});
    QLineEdit* cell = form_->splitCell(1, 1);
    type(cell, QStringLiteral("30.00"));
    press(cell, Qt::Key_Return);
    // Esc empties only the box. The model still holds 30.00, so leaving with Down brings it back.
    press(cell, Qt::Key_Escape);
    EXPECT_EQ(cell->text(), kEmptyBoxText);
    press(cell, Qt::Key_Down);
    EXPECT_EQ(cell->text(), QStringLiteral("   30.00"));
    EXPECT_EQ(form_->model().mLapCell[1][1], QStringLiteral("   30.00 "));
    press(cell, Qt::Key_Escape);
    // Enter right after Esc confirms the empty box, and only this clears the cell in the model.
    press(cell, Qt::Key_Return);
    EXPECT_EQ(form_->model().mLapCell[1][1], kEmptyCellText);
}

// A lane in use shows its name, split cells, goal and reason on the box background; an empty
// lane shows them on the button face, until its number opens it.
TEST_F(EntryScreen, LaneRowsShowTheBoxBackgroundInUseAndTheButtonFaceEmpty)
{
    testsupport::DistinctSystemColours colours;
    open(EventSpec{});
    form_->show();
    const auto shown = [this](int lane) {
        QStringList names;
        // The list's type is written out because labels and line edits have no common type a
        // braced list could deduce.
        for (QWidget* control : std::initializer_list<QWidget*>{form_->nameLabel(lane), form_->splitCell(lane, 1), form_->goalBox(lane)})
            names << testsupport::backColourShown(*control).name();
        return names.join(QLatin1Char(' '));
    };
    // The same colour name three times, one for each control joined in the lambda, so a single
    // control in another colour fails the comparison.
    const QString inUse = QStringList(3, colours.kBoxBackground.name()).join(QLatin1Char(' '));
    const QString empty = QStringList(3, colours.kButtonFace.name()).join(QLatin1Char(' '));
    EXPECT_EQ(shown(1), inUse);
    EXPECT_EQ(shown(3), empty);
    shell::ClickLabel* lane3 = form_->findChildren<shell::ClickLabel*>().at(5);
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lane3, &click);
    EXPECT_EQ(shown(3), inUse);
}

} // namespace
