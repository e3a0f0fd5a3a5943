// The event's ranking lines: 66-byte texts with the heat column, marks, reasons after the
// finishers, ties, the place-limit line count and the first-N cut.
#include "board/ranking_lines.h"

#include "../reports/qstring_print.h"
#include "common/byte_text.h"
#include "heat_fixture.h"
#include "platform/dao/workspace.h"

#include <gtest/gtest.h>

using namespace board;

namespace {

// A row of event 5: heat, lane, number, status, goal, record mark, reason mark, class.
QString row(int heat, int lane, int number, int status, const char* goal, const char* recordMark = "NULL",
            const char* reasonMark = "NULL", int classNo = 0)
{
    // The four numbers fill %1 to %4, the three texts fill %5 to %7 in one call and the class
    // fills %8, so the order of the arg() calls must follow the columns. The texts go in as SQL
    // literals: a caller brings its own quotes, as in "' 1:02.30 '", or leaves the word NULL.
    return QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, 事由入力ステータス, ゴール, "
                          "新記録電光マーク, 棄権電光マーク, クラス番号) VALUES (5, %1, %2, %3, %4, %5, %6, %7, %8);")
        .arg(heat)
        .arg(lane)
        .arg(number)
        .arg(status)
        .arg(QString::fromUtf8(goal), QString::fromUtf8(recordMark), QString::fromUtf8(reasonMark))
        .arg(classNo);
}

// Builds a temporary meet from the register and the given rows, then reads it back through the
// real loader. The default query asks for event 5, the event row() writes, and class 0, which
// keeps the rows of every class.
std::vector<EventResultRow> rowsOf(const QString& rows, EventResultQuery query = {5, 0, false})
{
    testsupport::MeetDatabase meet(resultstest::registerSql() + rows);
    dao::Workspace ws;
    return loadEventResults(*ws.openDatabase(meet.path()), query);
}

// Rows with only goal times, for the option tables.
std::vector<EventResultRow> timed(const std::vector<const char*>& goals)
{
    // No database is involved: the rows keep the order of the goals given, and both callers pass
    // them from the fastest to the slowest. All share one entrant and one heat, so only the goal
    // tells the rows apart in the ranking.
    std::vector<EventResultRow> rows;
    int lane = 0;
    for (const char* goal : goals) {
        EventResultRow r;
        r.entrant = 101;
        r.heat = 1;
        r.lane = ++lane;
        r.goal = QString::fromUtf8(goal);
        rows.push_back(r);
    }
    return rows;
}

} // namespace

TEST(RankingLines, GoldenLinesWithHeatsMarksAndReasonsAfterTheFinishers)
{
    // Six rows give four lines: the blank goal with status 0 and the row with number 0 are left
    // out. The row with status 2 has the fastest time, 1:00.00, yet it comes last, without place
    // or time.
    const QString rows = row(2, 3, 101, 0, "' 1:02.3+ '", "'NR'") + row(1, 4, 102, 0, "' 1:02.30 '")
        + row(1, 5, 999, 0, "' 1:03.1- '") + row(1, 6, 101, 2, "' 1:00.00 '", "NULL", "'DQ'")
        + row(2, 1, 102, 0, "'         '") + row(2, 2, 0, 0, "' 1:00.00 '");
    const QStringList expected = {
        // the marked time ties with the same time unmarked; the mark shows as "0"
        QStringLiteral(" 1 山田太郎  (ヤマダタロウ) 東京SC    (ﾄｳｷｮｳ   )  2   1:02.30 NR  "), // 45-byte name block: two blanks close the line
        // no affiliation name: the affiliation part still stands
        QStringLiteral(" 1 鈴木次郎  (            ) ") + QString(10, QLatin1Char(' ')) + QStringLiteral("(        )  1   1:02.30     "),
        // a number missing from the register: blanks of the full width; "-" shows as "･"
        QStringLiteral(" 3 ") + QString(10, QLatin1Char(' ')) + QStringLiteral("(") + QString(12, QLatin1Char(' '))
            + QStringLiteral(") ") + QString(10, QLatin1Char(' ')) + QStringLiteral("(        )  1   1:03.1･     "),
        // a reason: no place, no time, the reason mark
        QStringLiteral("   山田太郎  (ヤマダタロウ) 東京SC    (ﾄｳｷｮｳ   )  1           DQ  "),
    };
    const RankingList list = rankingList(rowsOf(rows), false, 1, kShowAll, {});
    EXPECT_EQ(list.lines, expected);
    // Bytes are counted, not characters: a full-width character takes two and a half-width one
    // takes one. The first line adds up as 3 for the place, 45 for the names, 3 for the heat, 10
    // for the time and 5 for the mark, 66 in all.
    for (const QString& line : list.lines)
        EXPECT_EQ(FNC_ByteLen(line), 66) << line.toStdString();
    EXPECT_EQ(list.placeLimitLines, 0);
}

