// The LED boards on a pseudo-terminal pair: the online heat screen titles the board as it
// opens and clears it at F10; the test plays the board at the master side of the port the
// board's type names (a "COMn" link in the program folder) and reads what came byte for byte.
#include "common/profile.h"
#include "common/wait.h"
#include "counting_clock.h"
#include "form27_screen.h"
#include "live/led_board.h"
#include "live/online_outputs.h"
#include "live/serial_lines.h"
#include "pty_device.h"

#include <QFile>

using namespace onlinetest;

namespace {

class LedOnPty : public OnlineScreen {
protected:
    LedOnPty()
    {
        live::joinOnlineScreen();
        swgene::gLedUse = true;
        swgene::gDenkoUse = false;
    }
    // How long the board's reply is awaited, in milliseconds.
    static void replyWait(const char* ms)
    {
        QFile ini(programFolder() + QStringLiteral("/SWIM.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QByteArray("[LED]\r\nReplyWait=") + ms + "\r\n");
    }
    // Opens the heat, then ends it with F10.
    void openAndEnd()
    {
        open();
        press(Qt::Key_F10);
    }

    testsupport::CountingClock clock_; // the board's one-second pauses pass at once
    ScopedWaitClock useClock_{clock_};
    testsupport::PtyDevice board_;
    SerialTransport line_{[] { return live::describeSerialLine(LineDevice::LedBoard); }};
    ScopedLineTransport useLine_{LineDevice::LedBoard, line_};
};

TEST_F(LedOnPty, Type0TitleAtTheOpeningAndResetAtTheEndOnPort3)
{
    swgene::gLedType = 0;
    board_.linkAs(3);
    openAndEnd();
    const QByteArray title = live::ledFrame0(1, live::currentLedEvent());
    ASSERT_TRUE(title.startsWith("\x02M20:"));
    ASSERT_TRUE(board_.waitForBytes(title.size() + 4));
    // The board answers nothing, so the two frames may come close enough to read as one.
    EXPECT_EQ(board_.transmissions().join(), title + "\x02R0\x03");
    EXPECT_TRUE(boxes_.shown().empty());
    form_.reset();
    EXPECT_FALSE(line_.isOpen()) << "the port is let go with the screen";
}

TEST_F(LedOnPty, Type1ClearsAndTitlesLineByLineOnPort2AnsweringEach)
{
    swgene::gLedType = 1;
    board_.linkAs(2);
    board_.answer(QList<QList<QByteArray>>(6, {QByteArray("0\r\n")}));
    openAndEnd();
    ASSERT_TRUE(board_.waitForTransmissions(6));
    const QByteArray clear("\x1b[2J");
    const auto lines = live::ledTitleLines1(live::currentLedEvent(), false, QString());
    const QByteArray clearTop = live::ledTransmission1(1, clear),
                     clearBottom = live::ledTransmission1(2, clear);
    EXPECT_EQ(board_.transmissions(),
              (QList<QByteArray>{clearTop, clearBottom, live::ledTransmission1(1, lines[0]),
                                 live::ledTransmission1(2, lines[1]), clearTop, clearBottom}));
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(LedOnPty, Type1BoardThatDoesNotAnswerDidNotShowTheText)
{
    swgene::gLedType = 1;
    board_.linkAs(2);
    replyWait("200");
    open();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, QStringLiteral("LED表示盤に出力できませんでした。"));
    EXPECT_EQ(board_.transmissions().size(), 1) << "the first clear went unanswered; nothing more is sent";
}

TEST_F(LedOnPty, Type1BoardSendingWithoutALineEndHoldsTheScreenNoLongerThanTheReplyWait)
{
    swgene::gLedType = 1;
    board_.linkAs(2);
    replyWait("300");
    board_.answer({QList<QByteArray>(20, QByteArray("1"))}); // a byte every 150 ms, never a line end
    open();
    EXPECT_TRUE(board_.answering()) << "the screen went on while the board was still sending";
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, QStringLiteral("LED表示盤に出力できませんでした。"));
}

TEST_F(LedOnPty, APortHeldByAnotherProgramSaysSoAndSendsNothing)
{
    const struct {
        short type;
        int port;
        const char* message;
    } cases[] = {
        {0, 3, "ＣＯＭ３は他のアプリケーションにて使用中です。\rＬＥＤ表示盤へ表示出来ません。"},
        {1, 2, "ＣＯＭ２は他のアプリケーションにて使用中です。\rＬＥＤ表示盤へ表示出来ません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        swgene::gLedType = c.type;
        board_.linkAs(c.port);
        SerialTransport other([this] { return SerialLine{board_.slaveName(), LineSettings{}, 200}; });
        ASSERT_TRUE(other.open());
        boxes_.clear();
        open();
        ASSERT_EQ(boxes_.shown().size(), 1u);
        EXPECT_EQ(boxes_.shown()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes_.shown()[0].icon, ui::MsgIcon::Information);
        form_.reset();
    }
    EXPECT_TRUE(board_.transmissions().isEmpty());
}

} // namespace
