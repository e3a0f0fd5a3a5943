/*
 * Checks how a byte stream from the timing console is cut into frames of fixed length, and what is
 * dropped on the way. A table feeds reads and timeouts to the receiver and compares the frames
 * handed to its callback and the count of discards. Further tests cover picking frames out of the
 * answer to a link query, keeping one character for each byte, and polling a line without waiting.
 * The receiver keeps an unfinished frame between calls, so the order of reads and timeouts decides
 * the result.
 */
#include "live/timing_frame_receiver.h"
#include "platform/line/fake_transport.h"

#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A data frame as the console sends it: STX, "0", " ", lane, place, " ", time, kind.
QByteArray data(char lane, char place, const char* time, char kind)
{
    // The literal is in two parts because a hex escape takes in every hex digit that follows:
    // "\x020" would be read as one escape. With a time of eight characters the frame comes to 15
    // bytes, so callers must pad the time with spaces.
    QByteArray f("\x02" "0 ");
    f += lane;
    f += place;
    f += ' ';
    f += time;
    f += kind;
    return f;
}

const QByteArray kSplit3 = data('3', '1', "   29.87", 'L');
const QByteArray kGoal3 = data('3', '2', " 1:02.34", 'G');
// Filled up to the same 15 bytes as a data frame; the filler would fail the checks on lane, time
// and kind.
const QByteArray kReset = QByteArray("\x02" "0R") + QByteArray(12, 'x'); // only "R" is read

// discards counts runs of lost bytes, not the bytes themselves.
struct StreamCase {
    const char* name;
    QList<QByteArray> reads; // an empty read is a timeout
    QList<QByteArray> frames;
    int discards;
};

class ReceiverTable : public testing::TestWithParam<StreamCase> {};

TEST_P(ReceiverTable, GivesTheFramesAndCountsTheDiscards)
{
    const StreamCase& c = GetParam();
    QStringList taken;
    TimingFrameReceiver receiver([&](const QString& f) { taken.append(f); });
    for (const QByteArray& read : c.reads) {
        // The receiver has no part in the waiting here: an empty entry calls timedOut() directly,
        // so the table runs without delays.
        if (read.isEmpty())
            receiver.timedOut();
        else
            receiver.feed(read);
    }
    QStringList expected;
    for (const QByteArray& f : c.frames)
        expected.append(QString::fromLatin1(f));
    EXPECT_EQ(taken, expected);
    EXPECT_EQ(receiver.discardCount(), c.discards);
}

