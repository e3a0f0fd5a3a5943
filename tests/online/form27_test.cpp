// The online heat screen headless: start-up on the current heat, frames, reasons, the
// alive mark and the watchdog, printing through the result entry screen, and closing.
#include "form27_screen.h"

#include "common/swgene.h"
#include "online/pending_touch.h"
#include "platform/ui/form_registry.h"
#include "results/form28.h"
#include "system_colours.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

using namespace online;
using namespace onlinetest;

namespace {

// A split and then a goal from lane 1 run the whole way to the goal box, the placing list and the
// database row. The stored goal is nine characters with a final 0 written as #, so 1:05.20 on the
// screen reads " 1:05.2# " in the table.
TEST_F(OnlineScreen, FramesFillTheLanesThePlacingListAndTheDatabase)
{
    Form27& f = open();
    EXPECT_TRUE(f.isOnline());
    EXPECT_EQ(swgene::gKyogiSetFlg, 1);
    f.takeFrame(frame('1', '1', "31.50", 'L'));
    f.takeFrame(frame('1', '1', "1:05.20", 'G'));
    EXPECT_EQ(f.goalBox(1)->text(), QStringLiteral(" 1:05.20"));
    // Both frames came from lane 1, yet the list holds one row for it, not one for each touch.
    ASSERT_EQ(f.placingList()->count(), 1);
    EXPECT_TRUE(f.placingList()->item(0)->text().startsWith(QStringLiteral(" 1  1 山田太郎")));
    EXPECT_EQ(stored(1, "ゴール"), QStringLiteral(" 1:05.2# "));
}

TEST_F(OnlineScreen, APendingFrameIsTakenAtStartUp)
{
    // The parked frame and its heat (event 5, heat 1) must be in place before open(), because
    // start-up itself consumes them. The test sends nothing afterwards.
    swgene::gPendingSel = 1;
    swgene::gPendingFrame = frame('2', '1', "1:03.00", 'G');
    online::notePendingTouchHeat(5, 1); // the chooser moved on to this heat
    Form27& f = open();
    // Start-up empties the parked frame once it is taken, so it cannot be taken a second time.
    EXPECT_TRUE(swgene::gPendingFrame.isEmpty());
    EXPECT_EQ(f.goalBox(2)->text(), QStringLiteral(" 1:03.00"));
    EXPECT_EQ(stored(2, "ゴール"), QStringLiteral(" 1:03.0# "));
}

TEST_F(OnlineScreen, AChosenReasonIsSavedAtOnce)
{
    Form27& f = open();
    pickReason(2, 2); // 失格
    // The choice reaches the row without any save key: the goal column gets the filler time
    // 99:99.99 and the status becomes 2. The goal box shows eight blanks instead of the filler.
    EXPECT_EQ(stored(2, "ゴール || '|' || 事由入力ステータス"), QStringLiteral("99:99.99 |2"));
    EXPECT_EQ(f.goalBox(2)->text(), QString(8, QLatin1Char(' ')));
    EXPECT_EQ(f.reasonBox(2)->currentIndex(), 2);
}

// A key or a wheel turn on a closed reason list moves it, but only a pick from the dropped
// list (or Enter) sets the lane's reason: a stray turn never withdraws a swimmer.
TEST_F(OnlineScreen, OnlyAPickFromTheDroppedListOrEnterSetsAReason)
{
    Form27& f = open();
    QComboBox* box = f.reasonBox(1);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentIndex(), 1) << "the list moved";
    // An angle of -120 is one wheel notch downwards, which moves the closed list on by one entry,
    // from 1 to 2.
    QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    EXPECT_EQ(box->currentIndex(), 2) << "the wheel moved it on";
    // The list now shows entry 2, but neither the database row nor the heat's model has followed
    // it.
    EXPECT_EQ(stored(1, "ifnull(事由入力ステータス, 0)"), QStringLiteral("0"));
    EXPECT_EQ(f.heat().model().mJiyu[1], 0);

