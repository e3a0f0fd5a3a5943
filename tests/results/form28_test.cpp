// The result entry screen driven by keys, as an operator enters a heat.
#include "results/form28.h"

#include "heat_fixture.h"
#include "common/swgene.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "gui_app.h"

#include <gtest/gtest.h>

using namespace results;
using namespace resultstest;

namespace {

class EntryScreen : public testing::Test {
protected:
    EntryScreen() { guiApp(); }
    ~EntryScreen() override { clearCurrentEvent(); }

    // Opens the screen on a heat of the given event with lanes 1 and 2 seeded.
    void open(const EventSpec& spec)
    {
        meet_ = std::make_unique<testsupport::MeetDatabase>(registerSql() + heatRowSql(spec, 1, 101) + heatRowSql(spec, 2, 102));
        opened_ = std::make_unique<testsupport::OpenedMeet>(meet_->path());
        setCurrentEvent(spec);
        form_ = std::make_unique<Form28>();
        ASSERT_TRUE(form_->load());
    }
    void type(QWidget* box, const QString& text)
    {
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->clear();
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }
    void press(QWidget* box, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(box, &down);
    }
    QString stored(int lane, const QString& column) const
    {
        return meet_->value(QStringLiteral("SELECT %1 FROM 記録マスター WHERE 水路 = %2").arg(column).arg(lane)).toString();
    }

    std::unique_ptr<testsupport::MeetDatabase> meet_;
    std::unique_ptr<testsupport::OpenedMeet> opened_;
    std::unique_ptr<Form28> form_;
    ui::ScriptedMessageBoxes boxes_;
};

TEST_F(EntryScreen, TypedSplitsAndGoalsAreStoredByF10)
{
    open(EventSpec{});
    EXPECT_EQ(form_->nameLabel(1)->text(), QStringLiteral("山田太郎"));
    EXPECT_EQ(form_->distanceHeader(1)->text(), QStringLiteral("  50m"));
    EXPECT_TRUE(form_->distanceHeader(2)->isHidden());
    EXPECT_FALSE(form_->goalBox(3)->isEnabled()) << "an empty lane is disabled";

    QLineEdit* cell = form_->splitCell(1, 1);
    type(cell, QStringLiteral("2534"));
    press(cell, Qt::Key_Return);
    EXPECT_EQ(cell->text(), QStringLiteral("25:34.0 "));
    EXPECT_EQ(form_->model().mLapCell[1][1], QStringLiteral("25:34.0  "));

    type(cell, QStringLiteral("30.1+"));
    press(cell, Qt::Key_Return);
    type(cell, QStringLiteral("75"));
    press(cell, Qt::Key_Return);
    ASSERT_EQ(boxes_.shown().size(), 2u);
    EXPECT_EQ(boxes_.shown()[0].text, QStringLiteral("指定以外の入力があります。"));
    EXPECT_EQ(boxes_.shown()[1].text, QStringLiteral("指定範囲外の入力があります。"));
    EXPECT_EQ(form_->model().mLapCell[1][1], QStringLiteral("25:34.0  ")) << "refused times store nothing";

    type(form_->goalBox(2), QStringLiteral("1:05.3"));
    press(form_->goalBox(2), Qt::Key_Return);
    press(form_->reasonBox(1), Qt::Key_Down);
    EXPECT_EQ(form_->model().mJiyu[1], 0) << "an arrow alone picks no reason";
    press(form_->reasonBox(1), Qt::Key_Down);
    press(form_->reasonBox(1), Qt::Key_Return);
    EXPECT_EQ(form_->model().mJiyu[1], 2);
    EXPECT_EQ(form_->goalBox(1)->text(), QString(8, QLatin1Char(' '))) << "a disqualified lane shows no goal";

    press(form_->goalBox(2), Qt::Key_F10);
    EXPECT_EQ(stored(2, QStringLiteral("ゴール")), QStringLiteral(" 1:05.3& "));
    EXPECT_EQ(stored(1, QStringLiteral("事由入力ステータス || 棄権電光マーク")), QStringLiteral("2DQ        "));
}

TEST_F(EntryScreen, AFailedSaveKeepsTheScreenAndItsEntries)
{
    open(EventSpec{});
    type(form_->goalBox(1), QStringLiteral("1:01.00"));
    press(form_->goalBox(1), Qt::Key_Return);
    meet_->exec(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 2:00.00 ' WHERE 水路 = 1"));
    boxes_.push(ui::MsgAnswer::No);
    EXPECT_FALSE(form_->saveAndClose());
    EXPECT_EQ(form_->model().mGoal[1], QStringLiteral(" 1:01.00 "));
    EXPECT_EQ(stored(1, QStringLiteral("ゴール")), QStringLiteral(" 2:00.00 "));
    EXPECT_TRUE(form_->saveAndClose()) << "the next save stores the typed goal";
    EXPECT_EQ(stored(1, QStringLiteral("ゴール")), QStringLiteral(" 1:01.0# "));
}

TEST_F(EntryScreen, SplitsOf1500mPageEightCellsAtATime)
{
    EventSpec spec;
    spec.distanceCode = 7;
    spec.lapCount = 60;
    spec.touchPad = 3;
    open(spec);
    for (int page = 0; page < 7; ++page)
        press(form_->goalBox(1), Qt::Key_F2);
    EXPECT_EQ(form_->model().mPage, 7);
    EXPECT_EQ(form_->distanceHeader(1)->text(), QStringLiteral("1425m"));
    EXPECT_EQ(form_->distanceHeader(3)->text(), QStringLiteral("1475m"));
    EXPECT_TRUE(form_->distanceHeader(4)->isHidden());
    EXPECT_TRUE(form_->splitCell(1, 4)->isHidden());
    press(form_->goalBox(1), Qt::Key_F2);
    EXPECT_EQ(form_->model().mPage, 7) << "no page past the last";
    press(form_->goalBox(1), Qt::Key_F1);
    EXPECT_EQ(form_->distanceHeader(1)->text(), QStringLiteral("1225m"));
}

TEST_F(EntryScreen, ShiftF9ClearsEveryTimeAndF9LeavesWithoutSaving)
{
    open(EventSpec{});
    type(form_->goalBox(1), QStringLiteral("1:01.00"));
    press(form_->goalBox(1), Qt::Key_Return);
    boxes_.push(ui::MsgAnswer::Yes);
    press(form_->goalBox(1), Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(form_->model().mGoal[1], kBlank9);
    boxes_.push(ui::MsgAnswer::Yes);
    press(form_->goalBox(1), Qt::Key_F9);
    EXPECT_EQ(boxes_.shown().back().text, QStringLiteral("結果を保存せず終了しますか？"));
    EXPECT_EQ(stored(1, QStringLiteral("ifnull(ゴール, '')")), QString());
}

} // namespace
