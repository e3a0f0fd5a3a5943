/*
 * Checks what reaches the board when a heat page is sent in each output mode: fixed-width images,
 * framed pages and streams of positioned fields. A test sets a layout pattern, places the fields
 * it needs, scripts one acknowledgement per expected transmission and calls sendBoardPage(), then
 * compares the bytes and the time spent waiting. The layout comes from the shared globals, while
 * the transport, clock and message boxes are the fixture's own. Where cases must not see each
 * other's bytes, a fresh transport is nested over the fixture's line.
 */
#include "board/board_line.h"
#include "board/board_output.h"
#include "board_globals.h"
#include "counting_clock.h"
#include "platform/line/fake_transport.h"
#include "platform/line/line_transport.h"
#include "platform/sjis/cp932.h"
#include "platform/ui/message_box.h"

namespace {

using namespace board;

const QByteArray kAck("x\x06\x03", 3);

class BoardOutput : public BoardGlobals {
protected:
    // Each transmission uses up one acknowledgement; with too few scripted, the output fails with
    // a message.
    void acks(int n)
    {
        for (int i = 0; i < n; ++i)
            line.script(kAck);
    }
    testsupport::CountingClock clock;
    // The scoped objects follow what they refer to, so the clock and the line outlive their
    // registration.
    ScopedWaitClock useClock{clock};
    FakeTransport line;
    ScopedLineTransport useLine{line};
    ui::ScriptedMessageBoxes boxes;
    BoardHeat heat;
};

// Images for the heat board end each line with CR LF, the last one too.
QByteArray imageBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& l : lines)
        bytes += sjis::toCp932(l) + "\r\n";
    return bytes;
}

TEST_F(BoardOutput, ImagesCountCharactersAndClipWhatLiesOutside)
{
    // Ten characters wide here, yet the image cuts this field to seven when the fourth argument of
    // boardImageLines() is true.
    place(0, 31, "0102", 10);
    place(0, 32, "0103", 4);
    place(0, 33, "1904", 5); // runs past the line's end
    place(0, 34, "0005", 3); // column 0
    place(0, 35, "0112", 3); // below the last line
    place(0, 36, "ab01", 3); // not a number
    BoardFields f;
    f[0][31] = QStringLiteral("ABCDEFGHIJ");
    f[0][32] = QStringLiteral("あいうえお");
    for (int i : {33, 34, 35, 36})
        f[0][i] = QStringLiteral("XYZ");
    const QString blank(21, QLatin1Char(' '));
    QStringList expected(11, blank);
    expected[1] = QStringLiteral("ABCDEFG") + QString(14, QLatin1Char(' '));
    // An image counts characters: width 4 keeps four double-byte characters although they take
    // eight bytes.
    expected[2] = QStringLiteral("あいうえ") + QString(17, QLatin1Char(' '));
    expected[3] = QString(18, QLatin1Char(' ')) + QStringLiteral("XYZ");
    EXPECT_EQ(boardImageLines(f, 21, 11, true, 0), expected);
    expected[1] = QStringLiteral("ABCDEFGHIJ") + QString(11, QLatin1Char(' '));
    EXPECT_EQ(boardImageLines(f, 21, 11, false, 0), expected);

    // The stream counts bytes: five double-byte characters in width 4 send two of them.
    EXPECT_EQ(boardFieldBlock(f, 0, kDc1).mid(0, 29),
              QByteArray("\x11" "0102ABCDEFGHIJ\x11" "0103") + sjis::toCp932(QStringLiteral("あい")) + "\x11" "1904");
    f[0][32] = QStringLiteral("abあ");
    // The third byte would be the first half of "あ"; a blank goes out instead, so the board never
    // gets half a character.
    swgene::gDenWidth[0][32] = 3;
    EXPECT_TRUE(boardFieldBlock(f, 0, kDc1).contains("\x11" "0103ab \x11"));
}

