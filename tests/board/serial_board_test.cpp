// The scoreboard on a pseudo-terminal pair: the heat scoreboard screen sends its pages on the
// port [Denko] DenkoPort names (a "COMn" link in the program folder); the test plays the
// board at the master side, reads each transmission byte for byte and answers it.
#include "heat_scoreboard.h"
#include "live/serial_lines.h"
#include "pty_device.h"

namespace {

using namespace boardtest;

const QByteArray kClear("\x14");
// The literal is split after each \x11 because a hex escape swallows all hex digits that follow:
// "\x1101011" would be read as one oversized character.
const QByteArray kResultsPage("\x11"
                              "01011\x11"
                              "03015\x11"
                              "0501P");

// A reply is three bytes, with the code that decides the outcome in the middle and 0x03 closing
// it.
QByteArray reply(char code)
{
    return QByteArray("x") + code + '\x03';
}

class ScoreboardOnPty : public HeatScoreboard {
protected:
    ScoreboardOnPty()
    {
        // The file object closes when the constructor ends, so the settings are on disk before a
        // test opens the form. The linked number has to equal DenkoPort, or the screen would look
        // for a port that is not there.
        QFile ini(programFolder() + QStringLiteral("/SWIM.INI"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Denko]\r\nDenkoMode=5\r\nDenkoPort=4\r\nReplyWait=300\r\n");
        board_.linkAs(4);
    }
    // The second line centres the reason in 56 columns, counted in characters and rounded down:
    // "(CAN(&h18)受信)" has 13, so 21 blanks go before it.
    static QString failure(const char* reason)
    {
        const QString r = QString::fromUtf8(reason);
        return QStringLiteral("電光表示盤に出力されませんでした。接続を確認して下さい。\r\n") +
               QString((56 - r.size()) / 2, QLatin1Char(' ')) + r;
    }

    testsupport::PtyDevice board_;
    // The line is given as a function because members are built before the constructor body writes
    // SWIM.INI; a description taken here at once would come too early. useSerial_ is declared last
    // and so is undone first, while the transport and the board still exist.
    SerialTransport serial_{[] { return live::describeSerialLine(LineDevice::Scoreboard); }};
    ScopedLineTransport useSerial_{LineDevice::Scoreboard, serial_};
};

TEST_F(ScoreboardOnPty, TheResultsPageCrossesTheLineAsFormed)
{
    // One acknowledgement for the clearing and one for the page, as the screen sends them as two
    // transmissions.
    board_.answer({{reply('\x06')}, {reply('\x06')}});
    {
        Form29 form;
        open(form);
        choosertest::type(form.eventBox(), QStringLiteral("12"));
        choosertest::press(form.eventBox(), Qt::Key_Return); // "電光表示盤に出力しますか？" Yes
        EXPECT_EQ(board_.transmissions(), (QList<QByteArray>{kClear, kResultsPage}));
        EXPECT_EQ(choosertest::shownTexts(boxes_), QStringList{QStringLiteral("電光表示盤に出力しますか？")});
        EXPECT_TRUE(serial_.isOpen());
    }
    // Checked outside the inner block, because the form has to be destroyed first.
    EXPECT_FALSE(serial_.isOpen()) << "the port is let go with the screen";
}

TEST_F(ScoreboardOnPty, TheBoardsRepliesGiveTheRepeatsAndMessages)
{
    // Only NAK brings a new send, three in all at most. BEL keeps the screen waiting on the same
    // send until the third one ends it, and CAN or silence ends it at once.
    const QByteArray ack = reply('\x06'), nak = reply('\x15'), bel = reply('\x07'), can = reply('\x18');
    const struct {
        const char* name;
        QList<QList<QByteArray>> replies; // one entry per transmission; pieces 150 ms apart
        int sends;
        const char* reason; // null: done
    } cases[] = {
        {"ack", {{ack}}, 1, nullptr},
        {"nak, then ack", {{nak}, {ack}}, 2, nullptr},
        {"nak three times", {{nak}, {nak}, {nak}}, 3, "(NAK(&h15)受信)"},
        {"bel, then ack without a new send", {{bel, ack}}, 1, nullptr},
        {"bel three times", {{bel, bel, bel}}, 1, "(BEL(&h07)受信)"},
        {"bel, then silence", {{bel}}, 1, "(受信ﾌﾚｰﾑ異常)"},
        {"can", {{can}}, 1, "(CAN(&h18)受信)"},
        {"silence", {{}}, 1, "(受信ﾀｲﾑ･ｱｳﾄ)"},
    };
    Form29 form;
    open(form);
    // One form and one line serve all cases, so transmissions pile up. After "ack" and "nak, then
    // ack" the count is 3, and the next case is compared from index 3 on.
    qsizetype sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.clear();
        // The replies have to be in place before the key is pressed, since the send starts with
        // it.
        board_.answer(c.replies);
        choosertest::press(form.eventBox(), Qt::Key_F3); // clear the board: one DC4
        // Stops the test on a shortfall, as the start index of each later case would be wrong too.
        ASSERT_TRUE(board_.waitForTransmissions(int(sent) + c.sends, 2000));
        EXPECT_EQ(board_.transmissions().mid(sent), QList<QByteArray>(c.sends, kClear));
        sent += c.sends;
        EXPECT_EQ(choosertest::shownTexts(boxes_), c.reason ? QStringList{failure(c.reason)} : QStringList());
    }
}

TEST_F(ScoreboardOnPty, APortThatCannotBeOpenedFailsAsOtherTrouble)
{
    // Opens the same device by its own name, not by the COM link, and has to hold it before the
    // form sends anything.
    SerialTransport other([this] { return SerialLine{board_.slaveName(), LineSettings{}, 300}; });
    ASSERT_TRUE(other.open()); // another program holds the port
    Form29 form;
    open(form);
    choosertest::press(form.eventBox(), Qt::Key_F3);
    EXPECT_EQ(choosertest::shownTexts(boxes_), QStringList{failure("(その他の異常)")});
    EXPECT_TRUE(board_.transmissions().isEmpty());
}

} // namespace