// In CutByTimeout the timeout drops nine bytes as the first discard, and the six that follow have
// no STX and make the second. In CutByNewStx the STX inside an unfinished frame starts a new one,
// so only the nine bytes before it are lost. A time may have a blank last place, as in "5.2 ", but
// not a blank tenth. The names become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Streams, ReceiverTable,
    testing::Values(
        StreamCase{"OneWholeFrame", {kGoal3}, {kGoal3}, 0},
        StreamCase{"SplitAcrossReads", {kSplit3.left(4), kSplit3.mid(4, 7), kSplit3.mid(11)}, {kSplit3}, 0},
        StreamCase{"BackToBackInOneRead", {kSplit3 + kGoal3}, {kSplit3, kGoal3}, 0},
        StreamCase{"NoiseBeforeAndBetweenCountsOncePerRun", {"\r\n\xff" + kSplit3 + "zz" + kGoal3}, {kSplit3, kGoal3}, 2},
        StreamCase{"NoiseRunAcrossReadsCountsOnce", {"ab", "cd", kGoal3}, {kGoal3}, 1},
        StreamCase{"CutByNewStx", {kSplit3.left(9) + kGoal3}, {kGoal3}, 1},
        StreamCase{"CutByTimeout", {kSplit3.left(9), {}, kSplit3.mid(9), kGoal3}, {kGoal3}, 2},
        StreamCase{"TimeoutBetweenFramesDropsNothing", {kSplit3, {}, kGoal3}, {kSplit3, kGoal3}, 0},
        StreamCase{"LaneNotADigit", {data('x', '1', " 1:02.34", 'G')}, {}, 1},
        StreamCase{"KindNeitherLNorG", {data('3', '1', " 1:02.34", 'Q')}, {}, 1},
        StreamCase{"LowerCaseKind", {data('3', '1', " 1:02.34", 'g')}, {}, 1},
        StreamCase{"GarbledTime", {data('3', '1', " 1:0?.34", 'G')}, {}, 1},
        StreamCase{"TimeWithoutDecimalPoint", {data('3', '1', " 1:02:34", 'G')}, {}, 1},
        StreamCase{"TimedToTenths", {data('3', '1', "    5.2 ", 'L')}, {data('3', '1', "    5.2 ", 'L')}, 0},
        StreamCase{"BlankTenth", {data('3', '1', "    5. 2", 'L')}, {}, 1},
        StreamCase{"LaneZeroAndTenMinuteTime", {data('0', '0', "10:59.99", 'L')}, {data('0', '0', "10:59.99", 'L')}, 0},
        StreamCase{"ResetRecognisedBeforeAnyCheck", {kReset}, {kReset}, 0},
        StreamCase{"GarbledThenGoodFrame", {data('x', '1', " 1:02.34", 'G') + kGoal3}, {kGoal3}, 1}),
    [](const testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

// The result holds only bytes from the answer, never those begun before it. With seven bytes of a
// goal already held, three more, the 0x06 and the last five give back eight bytes, which complete
// the held frame. A garbled frame lying wholly in the answer is dropped, but the rest of one begun
// earlier is passed on. An unfinished frame at the end is kept, as its remainder may still come.
TEST(TimingFrameReceiver, FramesInALinkAnswerAreKeptAndTheAnswerDropped)
{
    const QByteArray garbled = data('x', '1', " 1:02.34", 'G');
    const struct {
        const char* name;
        QByteArray answer;
        QByteArray frames;
        QByteArray begun = {}; // a frame begun before the answer's bytes
    } cases[] = {
        {"the answer alone", "\x06", {}},
        {"a goal before the answer", kGoal3 + "\x06", kGoal3},
        {"a split and a goal after the answer", "\x06" + kSplit3 + kGoal3, kSplit3 + kGoal3},
        {"a frame begun at the end", "\x06" + kGoal3.left(5), kGoal3.left(5)},
        {"a garbled frame", garbled + "\x06", {}},
        {"the rest of a frame begun before, then the answer", kGoal3.mid(7) + "\x06", kGoal3.mid(7), kGoal3.left(7)},
        {"the answer, then the rest of a frame begun before", "\x06" + kGoal3.mid(7) + kSplit3, kGoal3.mid(7) + kSplit3,
         kGoal3.left(7)},
        {"the answer among the rest", kGoal3.mid(7, 3) + "\x06" + kGoal3.mid(10), kGoal3.mid(7), kGoal3.left(7)},
        {"a frame begun before, cut by a new one", "\x06" + kGoal3, kGoal3, kSplit3.left(9)},
        {"the rest of a garbled frame begun before", garbled.mid(7) + "\x06", garbled.mid(7), garbled.left(7)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timingFramesIn(c.answer, c.begun), c.frames) << c.name;
}

// Fields are found by position, so each byte must stay one character. Joining these two bytes
// would leave 14 characters and shift everything after them.
TEST(TimingFrameReceiver, HighByteBecomesOneCharacterOfTheSameCode)
{
    QString taken;
    TimingFrameReceiver receiver([&](const QString& f) { taken = f; });
    // 0x83 followed by 0x40 would be one character in code page 932.
    receiver.feed(QByteArray("\x02\x83\x40") + kGoal3.mid(3));
    // Must hold before the characters are indexed below.
    ASSERT_EQ(taken.size(), TimingFrameReceiver::kFrameLength);
    EXPECT_EQ(taken[1].unicode(), 0x83);
    EXPECT_EQ(taken[2].unicode(), 0x40);
}

// Each pump takes one scripted read. The first four begin the split, pass over a quiet look,
// complete the split and begin the goal. The fifth finds the line quiet for too long and drops the
// goal's five bytes, and the sixth gets the rest of it as noise.
TEST(TimingFrameReceiver, PumpNeverWaitsAndKeepsAFrameBegunUntilTheLineHasBeenQuietLongEnough)
{
    FakeTransport line;
    line.script(kSplit3.left(5));
    line.script({});
    line.script(kSplit3.mid(5)); // the rest after a quiet look shorter than the wait
    line.script(kGoal3.left(5));
    line.script({});
    line.script(kGoal3.mid(5)); // comes after the wait: no rest of the frame cut short
    QStringList taken;
    TimingFrameReceiver receiver([&](const QString& f) { taken.append(f); });
    // The long limit of 10000 ms keeps a slow machine from dropping the split between two pumps.
    for (int i = 0; i < 4; ++i)
        receiver.pump(line, 10000);
    EXPECT_EQ(taken, QStringList{QString::fromLatin1(kSplit3)});
    // Longer than the 20 ms allowed in the next call, so the begun frame is certain to be out of
    // time.
    QThread::msleep(30);
    receiver.pump(line, 20);
    EXPECT_EQ(receiver.frameBegun(), QByteArray());
    receiver.pump(line, 20);
    EXPECT_EQ(taken.size(), 1);
    EXPECT_EQ(receiver.discardCount(), 2) << "the frame cut short and the noise after it";
    // All six receives asked for a timeout of 0, which shows that no pump waited on the line.
    EXPECT_EQ(line.receiveTimeouts(), QList<int>(6, 0));
}

} // namespace