    pickReason(1, 1); // 棄権
    EXPECT_EQ(stored(1, "ifnull(事由入力ステータス, 0)"), QStringLiteral("1"));
    QTest::keyClick(f.reasonBox(2), Qt::Key_Down);
    EXPECT_EQ(stored(2, "ifnull(事由入力ステータス, 0)"), QStringLiteral("0")) << "the pick does not arm the next key";
    QTest::keyClick(f.reasonBox(2), Qt::Key_Return);
    EXPECT_EQ(stored(2, "ifnull(事由入力ステータス, 0)"), QStringLiteral("1")) << "Enter takes the reason shown";
}

// The alive mark disappears into the button face offline and blinks between the button face
// and yellow; lanes in use show the box background, empty lanes the button face.
TEST_F(OnlineScreen, TheAliveMarkAndTheLaneRowsTakeTheirSystemColours)
{
    // The colours are replaced before the form opens and stay so until the test ends, so the
    // button face and the box background can be told apart in the checks below.
    testsupport::DistinctSystemColours colours;
    Form27& f = open();
    const auto markColour = [&f] { return f.aliveMark()->palette().color(QPalette::WindowText); };
    EXPECT_EQ(markColour(), colours.kButtonFace);
    // The mark changes colour on the ninth tick: 9 ticks give yellow, 18 the button face again and
    // 27 yellow.
    for (int tick = 1; tick <= 9; ++tick)
        f.aliveTick();
    EXPECT_EQ(markColour(), QColor(255, 255, 0));
    for (int tick = 1; tick <= 9; ++tick)
        f.aliveTick();
    EXPECT_EQ(markColour(), colours.kButtonFace);
    for (int tick = 1; tick <= 9; ++tick)
        f.aliveTick();
    EXPECT_EQ(markColour(), QColor(255, 255, 0));
    // The click comes while the mark is yellow, so the check after it proves that going offline
    // for the print puts the button face back.
    QTest::mouseClick(f.button(6), Qt::LeftButton); // the heat's print runs offline
    EXPECT_EQ(markColour(), colours.kButtonFace);
    ui::forms::instance<results::Form28>().unload();

    // The heat has swimmers in lanes 1 and 2 only, so lane 3 stands for the empty lanes.
    for (int lane : {1, 2, 3}) {
        const QColor expected = lane <= 2 ? colours.kBoxBackground : colours.kButtonFace;
        for (QWidget* control : std::initializer_list<QWidget*>{f.nameBox(lane), f.infoBox(lane), f.goalBox(lane)})
            EXPECT_EQ(testsupport::backColourShown(*control), expected) << "lane " << lane;
    }
}

TEST_F(OnlineScreen, TheAliveMarkBlinksAndTheWatchdogAsks)
{
    // The ticks are called directly, so the test counts them without waiting for a timer. Eight
    // leave the mark unlit and the ninth turns it yellow.
    Form27& f = open();
    for (int tick = 1; tick <= 8; ++tick)
        f.aliveTick();
    EXPECT_FALSE(f.aliveMarkYellow());
    f.aliveTick();
    EXPECT_TRUE(f.aliveMarkYellow());

    // The answer is queued before the tick because noReplyTick() asks its question within the
    // call. Yes leaves the screen open and online.
    boxes_.push(ui::MsgAnswer::Yes);
    f.noReplyTick();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, QStringLiteral("ＨＱＰ－６０から返信がありません。\r\n処理を続けますか？"));
    EXPECT_TRUE(f.isOnline());
    EXPECT_TRUE(f.isVisible());

    f.takeFrame(frame('1', '1', "1:05.20", 'G'));
    // The flag is set by hand so that the check after No shows the closing path clearing it, not a
    // value that was false all along.
    swgene::gPendingFlg = true;
    boxes_.push(ui::MsgAnswer::No);
    f.noReplyTick();
    EXPECT_FALSE(swgene::gPendingFlg);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(OnlineScreen, WhileTheAliveMarkTicksTheWatchdogNeverAsks)
{
    Form27& f = open();
    // Here the event loop runs for 1.5 seconds of real time, in slices of at most 50 ms, and no
    // tick is called by hand. No answer is queued, as no message is expected.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1500)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_TRUE(f.isOnline());
}

