// The event board's composer, outputs and page cycle: golden bytes of a page in each
// protocol, places across pages, the places-up-to-N cut, the page interval and Esc.
#include "board/event_board_cycle.h"
#include "board/event_board_link.h"

#include "../reports/qstring_print.h"
#include "board_fixture.h"
#include "platform/line/fake_transport.h"
#include "platform/sjis/cp932.h"

#include <gtest/gtest.h>

using namespace board;
using boardtest::BoardFixture;

namespace {

// Pads every row to the width and adds blank rows up to count, with no line ends between them.
// Missing rows are blank, so a caller lists only the rows that have text.
QByteArray image(const QStringList& lines, int count, int width)
{
    QString all;
    for (int i = 0; i < count; ++i)
        all += (i < lines.size() ? lines[i] : QString()).leftJustified(width, QLatin1Char(' '));
    return sjis::toCp932(all);
}

// A page holds ten lines unless the test asks for less; small pages force paging with few
// swimmers.
ComposerSettings settingsFor(int denkoMode, int linesPerPage = 10)
{
    ComposerSettings s;
    s.denkoMode = denkoMode;
    s.screenNumber = QStringLiteral("16");
    s.linesPerPage = linesPerPage;
    return s;
}

} // namespace

// The same two lines go through all four modes. The second swimmer is disqualified and keeps the
// name, but has neither place nor time.
TEST(EventBoard, GoldenPageInEachProtocol)
{
    BoardFixture fx;
    const std::vector<PageLine> page = {fx.line(" 1:02.34 "), fx.line(" 1:03.00 ", 2, "DQ")};
    const QStringList rows = {QStringLiteral("  5  100m"), QStringLiteral("  1ﾔﾏﾀﾞ      1:02.34"), QStringLiteral("   ﾔﾏﾀﾞ")};
    QStringList rows34 = rows;
    rows34[1] = QStringLiteral("P1 ﾔﾏﾀﾞ      1:02.34"); // two-character place, then the page marker
    const QByteArray stx("\x02V\x11" "0000");
    // The stream lists the fields by ascending number, as its groups show: times, places, names,
    // then the event fields. Rows without a swimmer are sent as blanks, which overwrites whatever
    // the board still shows there.
    QByteArray stream;
    const QString s8(8, QLatin1Char(' '));
    const struct {
        const char* pos;
        QString text;
    } entries[] = {{"1302", QStringLiteral(" 1:02.34")}, {"1303", s8}, {"1304", s8}, {"1305", s8}, {"1306", s8},
                   {"1307", s8}, {"1308", s8}, {"1309", s8}, {"1310", s8}, {"1311", s8},
                   {"0102", QStringLiteral("  1")}, {"0103", QStringLiteral("   ")}, {"0104", QStringLiteral("   ")},
                   {"0105", QStringLiteral("   ")}, {"0106", QStringLiteral("   ")}, {"0107", QStringLiteral("   ")},
                   {"0108", QStringLiteral("   ")}, {"0109", QStringLiteral("   ")}, {"0110", QStringLiteral("   ")},
                   {"0111", QStringLiteral("   ")}, {"0402", QStringLiteral("ﾔﾏﾀﾞ    ")}, {"0403", QStringLiteral("ﾔﾏﾀﾞ    ")},
                   {"0404", s8}, {"0405", s8}, {"0406", s8}, {"0407", s8}, {"0408", s8}, {"0409", s8}, {"0410", s8},
                   {"0411", s8}, {"0101", QStringLiteral("  5")}, {"0501", QStringLiteral(" 100m")}};
    // A field has no end mark. The next DC1 closes it, so every text must already be padded to its
    // width.
    for (const auto& e : entries)
        stream += '\x11' + QByteArray(e.pos) + sjis::toCp932(e.text);
    const struct {
        int mode;
        QByteArray bytes;
    } cases[] = {
        {2, image(rows, 11, 21)},
        {3, image(rows34, 10, 34)},
        {4, stx + image(rows, 11, 32) + '\x03' + "CHECK"},
        {5, stream},
    };
    for (const auto& c : cases) {
        fx.sent.clear();
        // A new state per mode: a used one would carry places over and make the page wait for the
        // interval.
        PagingState state;
        composeBoardPage(fx.fields, 0, settingsFor(c.mode), state, page, fx.noRecords);
        // Starts as true, so that the later check proves the request reset it.
        bool stop = true;
        boardRequest(c.mode, fx.fields, kSendPage, fx.link(), stop);
        ASSERT_EQ(fx.sent.size(), 1u);
        // Compared as decoded text, so that a mismatch prints as readable characters.
        EXPECT_EQ(sjis::fromCp932(fx.sent[0].output), sjis::fromCp932(c.bytes)) << "DenkoMode " << c.mode;
        EXPECT_FALSE(stop);
    }
    EXPECT_EQ(fx.fields[0][61], QStringLiteral("P")); // DenkoMode 5 marks the page, unplaced here
}

