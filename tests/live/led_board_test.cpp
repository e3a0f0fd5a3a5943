/*
 * Checks the output for an LED board in two protocols, type 0 and type 1. The first tests compare
 * the frame builders with exact CP932 bytes. The LedBoardOperation tests then run the sending
 * routines on the event held in swgene::gKyogiInfo, with a fake line, a counting clock and
 * scripted message boxes in place of the real ones. They check three things together: the bytes
 * sent, the seconds waited and the messages shown.
 */
#include "common/swgene.h"
#include "common/wait.h"
#include "counting_clock.h"
#include "live/led_board.h"
#include "meet_fixture.h"
#include "platform/line/fake_transport.h"
#include "platform/sjis/cp932.h"
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

namespace {

using live::LedEvent;

const QByteArray kEsc("\x1b");
// Opens each type 1 row; the later fields of the row start with kNext alone.
const QByteArray kFirst = kEsc + "[SF" + kEsc + "[33m" + kEsc + "[40m" + kEsc + "[0m";
const QByteArray kNext = kEsc + "[33m";

// Lengths below are counted in CP932 bytes: a kanji or full-width letter takes two, a half-width
// kana one.
QByteArray sj(const char* utf8)
{
    return sjis::toCp932(QString::fromUtf8(utf8));
}

// Women's 100 m backstroke preliminary, heat 3, event 12.
LedEvent womensBackstrokeHeat3()
{
    LedEvent e;
    e.number = 12;
    e.sex = 2;
    e.distance = 3;
    e.stroke = 2;
    e.round = 1;
    e.heat = 3;
    e.classNo = 1;
    return e;
}

TEST(LedBoard, Type0FramesByteForByte)
{
    const LedEvent e = womensBackstrokeHeat3();
    EXPECT_EQ(live::ledFrame0(0, e), QByteArray("\x02R0\x03"));

    const QByteArray title = live::ledFrame0(1, e);
    // 5 bytes of STX and "M20:", 20 of text, then 22 of colon, 20 marks and ETX: 5 + 20 + 22 = 47.
    EXPECT_EQ(title.size(), 47);
    EXPECT_EQ(title, "\x02M20:" + sj("女 背泳ぎ 100m予選 3") + ":\"\"\"######\"\"\"\"\"######\x03");

    EXPECT_TRUE(live::ledFrame0(2, e).isEmpty());
}

TEST(LedBoard, Type0TitleOfOtherRoundsAndCodesOutOfRange)
{
    // The round also decides whether the heat number appears: round 2 shows 12, while rounds 4, 5
    // and 6 leave it out.
    const struct {
        short stroke, round, heat;
        const char* text;
    } cases[] = {
        {4, 2, 12, "女 ﾊﾞﾀﾌﾗｲ 100mタ決12"},
        {7, 6, 1, "女 ﾒﾄﾞﾚｰR 100m ｽｲﾑｵﾌ"},
        {1, 5, 1, "女 自由形 100m  決勝"},
        {8, 4, 1, "女  100mＡ決勝"}, // no stroke: the text is 6 bytes short
        {1, 7, 1, "女 自由形 100m"},     // no round
    };
    for (const auto& c : cases) {
        LedEvent e = womensBackstrokeHeat3();
        e.stroke = c.stroke;
        e.round = c.round;
        e.heat = c.heat;
        const QByteArray frame = live::ledFrame0(1, e);
        // 27 is the 5 bytes before the text plus the 22 after it, so this cuts out the text
        // whatever its length.
        EXPECT_EQ(frame.mid(5, frame.size() - 27), sj(c.text)) << c.text;
        EXPECT_EQ(frame.right(22), ":\"\"\"######\"\"\"\"\"######\x03") << c.text; // 20 marks always
    }
}

TEST(LedBoard, Type1LinesWithAndWithoutClassDivision)
{
    LedEvent e = womensBackstrokeHeat3();
    const auto plain = live::ledTitleLines1(e, false, QString());
    // The event number is padded to three places, and without class division 12 spaces stand where
    // the class name would go.
    EXPECT_EQ(plain[0], kFirst + " 12" + kNext + sj("女 ") + kNext + QByteArray(12, ' '));
    EXPECT_EQ(plain[1], kFirst + sj("背泳ぎ") + kNext + " 100m" + kNext + sj(" 予選 3"));

    e.round = 2;
    e.heat = 10;
    const auto classes = live::ledTitleLines1(e, true, QStringLiteral("小学生低学年の部です"));
    // The class name is cut to 12 bytes, here six kanji, so the rest of the name is dropped and
    // the row keeps the length it has without a class.
    EXPECT_EQ(classes[0], kFirst + " 12" + kNext + sj("女 ") + kNext + sj("小学生低学年"));
    EXPECT_EQ(classes[1], kFirst + sj("背泳ぎ") + kNext + " 100m" + kNext + sj("ﾀｲﾑ決10"));
}

TEST(LedBoard, Type1TransmissionPutsThePositionCodeFirst)
{
    EXPECT_EQ(live::ledTransmission1(1, "abc"), kEsc + "[CUabc");
    EXPECT_EQ(live::ledTransmission1(2, "abc"), kEsc + "[CLabc");
    // Positions 1 and 2 are the two rows of the board; 3 yields nothing to send.
    EXPECT_TRUE(live::ledTransmission1(3, "abc").isEmpty());
}

using testsupport::CountingClock;

// A meet without class division as the open meet, the current event, a board line.
class LedBoardOperation : public testing::Test {
protected:
    void SetUp() override
    {
        swgene::gKyogiInfo.fill(QString());
        // Slot 0 is a filler that makes both indexes agree. Slots 1 to 7 hold the values of
        // womensBackstrokeHeat3, in the order of its fields.
        const char* info[] = {"", "12", "2", "3", "2", "1", "3", "1"};
        for (int i = 1; i <= 7; ++i)
            swgene::gKyogiInfo[i] = QString::fromLatin1(info[i]);
        // While this flag is set SUB_LedBoard1 sends nothing, so it must be off for the other
        // tests.
        swgene::gDenkoUse = false;
    }
    void TearDown() override
    {
        swgene::gKyogiInfo.fill(QString());
        swgene::gDenkoUse = false;
    }