TEST(RankingLines, RelayLinesNameTheTeamAndClassesFilterTheRows)
{
    // The query asks for class 2, so the team of class 3 drops out. The team and its affiliation
    // take 34 bytes and 13 blanks follow, 47 against the 45 of a swimmer's line; three blanks
    // instead of five after the time keep the line at 66.
    const QString rows = row(1, 1, 7, 0, "' 4:10.00 '", "NULL", "NULL", 2) + row(1, 2, 8, 0, "' 4:11.00 '", "NULL", "NULL", 3);
    const RankingList list = rankingList(rowsOf(rows, {5, 2, true}), true, 1, kShowAll, {});
    const QStringList expected = {QStringLiteral(" 1 東京SC-A        (ﾄｳｷｮｳ           )") + QString(13, QLatin1Char(' '))
                                  + QStringLiteral("  1   4:10.00   ")};
    EXPECT_EQ(list.lines, expected);
    // The same two rows with class 0 both come back, which shows that the filter dropped the
    // second team above and not the loader.
    EXPECT_EQ(rowsOf(rows, {5, 0, true}).size(), 2u);
}

TEST(RankingLines, PlacesUpToNAndFirstNLinesCutTheList)
{
    // With places up to 3, the first list ranks 1, 2, 3, 3, 5: both thirds stay, the fifth place
    // ends the list and the count is 4. The second list runs out before a place beyond 3 turns up,
    // so its count stays 0. First-N cuts through a tie, and a blank limit for places or a 0 for
    // lines cuts nothing.
    const struct {
        int option;
        const char* limit;
        std::vector<const char*> goals;
        int lines;
        int placeLimitLines;
    } cases[] = {
        {kShowPlacesUpTo, "3", {" 1:00.00 ", " 1:01.00 ", " 1:02.00 ", " 1:02.00 ", " 1:03.00 "}, 4, 4},
        {kShowPlacesUpTo, "3", {" 1:00.00 ", " 1:01.00 ", " 1:02.00 "}, 3, 0},
        {kShowPlacesUpTo, "  ", {" 1:00.00 ", " 1:01.00 ", " 1:02.00 "}, 3, 0},
        {kShowFirstLines, "3", {" 1:00.00 ", " 1:01.00 ", " 1:01.00 ", " 1:01.00 "}, 3, 0},
        {kShowFirstLines, "0", {" 1:00.00 ", " 1:01.00 ", " 1:01.00 ", " 1:01.00 "}, 4, 0},
        {kShowAll, "1", {" 1:00.00 ", " 1:00.00 ", " 1:01.00 "}, 3, 0},
    };
    for (const auto& c : cases) {
        const RankingList list = rankingList(timed(c.goals), false, 1, c.option, QString::fromUtf8(c.limit));
        EXPECT_EQ(list.lines.size(), c.lines) << c.option << " N=" << c.limit;
        EXPECT_EQ(list.placeLimitLines, c.placeLimitLines) << c.option << " N=" << c.limit;
    }
    // Two firsts use up places 1 and 2, so the next swimmer is third.
    const RankingList tied = rankingList(timed({" 1:00.00 ", " 1:00.00 ", " 1:01.00 "}), false, 1, kShowAll, {});
    EXPECT_EQ(tied.lines[1].left(2), QStringLiteral(" 1"));
    EXPECT_EQ(tied.lines[2].left(2), QStringLiteral(" 3"));
}

TEST(RankingLines, APlaceAbove99ShowsItsLastTwoDigitsAndDoesNotEndThePlacesLimit)
{
    // The goals are bare pointers into the byte arrays, so texts has to stay alive and unchanged
    // until timed() has copied them into its rows.
    std::vector<const char*> goals;
    std::vector<QByteArray> texts;
    for (int i = 0; i < 101; ++i)
        texts.push_back(QStringLiteral(" 1:%1.00 ").arg(i, 2, 10, QLatin1Char('0')).toUtf8());
    for (const auto& t : texts)
        goals.push_back(t.constData());
    const RankingList list = rankingList(timed(goals), false, 1, kShowPlacesUpTo, QStringLiteral("100"));
    ASSERT_EQ(list.lines.size(), 101);
    // Index 99 is place 100, shown as "00". The row after it still gets its line under a limit of
    // 100, and the place-limit count stays 0.
    EXPECT_EQ(list.lines[99].left(2), QStringLiteral("00"));
    EXPECT_EQ(list.placeLimitLines, 0);
}