TEST_F(BoardOutput, ThirtyFourColumnPagesCarryTheirMarkers)
{
    swgene::gDenPtn[1] = QStringLiteral("11F11F");
    place(0, 51, "0102", 3);
    for (short type : {1, 2}) {
        FakeTransport fresh;
        ScopedLineTransport use{fresh};
        fresh.script(kAck);
        sendBoardPage(heat, 3, type, BoardScreenOptions{false});
        QStringList lines(10, QString(34, QLatin1Char(' ')));
        lines[1] = QString(type == 1 ? QLatin1Char('L') : QLatin1Char('P')) + QStringLiteral("2") +
                   QString(32, QLatin1Char(' '));
        EXPECT_EQ(fresh.sent(), imageBytes(lines)) << type;
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(BoardOutput, OnlineIntroductionMovesTheRecordTimesOneColumnLeft)
{
    swgene::gDenPtn[1] = QStringLiteral("11F11F");
    swgene::gSysd[13] = 1;
    heat.recordTime[1] = QStringLiteral("   59.00");
    place(0, 57, "0503", 8);
    // The field is placed at column 5. Only type 1 together with the online option shifts it, to
    // column 4.
    const struct {
        short type;
        bool online;
        int column;
    } cases[] = {{1, true, 4}, {2, true, 5}, {1, false, 5}};
    for (const auto& c : cases) {
        FakeTransport fresh;
        ScopedLineTransport use{fresh};
        fresh.script(kAck);
        sendBoardPage(heat, 3, c.type, BoardScreenOptions{c.online});
        QStringList lines(10, QString(34, QLatin1Char(' ')));
        lines[1][0] = c.type == 1 ? QLatin1Char('L') : QLatin1Char('P');
        // Columns count from 1 and string positions from 0, hence the minus one.
        lines[2].replace(c.column - 1, 8, QStringLiteral("   59.00"));
        EXPECT_EQ(fresh.sent(), imageBytes(lines)) << c.type << c.online;
    }
}

TEST_F(BoardOutput, ClearedFramesByLayout)
{
    struct Case {
        const char* pattern;
        // Both 13 layouts clear 16 columns and differ in the screen digits: "16" sums to 7 more
        // than "00", and over eleven lines that is 77, the distance from 8068 to 8145.
        QByteArray tail;
    } const cases[] = {{"11F11F", "\x03" "13700"}, {"13R13R", "\x03" "08145"}, {"13L13L", "\x03" "08068"}};
    for (const Case& c : cases) {
        swgene::gDenPtn[1] = QString::fromLatin1(c.pattern);
        FakeTransport fresh;
        ScopedLineTransport use{fresh};
        fresh.script(kAck);
        sendBoardPage(heat, 4, 0, BoardScreenOptions{false});
        EXPECT_TRUE(fresh.sent().endsWith(c.tail)) << c.pattern;
    }
}

TEST_F(BoardOutput, StreamClearsWithDc4OrBlanksAndDelimitsByTheSetting)
{
    swgene::gDenPtn[1] = QStringLiteral("11F11F");
    place(0, 51, "0102", 3);
    place(0, 53, "0502", 5);
    // One acknowledgement for the clear, and two for the page that follows, which is preceded by a
    // clear of its own.
    acks(3);
    sendBoardPage(heat, 1, 0, BoardScreenOptions{false});
    swgene::gDelimiter = QStringLiteral("DC3");
    sendBoardPage(heat, 1, 2, BoardScreenOptions{false});
    EXPECT_EQ(line.sends(), (QList<QByteArray>{"\x14", "\x14", "\x13" "010212 \x13" "0502 100m"}));

    swgene::gDenPtn[1] = QStringLiteral("13L13L");
    swgene::gDelimiter = QStringLiteral("DC1");
    FakeTransport fresh;
    ScopedLineTransport use{fresh};
    fresh.script(kAck);
    sendBoardPage(heat, 0, 0, BoardScreenOptions{false});
    // With this layout in mode 0 no DC4 is sent: each shown field is overwritten with blanks of
    // its own width, three and five here.
    EXPECT_EQ(fresh.sends(), QList<QByteArray>{"\x11" "0102   \x11" "0502     "});
    EXPECT_DOUBLE_EQ(clock.busySeconds, 0);
}

TEST_F(BoardOutput, HalfAndFullPatternShowsOneScreenAndPausesOnlyOnTheHeatBoard)
{
    swgene::gDenPtn[1] = QStringLiteral("17H18F");
    // The two screens get different columns, so the bytes tell which one was sent: type 1 takes
    // screen 0 and type 2 takes screen 1.
    place(0, 51, "0101", 3);
    place(1, 51, "0201", 3);
    struct Case {
        short type;
        bool online;
        QList<QByteArray> sends;
        double pause;
    } const cases[] = {
        {1, false, {"\x14", "\x11" "010112 "}, 0},
        {2, false, {"\x14", "\x11" "020112 "}, 4},
        {2, true, {"\x14", "\x11" "020112 "}, 0},
    };
    for (const Case& c : cases) {
        FakeTransport fresh;
        ScopedLineTransport use{fresh};
        for (int i = 0; i < 2; ++i)
            fresh.script(kAck);
        clock.busySeconds = 0;
        sendBoardPage(heat, 1, c.type, BoardScreenOptions{c.online});
        EXPECT_EQ(fresh.sends(), c.sends) << c.type << c.online;
        EXPECT_NEAR(clock.busySeconds, c.pause, 0.01) << c.type << c.online;
    }

    // With two full screens each is cleared, filled and left standing for four seconds, which
    // makes four sends and eight seconds even when online.
    swgene::gDenPtn[1] = QStringLiteral("14F15F");
    acks(4);
    sendBoardPage(heat, 1, 2, BoardScreenOptions{true});
    EXPECT_EQ(line.sends().size(), 4);
    EXPECT_NEAR(clock.busySeconds, 8, 0.01);
}

TEST_F(BoardOutput, WithoutALineOneMessageAndNoFieldsSent)
{
    swgene::gDenPtn[1] = QStringLiteral("14F15F");
    // Lives on after the test: what the fixture closes after the scope may still reach it.
    static NullTransport noLine;
    ScopedLineTransport none{noLine};
    sendBoardPage(heat, 1, 2, BoardScreenOptions{false});
    // The failed clear of the first screen ends the whole output. Going on to its page or to the
    // second screen would show further messages or spend the pauses.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.endsWith(QString(23, QLatin1Char(' ')) + QStringLiteral("(受信ﾌﾚｰﾑ異常)")));
    EXPECT_DOUBLE_EQ(clock.busySeconds, 0);
}

TEST_F(BoardOutput, NothingWhenUnusedOrTheTypeIsNotCarried)
{
    swgene::gDenPtn[1] = QStringLiteral("11F11F");
    sendBoardPage(heat, 2, 1, BoardScreenOptions{false}); // the heat board's 21 columns: 0 and 2
    sendBoardPage(heat, 3, 3, BoardScreenOptions{true});
    sendBoardPage(heat, 1, 3, BoardScreenOptions{true});
    swgene::gDenkoUse = false;
    for (short mode : {0, 2, 3, 4, 5})
        sendBoardPage(heat, mode, 2, BoardScreenOptions{false});
    // No acknowledgement is scripted, so a page sent by mistake would show up both on the line and
    // as a failure message.
    EXPECT_TRUE(line.sent().isEmpty());
    EXPECT_TRUE(boxes.shown().empty());
}

} // namespace
