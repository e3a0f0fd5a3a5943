// A heat replayed from the timing console's bytes: the chooser opens the real online heat
// screen over a scripted line, the receiving side cuts the bytes into frames and hands them
// to the screen, the screen saves each lane at its goal, and the rows are read back through
// a second connection. Dropped bytes are counted on the screen's status line.
#include "chooser_keys.h"
#include "common/abort_box.h"
#include "common/db_procedure.h"
#include "common/lock_wait_box.h"
#include "common/swgene.h"
#include "gui_app.h"
#include "heat_fixture.h"
#include "holder_process.h"
#include "live/form11.h"
#include "live/heat_frame_feed.h"
#include "online/form27.h"
#include "online/online_screens.h"
#include "online_fixture.h"
#include "platform/dao/lock_wait.h"
#include "platform/dao/workspace.h"
#include "platform/line/fake_transport.h"
#include "platform/ui/message_box.h"
#include "shell/screen_table.h"
#include "wait_box_cancel.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

using namespace live;
using onlinetest::frame;
using onlinetest::resetFrame;

namespace {

QByteArray bytes(const QString& frameText)
{
    return frameText.toLatin1();
}

class OnlineReplay : public testing::Test {
protected:
    OnlineReplay()
        : meet_(resultstest::registerSql() + resultstest::heatRowSql(spec_, 1, 101) + resultstest::heatRowSql(spec_, 2, 102)
                + QStringLiteral("UPDATE 大会設定 SET タッチ板 = 1, 使用水路予選 = 8, クラス分け = 0;"
                                 "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) "
                                 "VALUES (5, 1, '自由形', ' 100m', '予選', 1, 0);"))
        , opened_(meet_.path())
        , line_(LineDevice::Console, fake_)
    {
        guiApp();
        online::registerScreens();
        swgene::gKyogiSetFlg = 0;
        fake_.setReplyWait(0); // a frame begun is cut short at the first quiet look
    }
    ~OnlineReplay() override
    {
        shell::setScreenOpener(QStringLiteral("Form27"), {});
        resultstest::clearCurrentEvent();
        swgene::gKyogiSetFlg = 0;
        swgene::gPendingFrame.clear();
        swgene::gPendingFlg = false;
        swgene::gPendingSel = 0;
    }

    using HeatStep = std::function<bool(online::Form27&, HeatFrameFeed&)>;

    // Opens the heat shown on the chooser; while its screen is open `done` is asked every
    // 20 ms, and once it answers true (or after 5 s, failing the test) the screen's caption
    // and status line are noted and the heat ends with F10.
    void runHeat(Form11& chooser, const HeatStep& done)
    {
        QTimer watch;
        watch.setInterval(20);
        int ticks = 0;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* screen = chooser.findChild<online::Form27*>();
            if (!screen)
                return;
            if (++ticks > 250)
                ADD_FAILURE() << "the heat never got where the test waits for";
            else if (!done(*screen, *chooser.frameFeed()))
                return;
            watch.stop();
            caption_ = screen->windowTitle();
            if (auto* note = screen->findChild<QLabel*>(QStringLiteral("discardNote")))
                note_ = note->text();
            screen->endHeat();
        });
        watch.start();
        choosertest::press(chooser.heatBox(), Qt::Key_Return);
    }
    // Enters event 5 on the chooser, ready to open its first heat.
    static void chooseEvent(Form11& chooser)
    {
        swgene::gSysd[34] = QStringLiteral("1234567890");
        ASSERT_TRUE(chooser.activate());
        choosertest::type(chooser.eventBox(), QStringLiteral("5"));
        choosertest::press(chooser.eventBox(), Qt::Key_Return);
    }
    // True once the line has given everything scripted and the feed has looked once more
    // (the last silence cuts a frame begun).
    bool lineDone(HeatFrameFeed& feed) const
    {
        if (!fake_.scriptDone())
            return false;
        feed.pumpOnce();
        return true;
    }
    // Swims the first heat until the line has given everything scripted.
    void swimHeat()
    {
        Form11 chooser;
        chooseEvent(chooser);
        runHeat(chooser, [this](online::Form27&, HeatFrameFeed& feed) { return lineDone(feed); });
    }
    QString stored(int lane, int heat = 1) const
    {
        return meet_.value(QStringLiteral("SELECT ゴール FROM 記録マスター WHERE 組 = %1 AND 水路 = %2").arg(heat).arg(lane)).toString();
    }

    resultstest::EventSpec spec_;
    testsupport::MeetDatabase meet_;
    testsupport::OpenedMeet opened_;
    FakeTransport fake_;
    ScopedLineTransport line_;
    ui::ScriptedMessageBoxes boxes_;
    QString caption_, note_;
};