TEST_F(OnlineScreen, F6AndF7SaveAndPrintThroughTheResultEntryScreen)
{
    Form27& f = open();
    // The goal is put straight into the model, with no frame and no typing, so 1:07.0# in the
    // table can only come from the save that the print keys make first. heat() gives read-only
    // access, hence the cast.
    const_cast<OnlineHeat&>(f.heat()).model().mGoal[1] = QStringLiteral(" 1:07.00 ");
    press(Qt::Key_F6);
    press(Qt::Key_F7);
    ASSERT_EQ(calls_.size(), 2u);
    // Both reports must run on the print control owned by the result entry screen. F6 prints heat
    // 1 of event 5, and F7 prints the event as a whole, with 0 in place of a heat.
    report::ReportControl* host = &ui::forms::instance<results::Form28>().printing().control();
    EXPECT_EQ(calls_[0].entry + calls_[0].event + QLatin1Char('/') + calls_[0].heatOrClass, QStringLiteral("heat5/1"));
    EXPECT_EQ(calls_[1].entry + calls_[1].event + QLatin1Char('/') + calls_[1].heatOrClass, QStringLiteral("event5/0"));
    EXPECT_EQ(calls_[0].host, host);
    EXPECT_EQ(calls_[1].host, host);
    EXPECT_EQ(stored(1, "ゴール"), QStringLiteral(" 1:07.0# "));
    EXPECT_TRUE(f.isOnline());
    ui::forms::instance<results::Form28>().unload();
}

TEST_F(OnlineScreen, ATypedGoalIsJudgedSavedAndShown)
{
    resultstest::setRecordNames();
    Form27& f = open();
    const_cast<OnlineHeat&>(f.heat()).model().mRecord[0][1] = QStringLiteral(" 1:05.00");
    pickReason(2, 1); // 棄権
    // The cases share one open form and build on each other. Against a record of 1:05.00, 1:04.90
    // earns the mark 日本新; the refused 1:0x.90 puts that goal back; 00:00.00 then clears both goal
    // and mark.
    struct Case {
        int lane;
        const char* typed;
        const char* shown;
        const char* stored;
        size_t messages;
    } const cases[] = {
        {1, "1:04.90", " 1:04.90", " 1:04.9# |日本新", 0},
        {1, "1:0x.90", " 1:04.90", " 1:04.9# |日本新", 1}, // refused with the check's message
        {1, "00:00.00", "     .  ", "         |", 0},
        {2, "1:03.00", "        ", "99:99.99 |", 0}, // a withdrawn lane takes no goal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes_.clear();
        QLineEdit* box = f.goalBox(c.lane);
        // Focus events are sent by hand, so no active window is needed. Entering the box takes the
        // screen offline and leaving it brings the screen back online, including after a refused
        // time.
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(box, &in);
        EXPECT_FALSE(f.isOnline());
        box->setText(QString::fromUtf8(c.typed));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box, &out);
        EXPECT_TRUE(f.isOnline());
        EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(stored(c.lane, "ゴール || '|' || trim(新記録印刷マーク)"), QString::fromUtf8(c.stored));
        EXPECT_EQ(boxes_.shown().size(), c.messages);
    }
    // Clearing lane 1's goal leaves it without a goal but gives it no reason.
    EXPECT_EQ(f.reasonBox(1)->currentIndex(), 0);
}

TEST_F(OnlineScreen, F9PrintsTheHeatClosesAndAsksForTheNextHeat)
{
    Form27& f = open();
    EXPECT_EQ(f.button(9)->text(), QStringLiteral("次競技"));
    // F9 runs the heat report, closes the screen and raises gAutoNextFlg. F10, tested next, closes
    // with that flag still down.
    press(Qt::Key_F9);
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].entry, QStringLiteral("heat"));
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(swgene::gAutoNextFlg);
    ui::forms::instance<results::Form28>().unload();
}

TEST_F(OnlineScreen, F10SavesAndCloses)
{
    Form27& f = open();
    // This goal is stored as soon as its frame is taken. The later 1:02.00 exists only in the
    // model, so finding it in the row proves that F10 saved before closing.
    f.takeFrame(frame('2', '1', "1:03.00", 'G'));
    const_cast<OnlineHeat&>(f.heat()).model().mGoal[2] = QStringLiteral(" 1:02.00 ");
    press(Qt::Key_F10);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(swgene::gAutoNextFlg);
    EXPECT_EQ(stored(2, "ゴール"), QStringLiteral(" 1:02.0# "));
}

} // namespace
