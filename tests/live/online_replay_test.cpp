// A heat replayed from the timing console's bytes: the chooser opens the real online heat
// screen over a scripted line, the receiving side cuts the bytes into frames and hands them
// to the screen, the screen saves each lane at its goal, and the rows are read back through
// a second connection. Dropped bytes are counted on the screen's status line.
#include "chooser_keys.h"
#include "common/swgene.h"
#include "gui_app.h"
#include "heat_fixture.h"
#include "live/form11.h"
#include "live/heat_frame_feed.h"
#include "online/form27.h"
#include "online/online_screens.h"
#include "online_fixture.h"
#include "platform/line/fake_transport.h"
#include "platform/ui/message_box.h"
#include "shell/screen_table.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

using namespace live;
using onlinetest::frame;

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
        , line_(fake_)
    {
        guiApp();
        online::registerScreens();
        swgene::gKyogiSetFlg = 0;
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

    // Enters the event on the chooser; while the heat screen is open, waits until the line
    // has given everything scripted, notes the screen's caption and status line, and ends
    // the heat with F10.
    void swimHeat()
    {
        Form11 chooser;
        swgene::gSysd[34] = QStringLiteral("1234567890");
        ASSERT_TRUE(chooser.activate());
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* screen = chooser.findChild<online::Form27*>();
            if (!screen || !fake_.scriptDone())
                return;
            watch.stop();
            chooser.frameFeed()->pumpOnce(); // the last silence cuts a frame begun
            caption_ = screen->windowTitle();
            if (auto* note = screen->findChild<QLabel*>(QStringLiteral("discardNote")))
                note_ = note->text();
            screen->endHeat();
        });
        watch.start();
        choosertest::type(chooser.eventBox(), QStringLiteral("5"));
        choosertest::press(chooser.eventBox(), Qt::Key_Return);
        choosertest::press(chooser.heatBox(), Qt::Key_Return);
    }
    QString stored(int lane) const
    {
        return meet_.value(QStringLiteral("SELECT ゴール FROM 記録マスター WHERE 水路 = %1").arg(lane)).toString();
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

} // namespace
