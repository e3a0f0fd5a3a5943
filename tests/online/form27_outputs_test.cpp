// The online heat screen's live outputs: what start-up, F1 to F4 and F10 hand to the LED
// board, the display terminals and the scoreboard, and the display buttons without devices.
#include "form27_screen.h"

#include "common/profile.h"
#include "common/swgene.h"
#include "platform/ui/form_registry.h"
#include "results/form28.h"

#include <QFile>
#include <QPushButton>

using namespace online;
using namespace onlinetest;

namespace {

// Replaces the live output hooks with lambdas that write each call as a short text into one log,
// so a test can compare what was sent and in which order. The device flags and the board mode are
// set first, then open() runs the start-up outputs and key presses add the rest. Taking the log
// empties it, which ties each expectation to the step before it. The base fixture's destructor
// resets the hooks and flags.
class OnlineOutputs : public OnlineScreen {
protected:
    OnlineOutputs()
    {
        LiveCalls& calls = liveCalls();
        calls.ledBoard0 = [this](short mode) { log_ << QStringLiteral("led0:%1").arg(mode); };
        calls.ledBoard1 = [this](short mode) { log_ << QStringLiteral("led1:%1").arg(mode); };
        calls.orcaCommand = [this](const QString& c) { log_ << QStringLiteral("orca:") + c; };
        calls.remoteCommand = [this](const QString& c) { log_ << QStringLiteral("rmt:") + c; };
        calls.scoreboard = [this](short mode, short page) { log_ << QStringLiteral("board:%1/%2").arg(mode).arg(page); };
        calls.timingLinkStart = [this] {
            log_ << QStringLiteral("link");
            return true;
        };
    }
    void setBoardMode(const char* mode)
    {
        // Opening for writing empties the file, so SWIM.INI holds this one section afterwards. The
        // file is closed at the end of the function, before the screen is opened.
        QFile ini(programFolder() + QStringLiteral("/SWIM.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QByteArray("[Denko]\r\nDenkoMode=") + mode + "\r\n");
    }
    QStringList takeLog() { return std::exchange(log_, {}); }

    QStringList log_;
};

TEST_F(OnlineOutputs, EveryCommandDrivesItsOutputs)
{
    swgene::gDenkoUse = swgene::gLedUse = true;
    swgene::gLedType = 1;
    setBoardMode("2");
    Form27& f = open();
    EXPECT_EQ(takeLog(), (QStringList{QStringLiteral("led1:1"), QStringLiteral("orca:S"), QStringLiteral("link")}));
    EXPECT_EQ(f.button(4)->text(), QStringLiteral("競技中"));
    const struct {
        int key;
        const char* expected;
    } cases[] = {
        {Qt::Key_F1, "board:2/1 orca:I"},
        {Qt::Key_F2, "board:2/2 orca:R rmt:R"},
        {Qt::Key_F3, "board:2/0 led1:0 orca:D rmt:D"},
        {Qt::Key_F4, "board:2/3"},
        {Qt::Key_F8, "board:2/2 orca:R rmt:R"}, // then the heat printed
        {Qt::Key_F10, "orca:E led1:0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key - Qt::Key_F1 + 1);
        // The keys run in this order on one open screen, each compared with its own part of the
        // log. F8 repeats the outputs of F2 and also prints, which accounts for the single entry
        // in calls_ after the loop.
        press(c.key);
        EXPECT_EQ(takeLog().join(QLatin1Char(' ')), QString::fromUtf8(c.expected));
    }
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].entry, QStringLiteral("heat"));
    ui::forms::instance<results::Form28>().unload();
}

TEST_F(OnlineOutputs, TheHeatOpenedAfterF9StartsWithTheIntroduction)
{
    for (const bool device : {true, false}) {
        SCOPED_TRACE(device);
        swgene::gDenkoUse = device;
        // Has to be set before open(), because start-up uses the flag up and leaves it false. The
        // log is the same with and without a device; what differs is whether button 1 is enabled.
        swgene::gAutoNextFlg = true;
        Form27& f = open();
        EXPECT_EQ(takeLog().join(QLatin1Char(' ')), QStringLiteral("orca:S link board:0/1 orca:I"));
        EXPECT_FALSE(swgene::gAutoNextFlg);
        EXPECT_EQ(f.button(1)->isEnabled(), device);
    }
}

TEST_F(OnlineOutputs, WithoutADisplayDeviceTheDisplayButtonsAreOffered)
{
    Form27& f = open();
    // Drops the start-up commands, so the empty log at the end speaks for the key presses alone.
    takeLog();
    for (int n : {1, 2, 3, 8}) {
        EXPECT_EQ(f.button(n)->text(), QStringLiteral("F%1").arg(n));
        EXPECT_FALSE(f.button(n)->isEnabled());
    }
    EXPECT_FALSE(f.button(4)->isEnabled());
    for (int key : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F8})
        press(key);
    EXPECT_TRUE(takeLog().isEmpty());
}

} // namespace