TEST(EventBoard, ClearBlanksOnlyShownFieldsAndStreamClearIsDc4Alone)
{
    BoardFixture fx;
    fx.fields[0][21] = QStringLiteral("  9");
    fx.fields[0][45] = QStringLiteral("kept"); // not in the layout
    fx.fields[0][61] = QStringLiteral("P");
    bool stop = true;
    boardRequest(0, fx.fields, kClearBoard, fx.link(), stop);
    // The field is three columns wide and becomes three blanks. Fields without a place in the
    // layout keep their text, the page marker included.
    EXPECT_EQ(fx.fields[0][21], QStringLiteral("   "));
    EXPECT_EQ(fx.fields[0][45], QStringLiteral("kept"));
    EXPECT_EQ(fx.fields[0][61], QStringLiteral("P"));
    ASSERT_EQ(fx.sent.size(), 1u);
    EXPECT_EQ(fx.sent[0].output, QByteArray("\x14"));
    EXPECT_FALSE(stop);

    swgene::gDenkoUse = false; // not in use: nothing at all, the stop flag kept
    // Set again because the first request left it false; with the board not in use it must come
    // back untouched.
    stop = true;
    boardRequest(0, fx.fields, kClearBoard, fx.link(), stop);
    EXPECT_TRUE(stop);
    EXPECT_EQ(fx.sent.size(), 1u);
}

TEST(EventBoard, PlacesCarryAcrossPagesAndPlacesUpToNCutThePage)
{
    BoardFixture fx;
    PagingState state;
    ComposerSettings s = settingsFor(0, 2);
    // The state remembers the last time, its place and the lines counted so far. Page one ends at
    // place 2. On page two the same time takes place 2 again, and the next swimmer, fourth in
    // line, takes 4 and not 3.
    composeBoardPage(fx.fields, 0, s, state, {fx.line(" 1:00.00 "), fx.line(" 1:01.00 ")}, fx.noRecords);
    EXPECT_EQ(fx.fields[0][22], QStringLiteral("  2"));
    composeBoardPage(fx.fields, 0, s, state, {fx.line(" 1:01.00 "), fx.line(" 1:02.00 ")}, fx.noRecords);
    EXPECT_EQ(fx.fields[0][21], QStringLiteral("  2")); // the tie keeps its place on the next page
    EXPECT_EQ(fx.fields[0][22], QStringLiteral("  4"));
    // The first page goes out without a wait, so only one interval of five seconds has passed.
    EXPECT_NEAR(fx.clock.now, 5.0, 1.0); // the second page waited the interval

    // Places 1, 2, 3, 3, 5 with N = 3: four lines, the fifth left blank
    PagingState cut;
    ComposerSettings places = settingsFor(0);
    places.option = kShowPlacesUpTo;
    places.placesText = QStringLiteral("  3");
    composeBoardPage(fx.fields, 0, places, cut,
                     {fx.line(" 1:00.00 "), fx.line(" 1:01.00 "), fx.line(" 1:02.00 "), fx.line(" 1:02.00 "),
                      fx.line(" 1:03.00 ")},
                     fx.noRecords);
    // Fields 21 onward hold the places and fields 1 onward the times, so 24 and 4 belong to the
    // fourth line, the tie that still counts as place 3.
    EXPECT_EQ(fx.fields[0][24], QStringLiteral("  3"));
    EXPECT_EQ(fx.fields[0][4], QStringLiteral(" 1:02.00"));
    EXPECT_EQ(fx.fields[0][25], QStringLiteral("   "));
    EXPECT_EQ(fx.fields[0][5], QString(8, QLatin1Char(' ')));
}

TEST(EventBoard, BoardRowsFollowTheDisplayOption)
{
    const struct {
        int option;
        int placeLimitLines;
        const char* firstLines;
        int rows;
    } cases[] = {{kShowAll, 4, "3", 990}, {kShowPlacesUpTo, 4, "", 4}, {kShowPlacesUpTo, 0, "", 990},
                 {kShowFirstLines, 0, "3", 3}, {kShowFirstLines, 0, " ", 990}};
    // 990 is the answer when nothing limits the rows: for the option to show all, whatever the
    // other two values are, for a place limit of 0 lines, and for a blank number of first lines.
    for (const auto& c : cases)
        EXPECT_EQ(boardRowLimit(c.option, c.placeLimitLines, QString::fromUtf8(c.firstLines)), c.rows) << c.option;
}