TEST_F(OnlineReplay, ARecordedHeatReachesTheSavedRows)
{
    const QByteArray lap = bytes(frame('1', '1', "31.50", 'L'));
    const QByteArray goal1 = bytes(frame('1', '1', "1:05.20", 'G'));
    fake_.script("\x06"); // the console answers the link query
    fake_.script(lap.left(6));
    fake_.script(lap.mid(6) + "\r\n");            // the rest of the split, then noise
    fake_.script(goal1 + bytes(frame('2', '2', "1:07.00", 'G')));
    fake_.script(bytes(frame('3', '3', "1:09.00", 'Q'))); // a kind no console sends
    fake_.script(goal1.left(9));                          // cut short by silence
    fake_.script(QByteArray());
    swimHeat();
    EXPECT_EQ(stored(1), QStringLiteral(" 1:05.2# "));
    EXPECT_EQ(stored(2), QStringLiteral(" 1:07.0# "));
    EXPECT_TRUE(caption_.startsWith(QStringLiteral("競技No.  5  "))) << caption_.toStdString();
    EXPECT_EQ(note_, HeatFrameFeed::discardNote(3));
    EXPECT_TRUE(boxes_.shown().empty()) << "nothing dropped interrupts the heat with a message";
}

TEST_F(OnlineReplay, ACleanLineLeavesTheStatusLineAlone)
{
    fake_.script("\x06");
    fake_.script(bytes(frame('1', '1', "1:05.20", 'G')) + bytes(frame('2', '2', "1:07.00", 'G')));
    swimHeat();
    EXPECT_EQ(stored(1), QStringLiteral(" 1:05.2# "));
    EXPECT_EQ(note_, QString());
}

TEST_F(OnlineReplay, AHeatTimedToTenthsIsStoredWithTheTenthMark)
{
    fake_.script("\x06");
    fake_.script(bytes(frame('1', '1', "31.5 ", 'L')) + bytes(frame('1', '1', "2:10.5 ", 'G')));
    swimHeat();
    EXPECT_EQ(stored(1), QStringLiteral(" 2:10.5& "));
    EXPECT_EQ(meet_.value(QStringLiteral("SELECT substr(ラップ1, 1, 18) FROM 記録マスター WHERE 水路 = 1")).toString(),
              QStringLiteral("   31.5   2:10.5  "));
    EXPECT_EQ(note_, QString()) << "a blank hundredth is no receiving error";
}

