/*
 * Checks how text lines become a framed message, how the board's answers steer repeats and waits,
 * and what the operator is told on failure. The frame tests compare bytes directly. The protocol
 * tests script answers into a fake transport, read back what was sent, and measure pauses on a
 * counting clock. The last test goes through sendToBoard(), which uses whichever transport is
 * current at that moment.
 */
#include "board/board_line.h"
#include "common/wait.h"
#include "counting_clock.h"
#include "platform/line/fake_transport.h"
#include "platform/line/line_transport.h"
#include "platform/sjis/cp932.h"
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

namespace {

using board::BoardReply;

using testsupport::CountingClock;

QStringList blankLines(int width)
{
    return QStringList(11, QString(width, QLatin1Char(' ')));
}

TEST(BoardLineFrame, ClearedFramesCarryTheirCheckValues)
{
    const QByteArray wide = board::lineFrame(blankLines(32), QStringLiteral("00"));
    // The check is the byte sum from STX through ETX: 88 for STX and V, 187 for eleven DC1, 1056
    // for the screen digits, 1102 for the line digits, 11264 for 352 blanks and 3 for ETX make
    // 13700.
    EXPECT_TRUE(wide.endsWith("\x03" "13700"));
    EXPECT_EQ(board::lineFrame(blankLines(16), QStringLiteral("16")).right(6), QByteArray("\x03" "08145"));

    QByteArray expected("\x02V");
    for (int k = 0; k <= 10; ++k)
        expected += "\x11" "00" + QByteArray::number(k).rightJustified(2, '0') + QByteArray(32, ' ');
    expected += "\x03" "13700";
    EXPECT_EQ(wide, expected);
}

TEST(BoardLineFrame, CheckValueCountsDoubleByteCharactersAsNegativeCodes)
{
    struct Case {
        QByteArray bytes;
        QString check;
    } const cases[] = {
        {QByteArray(8145 / 32, ' ') + QByteArray(8145 % 32, '\x01'), QStringLiteral("08145")},
        // "あ" is 0x82A0: 33440 - 65536 = -32096; with 100000 added: 67904.
        {sjis::toCp932(QStringLiteral("あ")), QStringLiteral("67904")},
        // Four of them and "ｱ" (0xB1 = 177): -128384 + 177 + 100000 = -28207.
        {sjis::toCp932(QStringLiteral("ああああｱ")), QStringLiteral("28207")},
        {sjis::toCp932(QStringLiteral("あ")).repeated(5) + QByteArray(" "), QStringLiteral("60448")},
    };
    // Only the last five characters of the total plus 100000 remain, so a sign in front of five
    // digits is lost: five "あ" and a blank give -160448, then -60448, and the check reads 60448.
    for (const Case& c : cases)
        EXPECT_EQ(board::frameCheckValue(c.bytes), c.check) << c.bytes.toHex().toStdString();
    // A total of -101234 leaves "-1234": five characters, the minus sign among them.
    const QByteArray negative = sjis::toCp932(QStringLiteral("ああああ")) + QByteArray(106, '\xff') + "x";
    // Four "あ" give -128384, the 106 bytes of 0xFF add 27030 and "x" adds 120. A lone 0xFF counts
    // as one positive byte.
    EXPECT_EQ(board::frameCheckValue(negative), QStringLiteral("-1234"));
}

TEST(BoardLineFrame, FilledLinesGoOnTheLineAsTheirBytes)
{
    QStringList lines = blankLines(16);
    // Eight double-byte characters are 16 bytes, so this line fills the width without padding.
    lines[0] = QStringLiteral("自由形　１００ｍ");
    const QByteArray frame = board::lineFrame(lines, QStringLiteral("16"));
    const QByteArray head = "\x02V\x11" "1600" + sjis::toCp932(lines[0]) + "\x11" "1601";
    EXPECT_TRUE(frame.startsWith(head));
    // The check value is the last five bytes and is taken over everything before them, ETX
    // included.
    const QByteArray body = frame.left(frame.size() - 5);
    EXPECT_EQ(frame.right(5), board::frameCheckValue(body).toLatin1());
}

// The board's answers, one per receive, and what the output came to.
struct ReplyCase {
    const char* name;
    QList<QByteArray> replies;
    BoardReply outcome;
    // Transmissions of the content, the first one included.
    int sends;
    // Pauses of 0.01 s between attempts.
    int waits;
};

class BoardReplyProtocol : public testing::Test {
protected:
    CountingClock clock;
    // Declared after the clock it refers to, so it is also destroyed before it.
    ScopedWaitClock useClock{clock};
    FakeTransport line;
};

TEST_F(BoardReplyProtocol, RepliesDecideTheOutcome)
{
    // An answer is three characters: the second is the code and the third must be ETX. The first
    // may differ, as the "?" of the unlisted code shows.
    const QByteArray ack("x\x06\x03", 3), nak("x\x15\x03", 3), bel("x\x07\x03", 3), can("x\x18\x03", 3);
    const ReplyCase cases[] = {
        {"ack", {ack}, BoardReply::Done, 1, 0},
        {"unlisted code", {QByteArray("?Z\x03")}, BoardReply::Done, 1, 0},
        {"two characters", {QByteArray("\x06\x03")}, BoardReply::Malformed, 1, 0},
        {"four characters", {QByteArray("x\x06\x03\x03")}, BoardReply::Malformed, 1, 0},
        {"no etx", {QByteArray("x\x06x")}, BoardReply::Malformed, 1, 0},
        {"missing", {}, BoardReply::TimedOut, 1, 0},
        {"arrives in pieces", {QByteArray("x"), QByteArray("\x06\x03")}, BoardReply::Done, 1, 0},
        {"nak then ack", {nak, ack}, BoardReply::Done, 2, 1},
        {"nak three times", {nak, nak, nak}, BoardReply::Nak, 3, 2},
        {"nak then silence", {nak}, BoardReply::TimedOut, 2, 1},
        {"bel three times", {bel, bel, bel}, BoardReply::Bel, 1, 2},
        {"bel then silence", {bel}, BoardReply::Malformed, 1, 1},
        {"can", {can, ack}, BoardReply::Can, 1, 0},
    };
    // NAK has the content sent again, up to three sends. BEL only waits and listens again, so the
    // content goes out once however often it comes. Silence is a timeout after a send, but counts
    // as malformed after BEL. No pause follows the third NAK or BEL, hence two waits for three
    // answers.
    for (const ReplyCase& c : cases) {
        FakeTransport fake;
        for (const QByteArray& reply : c.replies)
            fake.script(reply);
        // The cases share one clock, so each starts it from zero.
        clock.busySeconds = 0;
        EXPECT_EQ(board::transmitToBoard(fake, "content"), c.outcome) << c.name;
        EXPECT_EQ(fake.sends(), QList<QByteArray>(c.sends, "content")) << c.name;
        EXPECT_NEAR(clock.busySeconds, 0.01 * c.waits, 0.003 * c.waits + 0.0001) << c.name;
    }
}

TEST_F(BoardReplyProtocol, ALineThatCannotBeOpenedSendsNothingAndFailsAsOtherTrouble)
{
    line.refuseOpen();
    EXPECT_EQ(board::transmitToBoard(line, "content"), BoardReply::NotOpened);
    EXPECT_TRUE(line.sends().isEmpty());
    EXPECT_EQ(board::boardFailureReason(BoardReply::NotOpened), QStringLiteral("(その他の異常)"));
}

TEST_F(BoardReplyProtocol, FailureMessagesCentreTheirReasons)
{
    const QString head = QStringLiteral("電光表示盤に出力されませんでした。接続を確認して下さい。\r\n");
    // The first line is 28 double-byte characters, 56 columns wide. A reason of 10 characters is
    // indented by (56 - 10) / 2 = 23, and the NAK reason of 13 by 21, rounded down.
    EXPECT_EQ(board::boardFailureMessage(BoardReply::Malformed),
              head + QString(23, QLatin1Char(' ')) + QStringLiteral("(受信ﾌﾚｰﾑ異常)"));
    EXPECT_EQ(board::boardFailureMessage(BoardReply::Nak),
              head + QString(21, QLatin1Char(' ')) + QStringLiteral("(NAK(&h15)受信)"));
    EXPECT_EQ(board::boardFailureReason(BoardReply::Can), QStringLiteral("(CAN(&h18)受信)"));
    EXPECT_EQ(board::boardFailureReason(BoardReply::Bel), QStringLiteral("(BEL(&h07)受信)"));
    EXPECT_EQ(board::boardFailureReason(BoardReply::TimedOut), QStringLiteral("(受信ﾀｲﾑ･ｱｳﾄ)"));
}

TEST_F(BoardReplyProtocol, WithoutALineEveryOutputFailsAsMalformedOnce)
{
    ui::ScriptedMessageBoxes boxes;
    EXPECT_FALSE(board::sendToBoard("content")); // the null transport is current
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, board::boardFailureMessage(BoardReply::Malformed));
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Critical);

    // From here the fake line takes the place of the null transport until the scope ends.
    ScopedLineTransport useLine{line};
    line.script(QByteArray("x\x06\x03"));
    boxes.clear();
    EXPECT_TRUE(board::sendToBoard("content"));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(line.sent(), QByteArray("content"));
}

} // namespace