TEST(EventBoard, CycleSendsPagesOfTenTenAndFiveAtTheInterval)
{
    BoardFixture fx;
    EventBoardRun run;
    run.patternCode = QStringLiteral("16F16F");
    run.composer = settingsFor(0);
    // The times run from 1:00.00 to 1:24.00 without a tie, so place and line number agree. The
    // temporary byte array behind constData() lives until the end of the statement, long enough
    // for the call.
    for (int i = 0; i < 25; ++i)
        run.lines.push_back(fx.line(QStringLiteral(" 1:%1.00 ").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData()));
    EventBoardCycle cycle(fx.fields, fx.link());
    cycle.run(run);
    ASSERT_EQ(fx.sent.size(), 4u);
    EXPECT_EQ(fx.sent[0].output, QByteArray("\x14"));
    // The clear and the first page go out together, then one page per interval of five seconds.
    const double at[] = {0, 0, 5, 10};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(fx.sent[i].at, at[i], 1.0) << i; // a wait ends on the clock pass after it
    EXPECT_TRUE(fx.sent[3].output.contains("\x11" "0102 21")); // the third page starts at place 21
    EXPECT_TRUE(fx.sent[3].output.contains("\x11" "1307        ")); // its sixth line is blank
    EXPECT_FALSE(cycle.running());
}

TEST(EventBoard, EscDuringTheIntervalEndsTheCycleAndSendsNothingMore)
{
    BoardFixture fx;
    EventBoardRun run;
    run.patternCode = QStringLiteral("16F16F");
    // One line a page makes three pages out of three swimmers, leaving two intervals in which to
    // stop.
    run.composer = settingsFor(0, 1);
    run.lines = {fx.line(" 1:00.00 "), fx.line(" 1:01.00 "), fx.line(" 1:02.00 ")};
    EventBoardCycle cycle(fx.fields, fx.link());
    bool stopped = false;
    // Runs while the cycle waits. Two seconds lie inside the first interval of five, and the
    // stopped flag keeps the request from being repeated once it has been accepted.
    fx.clock.onIdle = [&](double now) {
        if (now >= 2 && !stopped)
            stopped = cycle.stopByOperator();
    };
    cycle.run(run);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(fx.sent.size(), 2u); // the clear and the first page
    EXPECT_FALSE(cycle.stopByOperator()); // no cycle: Esc does nothing
}

TEST(EventBoard, TwoScreensAreEachClearedAndFollowedByFourSeconds)
{
    BoardFixture fx;
    EventBoardRun run;
    run.patternCode = QStringLiteral("16F19F");
    run.composer = settingsFor(0);
    run.lines = {fx.line(" 1:00.00 ")};
    EventBoardCycle cycle(fx.fields, fx.link());
    cycle.run(run);
    // Each screen gets its own clear and page, then four seconds pass before anything else. The
    // second pair is therefore sent at 4, and the run ends at 8 since the last screen is held as
    // well.
    ASSERT_EQ(fx.sent.size(), 4u);
    const double at[] = {0, 0, 4, 4};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(fx.sent[i].at, at[i], 1.0) << i; // a wait ends on the clock pass after it
    EXPECT_NEAR(fx.clock.now, 8.0, 1.5);
}

TEST(EventBoard, ABlankFramedPageChecks11564)
{
    BoardFixture fx;
    for (auto& flags : swgene::gDenFlg)
        flags.fill(1); // no field shown: eleven blank lines
    const QByteArray page = framedPage(fx.fields, scoreboardLineLink());
    // STX, V, DC1 and four zeros sum to 297, the 352 blanks to 11264 and ETX is 3, together 11564.
    EXPECT_EQ(page, QByteArray("\x02V\x11" "0000") + QByteArray(11 * 32, ' ') + '\x03' + "11564");
}

TEST(EventBoard, PagesGoThroughTheLineAnsweredWithAck)
{
    BoardFixture fx;
    FakeTransport line;
    ScopedLineTransport scoped(line);
    EventBoardRun run;
    // The mode is given to the run and to the composer; both are 4 here, so that the clear and the
    // pages are all framed.
    run.denkoMode = 4;
    run.patternCode = QStringLiteral("16F16F");
    run.composer = settingsFor(4, 2);
    run.lines = {fx.line(" 1:00.00 "), fx.line(" 1:01.00 "), fx.line(" 1:02.00 ")};
    // One answer per transmission. All three must be used up, which scriptDone() confirms at the
    // end.
    for (int i = 0; i < 3; ++i)
        line.script(QByteArray("x\x06\x03"));
    EventBoardCycle cycle(fx.fields, scoreboardLineLink());
    cycle.run(run);
    ASSERT_EQ(line.sends().size(), 3); // the clear and two pages
    for (const QByteArray& sent : line.sends())
        EXPECT_EQ(sent.left(7), QByteArray("\x02V\x11" "0000"));
    // Two lines fill the first page, so the third swimmer stands alone on the second and keeps
    // place 3.
    EXPECT_TRUE(line.sends()[2].contains(sjis::toCp932(QStringLiteral("  3ﾔﾏﾀﾞ      1:02.00"))));
    EXPECT_TRUE(line.scriptDone());
}
