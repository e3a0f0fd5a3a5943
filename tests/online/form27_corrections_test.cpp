// The online heat screen's corrections by hand: the correction box, the false start, the
// lap-counter sliders, the tab control and the swimmer information.
#include "form27_screen.h"

#include "common/swgene.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

using namespace online;
using namespace onlinetest;

namespace {

// Drives the heat screen by sending focus and key events straight to its controls, then checks the
// widgets, the heat model and the stored record rows. Sending is synchronous, so each result can
// be read on the next line. The fixture's open() makes a fresh screen from the current swgene
// values, so a test that varies the set-up writes those globals first. Focus events matter because
// entering the correction box takes the screen offline and leaving it after an accepted time
// brings it back.
void send(QWidget* w, QEvent::Type type)
{
    QFocusEvent event(type);
    QApplication::sendEvent(w, &event);
}

void enter(QWidget* w)
{
    // A key press without a release is enough here, as the screen acts on the press.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &key);
}

TEST_F(OnlineScreen, TheCorrectionBoxWritesItsSplitAndKeepsTheFocusAfterARefusal)
{
    Form27& f = open();
    aimAtSplit(1, 1);
    QLineEdit* box = f.correctionBox();
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(f.tabs()->currentIndex(), 1);
    send(box, QEvent::FocusIn);
    EXPECT_FALSE(f.isOnline());

    box->setText(QStringLiteral("31.5x"));
    enter(box);
    EXPECT_EQ(boxes_.shown().size(), 1u);
    send(box, QEvent::FocusOut); // the refusal keeps the box, and the screen offline
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(f.isOnline());

    box->setText(QStringLiteral("31.50"));
    enter(box);
    // A stored split takes 9 characters: the time right-aligned in 8, then a space. "31.50" thus
    // becomes three spaces, the five characters and one space.
    EXPECT_EQ(stored(1, "substr(ラップ1, 1, 9)"), QStringLiteral("   31.50 "));
    send(box, QEvent::FocusOut);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(f.isOnline());
}

TEST_F(OnlineScreen, TheFalseStartResetsEveryLapCounterUnlessDeclined)
{
    for (const ui::MsgAnswer answer : {ui::MsgAnswer::No, ui::MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == ui::MsgAnswer::Yes ? "Yes" : "No");
        Form27& f = open();
        // Lane 1 gets a first lap in place 1, which moves its lapNo from 1 to 2. Without it a
        // reset could not be told from a declined one.
        f.takeFrame(frame('1', '1', "31.50", 'L'));
        // The answer has to be queued before the click, because the click runs through the
        // question before it returns.
        boxes_.push(answer);
        f.button(0)->click();
        EXPECT_EQ(boxes_.shown().back().text, QStringLiteral("フライング処理を行います。"));
        const bool reset = answer == ui::MsgAnswer::Yes;
        // This label reads 50m after either answer; the distance, lapNo and place below are what
        // tell a reset from a refusal.
        EXPECT_EQ(f.counterLabel(1)->text(), QStringLiteral("  50m"));
        EXPECT_EQ(f.distanceLabel(1)->text(), reset ? QStringLiteral("     ") : QStringLiteral("  50"));
        EXPECT_EQ(f.heat().view[1].lapNo, reset ? 1 : 2);
        EXPECT_EQ(f.heat().view[1].place, reset ? QStringLiteral("  ") : QStringLiteral(" 1"));
        EXPECT_TRUE(f.isOnline());
    }
}

TEST_F(OnlineScreen, TheSliderSetsTheLapCounterOfTheNextFrame)
{
    Form27& f = open();
    QSlider* slider = f.slider(1);
    EXPECT_FALSE(slider->isEnabled());
    // The slider stays disabled until the lane's check box is ticked. Its value counts from 0, so
    // 0 stands for the 50m lap and 1 for the 100m lap.
    f.sliderCheck(1)->setChecked(true);
    EXPECT_TRUE(slider->isEnabled());
    slider->setValue(1);
    EXPECT_EQ(f.counterLabel(1)->text(), QStringLiteral(" 100m"));
    slider->setValue(0);
    EXPECT_EQ(f.counterLabel(1)->text(), QStringLiteral("  50m"));
    EXPECT_TRUE(f.isOnline());
    f.takeFrame(frame('1', '2', "32.00", 'L'));
    // With the slider back at 0, the frame's time lands in cell 1 of lane 1, the first split.
    EXPECT_EQ(f.heat().model().mLapCell[1][1], QStringLiteral("   32.00 "));
}

TEST_F(OnlineScreen, EnterOnAReasonComboSavesTheLaneAtOnce)
{
    Form27& f = open();
    f.reasonBox(2)->setCurrentIndex(3); // 途中棄権
    enter(f.reasonBox(2));
    EXPECT_EQ(stored(2, "事由入力ステータス"), QStringLiteral("3"));
    EXPECT_EQ(f.goalBox(2)->text(), QString(8, QLatin1Char(' ')));
}

TEST_F(OnlineScreen, TheTabLastChosenIsShownAtTheNextOpening)
{
    Form27& first = open();
    first.tabs()->setCurrentIndex(2);
    EXPECT_EQ(swgene::gOnlineTab, 2);
    // open() replaces the fixture's form, so the reference first is dead from here on. The chosen
    // tab survives because it is kept in gOnlineTab, which the fixture sets back to 0 at the end.
    Form27& second = open();
    EXPECT_EQ(second.tabs()->currentIndex(), 2);
}

TEST_F(OnlineScreen, AnArrowLeavesAGoalBoxWithItsOldText)
{
    Form27& f = open();
    QLineEdit* box = f.goalBox(1);
    send(box, QEvent::FocusIn);
    box->setText(QStringLiteral("1:01.00"));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(box, &down);
    // The typed 1:01.00 is dropped and the empty time pattern returns. The coalesce below lets a
    // NULL goal and an empty one compare alike, as nothing may have been saved.
    EXPECT_EQ(box->text(), QStringLiteral("     .  "));
    EXPECT_EQ(stored(1, "coalesce(ゴール, '')"), QString());
}

TEST_F(OnlineScreen, TheSetUpFollowsTheLengthsAndTheKindOfEvent)
{
    struct Case {
        const char* lengths;
        const char* stroke;
        bool counters; // sliders, their check boxes and the false start
        const char* nameHeading;
    } const cases[] = {{"2", "1", true, "選手名"}, {"1", "1", false, "選手名"}, {"4", "6", true, "チーム名"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lengths + std::string("/") + c.stroke);
        swgene::gKyogiInfo[8] = QString::fromUtf8(c.lengths);
        swgene::gKyogiInfo[4] = QString::fromUtf8(c.stroke);
        Form27& f = open();
        // A widget on a hidden tab page reports itself as not visible, so the counter page must be
        // in front before the sliders are checked.
        f.tabs()->setCurrentIndex(2);
        EXPECT_EQ(f.slider(1)->isVisible(), c.counters);
        EXPECT_EQ(f.sliderCheck(1)->isVisible(), c.counters);
        EXPECT_EQ(f.button(0)->isVisible(), c.counters);
        EXPECT_FALSE(f.slider(9)->isVisible()); // above the round's 8 lanes
        EXPECT_EQ(f.nameHeading()->text(), QString::fromUtf8(c.nameHeading));
    }
}

TEST_F(OnlineScreen, TheLaneRowsShowTheSwimmerInformation)
{
    Form27& f = open();
    EXPECT_TRUE(f.infoBox(1)->text().startsWith(QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ")));
    EXPECT_TRUE(f.infoBox(1)->text().contains(QStringLiteral("東京SC")));
    EXPECT_EQ(f.nameHeading()->text(), QStringLiteral("選手名"));
}

} // namespace