TEST_F(OnlineReplay, AGoalOnTheLineWhenTheHeatOpensIsTakenByTheHeat)
{
    const QByteArray goal = bytes(frame('1', '1', "1:05.20", 'G'));
    const struct {
        const char* name;
        QByteArray linkReply;
    } cases[] = {
        {"the goal before the console's answer", goal + "\x06"},
        {"the goal after the console's answer", "\x06" + goal},
        {"the goal alone", goal},
        {"the goal begun with the answer, ended after it", "\x06" + goal.left(7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        meet_.exec(QStringLiteral("UPDATE 記録マスター SET ゴール = '         '"));
        swgene::gKyogiSetFlg = 0;
        note_.clear();
        fake_.script(c.linkReply);
        if (c.linkReply.endsWith(goal.left(7)))
            fake_.script(goal.mid(7));
        swimHeat();
        EXPECT_EQ(stored(1), QStringLiteral(" 1:05.2# "));
        EXPECT_EQ(note_, QString()) << "the answer is no receiving error";
    }
}

TEST_F(OnlineReplay, ATimedFinalSeededOverTenLanesTakesTheTouchesOfLanesNineAndTen)
{
    meet_.exec(QStringLiteral("UPDATE 大会設定 SET 使用水路予選 = 10, 使用水路タイム決勝 = 8;"
                              "UPDATE プログラム SET 予決 = 'タイム決勝';")
               + resultstest::heatRowSql(spec_, 9, 101) + resultstest::heatRowSql(spec_, 10, 102));
    fake_.script("\x06");
    fake_.script(bytes(frame('9', '1', "1:03.00", 'G')) + bytes(frame('0', '2', "1:04.00", 'G')));
    swimHeat();
    EXPECT_EQ(stored(9), QStringLiteral(" 1:03.0# "));
    EXPECT_EQ(stored(10), QStringLiteral(" 1:04.0# "));
}

TEST_F(OnlineReplay, AFrameWaitsWhileTheOperatorTypesAGoalCorrection)
{
    fake_.script("\x06");
    bool offline = false;
    bool frameWaited = false;
    QString typed;
    int tick = 0;
    Form11 chooser;
    chooseEvent(chooser);
    runHeat(chooser, [&](online::Form27& screen, HeatFrameFeed& feed) {
        // Focus goes to a box only once its window is active, which a loaded machine delays.
        if (!screen.isActiveWindow())
            return false;
        if (tick++ > 0)
            return lineDone(feed);
        QLineEdit* box = screen.goalBox(2);
        box->setFocus();
        box->selectAll();
        choosertest::type(box, QStringLiteral("1:10.00"));
        offline = !screen.isOnline();
        fake_.script(bytes(frame('1', '1', "1:05.20", 'G')));
        feed.pumpOnce();
        frameWaited = !fake_.scriptDone();
        typed = box->text();
        choosertest::press(box, Qt::Key_Return);
        return false;
    });
    EXPECT_TRUE(offline) << "a goal box with the focus takes the screen offline";
    EXPECT_TRUE(frameWaited);
    EXPECT_EQ(typed, QStringLiteral("1:10.00"));
    EXPECT_EQ(stored(2), QStringLiteral(" 1:10.0# ")) << "the typed correction is stored";
    EXPECT_EQ(stored(1), QStringLiteral(" 1:05.2# ")) << "the frame is taken once the box is left";
}

TEST_F(OnlineReplay, FramesAfterNoToTheContinueQuestionWaitForTheNextHeat)
{
    resultstest::EventSpec heat2 = spec_;
    heat2.heat = 2;
    meet_.exec(QStringLiteral("UPDATE プログラム SET 組 = 2;") + resultstest::heatRowSql(heat2, 1, 101));
    const QString declined = frame('2', '1', "32.00", 'L'); // the next heat's first split
    fake_.script("\x06");
    fake_.script(bytes(frame('1', '1', "32.50", 'L')));
    fake_.script(bytes(frame('1', '1', "1:07.00", 'G')));
    fake_.script(bytes(resetFrame()));
    fake_.script(bytes(declined) + bytes(frame('1', '1', "32.10", 'L'))); // read together
    fake_.script(bytes(frame('1', '1', "1:06.00", 'G')));
    boxes_.push(ui::MsgAnswer::No);
    Form11 chooser;
    chooseEvent(chooser);
    runHeat(chooser, [&](online::Form27& screen, HeatFrameFeed& feed) {
        if (screen.heat().frameState != 3)
            return false;
        screen.clearDisplays(); // a command goes offline and back online
        feed.pumpOnce();
        return true;
    });
    EXPECT_EQ(stored(1), QStringLiteral(" 1:07.0# ")) << "no split of the next heat lands on the finished goal";
    EXPECT_EQ(swgene::gPendingFrame, declined);
    EXPECT_FALSE(fake_.scriptDone()) << "the next heat's goal waits on the line";

    runHeat(chooser, [this](online::Form27&, HeatFrameFeed& feed) { return lineDone(feed); });
    EXPECT_EQ(stored(1, 2), QStringLiteral(" 1:06.0# ")) << "the next heat takes its frames";
    EXPECT_EQ(stored(1), QStringLiteral(" 1:07.0# "));
    EXPECT_EQ(boxes_.shown().size(), 1u);
}

// Two heats of event 5: heat 1 with 101 in lane 1 and 102 in lane 2, heat 2 with 101, 102
// and 101 in lanes 1 to 3. Heat 1 is closed after lane 1's goal, before lane 2 touches.
class TwoHeats : public OnlineReplay {
protected:
    TwoHeats()
    {
        resultstest::EventSpec heat2 = spec_;
        heat2.heat = 2;
        meet_.exec(QStringLiteral("UPDATE プログラム SET 組 = 2;") + resultstest::heatRowSql(heat2, 1, 101)
                   + resultstest::heatRowSql(heat2, 2, 102) + resultstest::heatRowSql(heat2, 3, 101));
    }
    // Swims heat 1 to lane 1's goal, then heat 2 with the arrivals after its link answer.
    void swimTwoHeats(const QList<QByteArray>& heat2Arrivals)
    {
        swimTwoHeatsFromTheQuery(QList<QByteArray>{QByteArray("\x06")} + heat2Arrivals);
    }
    // Swims heat 1 to lane 1's goal and then `heat1Tail`, then heat 2 with the arrivals from
    // its link query on, the console's answer among them.
    void swimTwoHeatsFromTheQuery(const QList<QByteArray>& heat2Arrivals, const QByteArray& heat1Tail = {})
    {
        fake_.script("\x06");
        fake_.script(bytes(frame('1', '1', "31.00", 'L')) + bytes(frame('1', '1', "1:05.00", 'G')) + heat1Tail);
        Form11 chooser;
        chooseEvent(chooser);
        runHeat(chooser, [this](online::Form27&, HeatFrameFeed& feed) { return lineDone(feed); });
        for (const QByteArray& arrival : heat2Arrivals)
            fake_.script(arrival);
        runHeat(chooser, [this](online::Form27&, HeatFrameFeed& feed) { return lineDone(feed); });
    }
    // Empties the results of both heats and the answers given.
    void clearHeats()
    {
        meet_.exec(QStringLiteral("DELETE FROM 記録マスター WHERE 競技番号 = 5 AND NOT (水路 IN (1, 2) OR (組 = 2 AND 水路 = 3));"
                                  "UPDATE 記録マスター SET ゴール = NULL, ラップ1 = NULL, ラップ2 = NULL, ラップ3 = NULL;"));
        swgene::gKyogiSetFlg = 0;
        boxes_.clear();
        note_.clear();
    }
    // `組:水路:選手番号:goal:first split` of every row, read through a second connection.
    QString rows() const
    {
        return meet_
            .value(QStringLiteral("SELECT group_concat(組 || ':' || 水路 || ':' || ifnull(選手番号, '') || ':' || "
                                  "trim(ifnull(ゴール, '')) || ':' || trim(substr(ifnull(ラップ1, ''), 1, 9)), ' ') "
                                  "FROM (SELECT * FROM 記録マスター WHERE 競技番号 = 5 ORDER BY 組, 水路)"))
            .toString();
    }
    QStringList questions() const
    {
        QStringList texts;
        for (const auto& box : boxes_.shown())
            texts << box.text;
        return texts;
    }
    static QString asked(int lane, const char* time)
    {
        return QStringLiteral("水路%1 のタイム %2 を受信しました。\r\n前の組（競技No.5 1組）の記録ですか？\r\n"
                              "（いいえ：この組の記録として取り込みます）")
            .arg(lane)
            .arg(QString::fromUtf8(time));
    }
};

const char* const kHeat1 = "1:1:101:1:05.0#:31.00 1:2:102:: ";

TEST_F(TwoHeats, TouchesOfTheHeatBeforeItsResetAreStoredInItAndTheNextHeatTakesItsOwn)
{
    swimTwoHeats({bytes(frame('2', '2', "33.00", 'L')) + bytes(frame('2', '2', "1:07.00", 'G')) + bytes(resetFrame()),
                  bytes(frame('2', '1', "31.50", 'L')) + bytes(frame('2', '1', "1:06.00", 'G'))});
    EXPECT_EQ(rows(), QStringLiteral("1:1:101:1:05.0#:31.00 1:2:102:1:07.0#:33.00 "
                                     "2:1:101:: 2:2:102:1:06.0#:31.50 2:3:101::"));
    EXPECT_EQ(questions(), QStringList()) << "the reset tells whose the touches are: nothing is asked";
}

TEST_F(TwoHeats, WithoutAResetATouchThatCouldBeEitherHeatsIsAskedAndNoneIsHeldBack)
{
    const QByteArray heat2 = bytes(frame('1', '1', "30.90", 'L')) + bytes(frame('2', '2', "31.50", 'L'))
                             + bytes(frame('2', '2', "1:06.00", 'G'));
    const struct {
        const char* name;
        QList<QByteArray> arrivals;
        QList<ui::MsgAnswer> answers;
        QString rows;
        QStringList asked;
    } cases[] = {
        {"lane 2's late goal, the previous heat's",
         {bytes(frame('2', '2', "1:07.00", 'G')), heat2},
         {ui::MsgAnswer::Yes},
         QStringLiteral("1:1:101:1:05.0#:31.00 1:2:102:1:07.0#: 2:1:101::30.90 2:2:102:1:06.0#:31.50 2:3:101::"),
         {asked(2, "1:07.00")}},
        {"this heat's first touch comes from a lane that has its goal before",
         {heat2},
         {},
         QString::fromUtf8(kHeat1) + QStringLiteral("2:1:101::30.90 2:2:102:1:06.0#:31.50 2:3:101::"),
         {}},
        {"a touch of this heat in a lane empty before, answered as this heat's",
         {bytes(frame('3', '1', "30.50", 'L')), heat2},
         {ui::MsgAnswer::No},
         QString::fromUtf8(kHeat1) + QStringLiteral("2:1:101::30.90 2:2:102:1:06.0#:31.50 2:3:101::30.50"),
         {asked(3, "30.50")}},
        {"a goal in a lane with no swimmer before, answered as the previous heat's",
         {bytes(frame('3', '3', "1:09.00", 'G')), heat2},
         {ui::MsgAnswer::Yes},
         QString::fromUtf8(kHeat1) + QStringLiteral("1:3:0:1:09.0#: 2:1:101::30.90 2:2:102:1:06.0#:31.50 2:3:101::"),
         {asked(3, "1:09.00")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearHeats();
        for (ui::MsgAnswer answer : c.answers)
            boxes_.push(answer);
        swimTwoHeats(c.arrivals);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(questions(), c.asked);
    }
}

// Heat 1 closes with the first 7 bytes of lane 2's goal read; the other 8 come as the next heat
// asks the console whether it is there, before its answer, with it or after it. The answer is
// never read from the goal's bytes, and the goal reaches the next heat whole: asked about and
// stored, with nothing counted as a receiving error.
TEST_F(TwoHeats, AGoalBegunAsTheHeatClosesReachesTheNextHeatWhole)
{
    const QByteArray goal2 = bytes(frame('2', '2', "1:07.00", 'G'));
    const QByteArray split1 = bytes(frame('1', '1', "30.90", 'L'));
    const struct {
        const char* name;
        QList<QByteArray> fromTheQuery;
    } cases[] = {
        {"the rest before the console's answer", {goal2.mid(7), "\x06", split1}},
        {"the rest and the answer read together", {goal2.mid(7) + "\x06", split1}},
        {"the answer before the rest", {"\x06", goal2.mid(7), split1}},
        {"the answer among the rest, read together", {goal2.mid(7, 4) + "\x06" + goal2.mid(11) + split1}},
    };
    fake_.setReplyWait(600000); // the pieces stand for bytes that come within the line's quiet time
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearHeats();
        boxes_.push(ui::MsgAnswer::Yes);
        swimTwoHeatsFromTheQuery(c.fromTheQuery, goal2.left(7));
        EXPECT_EQ(rows(), QStringLiteral("1:1:101:1:05.0#:31.00 1:2:102:1:07.0#: 2:1:101::30.90 2:2:102:: 2:3:101::"));
        EXPECT_EQ(questions(), QStringList{asked(2, "1:07.00")});
        EXPECT_EQ(note_, QString()) << "no byte dropped";
    }
}

TEST_F(OnlineReplay, BytesWaitOnTheLineWhileNoHeatScreenTakesThem)
{
    fake_.script(bytes(frame('1', '1', "1:05.20", 'G')));
    Form11 chooser;
    HeatFrameFeed feed(&chooser);
    feed.pumpOnce();
    EXPECT_FALSE(fake_.scriptDone());
    online::Form27 screen(&chooser); // loaded but not shown: not the window taking input
    feed.pumpOnce();
    EXPECT_FALSE(fake_.scriptDone());
}

// Where another window's save waits in the wait box while the line's frames keep coming: for
// its begin, beside another terminal's save; or for its commit, beside another terminal's
// reader, with its transaction open. What the line gives before the wait (a reset there makes
// the next data frame ask whether to go on taking frames), during it and after it, and what the
// heat shows for it once the wait is over: the same as had there been no wait.
struct BesideAWait {
    const char* name;
    const char* otherHolds; // the other terminal's hold on the meet
    QList<QByteArray> before;
    QByteArray begun; // read just before the wait: the start of a frame the wait cuts in two
    QList<QByteArray> during;
    QList<QByteArray> after;
    bool takenDuringTheWait; // lane 1's goal is on the screen while the box is up
    const char* shownAfter;  // a box shown once the wait is over
    int questions;           // continue questions asked
    std::vector<std::pair<int, QString>> stored; // the lanes' goals as stored
};

const QByteArray kLap2 = bytes(frame('2', '1', "32.00", 'L'));
const QByteArray kReset = bytes(resetFrame());
const QByteArray kGoal1 = bytes(frame('1', '1', "1:05.20", 'G'));
const QByteArray kGoal3 = bytes(frame('3', '1', "59.00", 'G'));
const QByteArray kGoal4 = bytes(frame('4', '2', "1:01.00", 'G'));
const QString kContinue = QStringLiteral("データの取り込みを継続しますか？");
const std::pair<int, QString> kStored1{1, QStringLiteral(" 1:05.2# ")};
const std::pair<int, QString> kStored3{3, QStringLiteral("   59.0# ")};
const std::pair<int, QString> kStored4{4, QStringLiteral(" 1:01.0# ")};

const BesideAWait kBesideAWait[] = {
    {"a begin that waits", "write", {}, {}, {kGoal1}, {}, true, "保存されていない水路があります。（水路 1）", 0, {kStored1}},
    {"a commit that waits", "reading", {}, {}, {kGoal1}, {}, true, "保存されていない水路があります。（水路 1）", 0, {kStored1}},
    {"a commit that waits, after a reset", "reading", {kLap2 + kReset}, {}, {kGoal1}, {}, false,
     "データの取り込みを継続しますか？", 1, {kStored1}},
    {"frames held behind a question, a reset among them and a frame in two pieces",
     "reading",
     {kLap2, kReset},
     {},
     {kGoal1, kReset, kGoal3, kGoal4.left(7), kGoal4.mid(7)},
     {},
     false,
     "データの取り込みを継続しますか？",
     2,
     {kStored1, kStored3, kStored4}},
    {"a frame cut in two by the wait's start, another by its end",
     "reading",
     {kLap2, kReset},
     kGoal1.left(6),
     {kGoal1.mid(6), kGoal3.left(9)},
     {kGoal3.mid(9)},
     false,
     "データの取り込みを継続しますか？",
     1,
     {kStored1, kStored3}},
    {"a reset after held frames, a goal after the wait",
     "reading",
     {kLap2, kReset},
     {},
     {kGoal1, kGoal3, kReset},
     {kGoal4},
     false,
     "データの取り込みを継続しますか？",
     2,
     {kStored1, kStored3, kStored4}},
};

// A goal taken while the other save waits is refused at once, never waiting inside the other
// wait, and the screen takes the refusal as any save refused by the lock (the lane named
// unsaved, the goal kept on the screen). No box opens while the waiting save holds its
// transaction, for it would hold every other terminal out until answered: the lane message is
// kept for after the wait, and a frame whose question waits is kept with those after it, whole
// and in order. The other save is given up with Cancel alone (a timer stands for that window's
// click), the line is looked at eight times, and the heat's end stores the goals.
TEST_F(OnlineReplay, AGoalTakenWhileAnotherWindowsSaveWaitsIsKeptAndStoredWithTheHeat)
{
    // A frame begun waits for its rest as long as the wait may last: the line's pieces here
    // stand for bytes that come within the line's quiet time.
    fake_.setReplyWait(600000);
    for (const BesideAWait& c : kBesideAWait) {
        SCOPED_TRACE(c.name);
        meet_.exec(QStringLiteral("DELETE FROM 記録マスター;") + resultstest::heatRowSql(spec_, 1, 101)
                   + resultstest::heatRowSql(spec_, 2, 102) + resultstest::heatRowSql(spec_, 3, 101)
                   + resultstest::heatRowSql(spec_, 4, 102));
        boxes_.clear();
        swgene::gKyogiSetFlg = 0;
        swgene::gPendingFrame.clear();
        swgene::gPendingFlg = false;
        swgene::gPendingSel = 0;
        const common::LockWaitBoxInstalled waitBox;
        fake_.script("\x06");
        for (const QByteArray& arrival : c.before)
            fake_.script(arrival);
        std::optional<Holder> otherTerminal;
        std::optional<bool> otherSaved;
        bool takenDuringTheWait = false;
        QStringList shownWhileAWaitHolds;
        boxes_.onShown([&](const ui::MsgRequest& shown) {
            if (DbProcedure::waitHoldsATransaction())
                shownWhileAWaitHolds << shown.text;
        });
        QString keptAfterTheWait, discards;
        Form11 chooser;
        chooseEvent(chooser);
        runHeat(chooser, [&](online::Form27& screen, HeatFrameFeed& feed) {
            if (!screen.isOnline() || !fake_.scriptDone() || otherSaved)
                return false;
            if (!c.begun.isEmpty()) {
                fake_.script(c.begun);
                feed.pumpOnce();
            }
            otherTerminal.emplace(QStringList{meet_.path(), QString::fromUtf8(c.otherHolds)});
            EXPECT_EQ(otherTerminal->line(), QStringLiteral("ready"));
            for (const QByteArray& arrival : c.during)
                fake_.script(arrival);
            // The operator gives the other save up once the goal has come off the line (or after 5 s).
            QTimer look;
            int looks = 0;
            QObject::connect(&look, &QTimer::timeout, [&] {
                if (loadedAbortBox() == nullptr)
                    return;
                takenDuringTheWait = screen.goalBox(1)->text().trimmed() == QStringLiteral("1:05.20");
                if (takenDuringTheWait || (!c.takenDuringTheWait && fake_.scriptDone() && looks > 5) || ++looks > 50) {
                    look.stop();
                    testsupport::clickWaitBoxCancel();
                }
            });
            look.start(100);
            DbProcedure other(QStringLiteral("所属名登録"), DbProcedure::Kind::Editor);
            otherSaved = other.run([] {
                dao::Transaction save(*swgene::gWs);
                swgene::gDB->execute(QStringLiteral("INSERT INTO 所属 (所属番号, 所属名) VALUES (77, 'ＫＯＢＥ')"));
                save.commit();
            });
            otherTerminal.reset();
            for (const QByteArray& arrival : c.after)
                fake_.script(arrival);
            for (int i = 0; i < 8; ++i)
                feed.pumpOnce(); // what waited comes after the wait
            keptAfterTheWait = screen.goalBox(1)->text().trimmed();
            if (auto* note = screen.findChild<QLabel*>(QStringLiteral("discardNote")))
                discards = note->text();
            choosertest::press(screen.tabs(), Qt::Key_F10);
            return false;
        });
        boxes_.onShown({});
        EXPECT_EQ(takenDuringTheWait, c.takenDuringTheWait) << "the screen on top takes the line's frames while the box is up";
        EXPECT_EQ(otherSaved, std::optional<bool>(false)) << "given up with Cancel";
        EXPECT_EQ(keptAfterTheWait, QStringLiteral("1:05.20")) << "the goal stays on the screen";
        EXPECT_EQ(shownWhileAWaitHolds, QStringList{}) << "no box holds the waiting transaction";
        const QStringList shown = choosertest::shownTexts(boxes_);
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.shownAfter)));
        EXPECT_EQ(shown.count(kContinue), c.questions) << "asked as often as without the wait";
        for (const auto& [lane, goal] : c.stored)
            EXPECT_EQ(stored(lane), goal) << "lane " << lane << ": no frame lost, the heat's end stores it";
        EXPECT_EQ(discards, QString()) << "no frame cut by one kept";
        EXPECT_EQ(meet_.value(QStringLiteral("SELECT count(*) FROM 所属 WHERE 所属番号 = 77")).toInt(), 0);
        EXPECT_EQ(swgene::gDB->transactionLevel(), 0);
        EXPECT_EQ(dao::openTransactions(), 0);
    }
}

} // namespace
