// The serial lines as SWIM.INI describes them: each device's port and settings keys, their
// defaults, and the message that names a key that cannot be read.
#include "common/profile.h"
#include "common/swgene.h"
#include "gui_app.h"
#include "live/serial_lines.h"
#include "platform/ui/message_box.h"
#include "pty_device.h"

#include <QFile>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

// Replaces the whole of SWIM.INI: opening with WriteOnly alone empties the file first, so no key
// of an earlier case lives on into the next. The file is closed as the function returns, before
// the caller has the settings read. A failed assertion leaves only this helper, not the test that
// called it.
void writeIni(const char* text)
{
    QFile ini(programFolder() + QStringLiteral("/SWIM.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(text);
}

// The LED type is a global that outlives the fixture, so the destructor puts it back to 0 for
// whatever test runs next. boxes_ records the messages, which lets a test count them and read
// their text.
class SerialLineKeys : public testing::Test {
protected:
    SerialLineKeys() { guiApp(); }
    ~SerialLineKeys() override { swgene::gLedType = 0; }
    ui::ScriptedMessageBoxes boxes_;
};

TEST_F(SerialLineKeys, EachDeviceHasItsPortAndSettings)
{
    // The link named COM5 must win over the usual device path: the case with DenkoPort=5 expects
    // the slave name of this pseudo-terminal.
    testsupport::PtyDevice adapter;
    adapter.linkAs(5);
    // Without a link, port n is /dev/ttyS(n-1), so TimingPort=3 gives /dev/ttyS2. Blank keys put
    // the console on port 1 and the scoreboard on port 2, at 9600 without parity and with a wait
    // of 1000 ms. The LED board has no port key here: type 0 means port 3 and type 1 means port 2.
    const struct {
        const char* name;
        const char* ini;
        LineDevice device;
        short ledType;
        QString path;
        int speed;
        LineSettings::Parity parity;
        int wait;
    } cases[] = {
        {"console, all blank", "", LineDevice::Console, 0, QStringLiteral("/dev/ttyS0"), 9600,
         LineSettings::Parity::None, 1000},
        {"console on a port of its own",
         "[Timing]\r\nTimingPort=3\r\nPortSettings=19200,E,7,2\r\nReplyWait=250\r\n", LineDevice::Console, 0,
         QStringLiteral("/dev/ttyS2"), 19200, LineSettings::Parity::Even, 250},
        {"scoreboard, all blank", "", LineDevice::Scoreboard, 0, QStringLiteral("/dev/ttyS1"), 9600,
         LineSettings::Parity::None, 1000},
        {"scoreboard on an adapter", "[Denko]\r\nDenkoPort=5\r\nPortSettings=4800,O,8,1\r\n",
         LineDevice::Scoreboard, 0, adapter.slaveName(), 4800, LineSettings::Parity::Odd, 1000},
        {"LED board of type 0", "[LED]\r\nPortSettings=2400,N,8,1\r\n", LineDevice::LedBoard, 0,
         QStringLiteral("/dev/ttyS2"), 2400, LineSettings::Parity::None, 1000},
        {"LED board of type 1", "[LED]\r\nReplyWait=10000\r\n", LineDevice::LedBoard, 1,
         QStringLiteral("/dev/ttyS1"), 9600, LineSettings::Parity::None, 10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeIni(c.ini);
        // Must come before the line is described, because the LED board's port follows from this
        // global.
        swgene::gLedType = c.ledType;
        const std::optional<SerialLine> line = live::describeSerialLine(c.device);
        // Stops here on an empty optional, since the checks below dereference it.
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(line->device, c.path);
        EXPECT_EQ(line->settings.speed, c.speed);
        EXPECT_EQ(line->settings.parity, c.parity);
        EXPECT_EQ(line->replyWaitMs, c.wait);
    }
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(SerialLineKeys, AKeyThatCannotBeReadIsNamedAndTheLineIsNotOpened)
{
    // The default ports lead to a device that would open: none of them may be taken instead.
    testsupport::PtyDevice adapter;
    for (const int port : {1, 2, 3})
        adapter.linkAs(port);
    // Runs also when an assertion leaves the test early. Links left behind would turn ports 1 to 3
    // away from the /dev/ttyS paths that the test above expects.
    const auto unlink = qScopeGuard([] {
        for (const int port : {1, 2, 3})
            QFile::remove(programFolder() + QStringLiteral("/COM%1").arg(port));
    });
    // Each case spoils one key. "1s" and "1a" show that a leading number is not enough, and 0 and
    // 10001 lie just outside the accepted reply waits, as 10000 is taken in the test above.
    const struct {
        const char* ini;
        LineDevice device;
        const char* message;
    } cases[] = {
        {"[Denko]\r\nPortSettings=9600,X,8,1\r\n", LineDevice::Scoreboard,
         "SWIM.INI の [Denko] PortSettings の設定「9600,X,8,1」を読み取れません。\r\n回線を開けません。"},
        {"[Timing]\r\nPortSettings=9600\r\n", LineDevice::Console,
         "SWIM.INI の [Timing] PortSettings の設定「9600」を読み取れません。\r\n回線を開けません。"},
        {"[LED]\r\nReplyWait=0\r\n", LineDevice::LedBoard,
         "SWIM.INI の [LED] ReplyWait の設定「0」を読み取れません。\r\n回線を開けません。"},
        {"[LED]\r\nReplyWait=10001\r\n", LineDevice::LedBoard,
         "SWIM.INI の [LED] ReplyWait の設定「10001」を読み取れません。\r\n回線を開けません。"},
        {"[Denko]\r\nReplyWait=1s\r\n", LineDevice::Scoreboard,
         "SWIM.INI の [Denko] ReplyWait の設定「1s」を読み取れません。\r\n回線を開けません。"},
        {"[Timing]\r\nTimingPort=abc\r\n", LineDevice::Console,
         "SWIM.INI の [Timing] TimingPort の設定「abc」を読み取れません。\r\n回線を開けません。"},
        {"[Timing]\r\nTimingPort=1a\r\n", LineDevice::Console,
         "SWIM.INI の [Timing] TimingPort の設定「1a」を読み取れません。\r\n回線を開けません。"},
        {"[Denko]\r\nDenkoPort=0\r\n", LineDevice::Scoreboard,
         "SWIM.INI の [Denko] DenkoPort の設定「0」を読み取れません。\r\n回線を開けません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        writeIni(c.ini);
        boxes_.clear();
        // The lambda holds c by reference, which is sound because the transport ends with this
        // turn of the loop.
        SerialTransport line([&c] { return live::describeSerialLine(c.device); });
        EXPECT_FALSE(line.open());
        // An unreadable key must not look like a port in use by another program, which has a
        // message of its own.
        EXPECT_FALSE(line.heldElsewhere());
        ASSERT_EQ(boxes_.shown().size(), 1u);
        EXPECT_EQ(boxes_.shown()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes_.shown()[0].icon, ui::MsgIcon::Exclamation);
    }
}

} // namespace