    double waited() const { return clock.busySeconds; }

    // Order matters: members are built from top to bottom and destroyed in reverse, so each scoped
    // installer and the opened meet go before the object they refer to.
    testsupport::MeetDatabase meet;
    testsupport::OpenedMeet opened{meet.path()};
    CountingClock clock;
    ScopedWaitClock useClock{clock};
    FakeTransport line;
    ScopedLineTransport useLine{line};
    ui::ScriptedMessageBoxes boxes;
};

TEST_F(LedBoardOperation, Type1ClearsThenSendsTheTitleWhenTheBoardAnswersZero)
{
    // One reply for each transmission: two that clear the rows and two that carry the title.
    for (int i = 0; i < 4; ++i)
        line.script("0\r\n");
    live::SUB_LedBoard1(1);
    const QByteArray clear = kEsc + "[2J";
    const auto lines = live::ledTitleLines1(live::currentLedEvent(), false, QString());
    EXPECT_EQ(line.sends(), (QList<QByteArray>{kEsc + "[CU" + clear, kEsc + "[CL" + clear,
                                               kEsc + "[CU" + lines[0], kEsc + "[CL" + lines[1]}));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_NEAR(waited(), 4.0, 0.2);
}

TEST_F(LedBoardOperation, Type1RepliesThatStopTheTransmissionsAndTheirMessages)
{
    // `sends` counts the transmissions up to and including the one whose reply stopped the run, so
    // "0" then "-1" gives 2. A carriage return alone ends a reply, and "-9" followed by "99" is
    // read as -999.
    const struct {
        const char* name;
        QList<QByteArray> replies; // an empty reply is silence until the timeout
        int sends;
        const char* message;
    } cases[] = {
        {"board did not show", {"0\r", "-1\r"}, 2, "LED表示盤に出力できませんでした。"},
        {"undefined code", {"-999\r\n"}, 1, "未定義エラーコード受信"},
        {"reply in pieces", {"-9", "99\r"}, 1, "未定義エラーコード受信"},
        {"silence: the board did not show", {{}}, 1, "LED表示盤に出力できませんでした。"},
        {"title refused", {"0\r", "0\r", "0\r", "-1\r"}, 4, "LED表示盤に出力できませんでした。"},
    };
    for (const auto& c : cases) {
        // A fresh line for each case starts the send count at zero and leaves no unread reply from
        // the case before.
        FakeTransport board;
        ScopedLineTransport use(board);
        boxes.clear();
        for (const QByteArray& r : c.replies)
            board.script(r);
        live::SUB_LedBoard1(1);
        EXPECT_EQ(board.sends().size(), c.sends) << c.name;
        // The checks below index the first box, so a wrong count has to end the test here.
        ASSERT_EQ(boxes.shown().size(), 1u) << c.name;
        EXPECT_EQ(boxes.shown()[0].text, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Critical) << c.name;
    }
}

TEST_F(LedBoardOperation, Type1OnTheNullLineCountsEveryTransmissionDone)
{
    NullTransport none;
    ScopedLineTransport use(none);
    live::SUB_LedBoard1(0);
    EXPECT_TRUE(boxes.shown().empty());
    // Half of the 4.0 seconds that the four transmissions of mode 1 take.
    EXPECT_NEAR(waited(), 2.0, 0.2);
}

TEST_F(LedBoardOperation, Type1DoesNothingWhileTheScoreboardIsInUse)
{
    swgene::gDenkoUse = true;
    live::SUB_LedBoard1(1);
    EXPECT_TRUE(line.sends().isEmpty());
    EXPECT_EQ(waited(), 0.0);
}

TEST_F(LedBoardOperation, Type0SendsItsFrameAndWaitsASecondWhateverTheMode)
{
    live::SUB_LedBoard0(0);
    // Mode 7 has no frame, so only the frame of mode 0 is on the line, yet both calls wait: two
    // seconds in all.
    live::SUB_LedBoard0(7);
    EXPECT_EQ(line.sends(), (QList<QByteArray>{QByteArray("\x02R0\x03")}));
    EXPECT_NEAR(waited(), 2.0, 0.2);
}

TEST_F(LedBoardOperation, PortHeldByAnotherProgramSaysWhichPortIsInUse)
{
    // True stands for a port held by another program, which is reported; false, in the next test,
    // for any other failure to open.
    line.refuseOpen(true);
    live::SUB_LedBoard0(1);
    live::SUB_LedBoard1(1);
    ASSERT_EQ(boxes.shown().size(), 2u);
    // The two board types use different ports, so each message has to name its own.
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("ＣＯＭ３は他のアプリケーションにて使用中です。\rＬＥＤ表示盤へ表示出来ません。"));
    EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("ＣＯＭ２は他のアプリケーションにて使用中です。\rＬＥＤ表示盤へ表示出来ません。"));
    EXPECT_EQ(boxes.shown()[1].icon, ui::MsgIcon::Information);
    EXPECT_TRUE(line.sends().isEmpty());
}

TEST_F(LedBoardOperation, PortThatCannotBeOpenedOtherwiseEndsTheOutputSilently)
{
    line.refuseOpen(false);
    live::SUB_LedBoard0(1);
    live::SUB_LedBoard1(1);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(line.sends().isEmpty());
}

} // namespace
