// The event ranking over all heats: places with ties, reasons, open swims, where the row
// swam, names and the 36-byte line.
#include "online/event_ranking.h"

#include "common/byte_text.h"
#include "../reports/qstring_print.h"
#include "heat_fixture.h"
#include "platform/dao/workspace.h"

#include <gtest/gtest.h>

using namespace online;

namespace {

// A row of event 5: heat, lane, number, status, goal, status word (SQL literals).
QString row(int heat, int lane, int number, int status, const char* goal, const char* word = "NULL")
{
    // The caller's goal and word bring their own quotes, which lets a row hold NULL as well as a
    // blank time. Both go into one arg call, so a percent sign in the first is not taken for a
    // place marker of the second.
    return QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, 事由入力ステータス, ゴール, 棄権印刷マーク) "
                          "VALUES (5, %1, %2, %3, %4, %5, %6);")
        .arg(heat)
        .arg(lane)
        .arg(number)
        .arg(status)
        .arg(QString::fromUtf8(goal), QString::fromUtf8(word));
}

QStringList rankingOf(const QString& rows, RankingEvent ev)
{
    // Each call builds its own database from the register and the given rows, so no case sees the
    // rows of another.
    testsupport::MeetDatabase meet(resultstest::registerSql() + rows);
    dao::Workspace ws;
    return eventRankingLines(*ws.openDatabase(meet.path()), ev);
}

} // namespace

TEST(EventRanking, PlacesTiesReasonsAndOpenSwims)
{
    // Nine rows go in and seven lines come out, because the blank and the NULL goal are left out.
    // Two swims share place 2, so the next is 4. Rows with status 1 or 2 follow without a place,
    // and the status 4 swim comes last as OP although its 1:00.50 is the fastest.
    const QString rows = row(1, 4, 101, 0, "' 1:02.00 '") + row(2, 3, 102, 0, "' 1:01.00 '") + row(2, 5, 0, 0, "' 1:02.0+ '")
                         + row(1, 5, 999, 0, "' 1:05.00 '") + row(1, 6, 102, 2, "'99:99.99 '", "'失格'")
                         + row(1, 7, 101, 4, "' 1:00.50 '") + row(1, 8, 101, 1, "'99:99.99 '") // a status word missing
                         + row(2, 1, 101, 0, "'         '") + row(2, 2, 101, 0, "NULL");          // not yet swum
    const QString b16(16, QLatin1Char(' '));
    const QStringList expected = {
        QStringLiteral("  1   2/ 3 鈴木次郎          1:01.00"),
        QStringLiteral("  2   2/ 5 ") + b16 + QStringLiteral("  1:02.00"), // "+" sorts first, reads as 0 and ties
        QStringLiteral("  2   1/ 4 山田太郎          1:02.00"),
        QStringLiteral("  4   1/ 5 ") + b16 + QStringLiteral("  1:05.00"), // a number missing from the master
        QStringLiteral("      1/ 8 山田太郎        ") + QString(9, QLatin1Char(' ')),
        QStringLiteral("      1/ 6 鈴木次郎         失格    "),
        QStringLiteral(" OP   1/ 7 山田太郎          1:00.50"),
    };
    const QStringList lines = rankingOf(rows, {5, 1, 1});
    EXPECT_EQ(lines, expected);
    // The width counts bytes, with a kanji as two: 11 for place, heat and lane, 16 for the name
    // and 9 for the time make 36.
    for (const QString& line : lines)
        EXPECT_EQ(FNC_ByteLen(line), 36) << line.toStdString();
}

TEST(EventRanking, FinalsGiveTheLaneAloneAndRelaysNameTheTeam)
{
    // The last member of the event decides between heat with lane and the lane in brackets; both
    // forms fill the same 11 characters. With 6 as the second member, number 7 is looked up as a
    // team, not as a swimmer.
    struct Case {
        RankingEvent ev;
        int number;
        const char* expected;
    } const cases[] = {
        {{5, 1, 5}, 101, "  1  ( 4)  山田太郎          1:02.00"},
        {{5, 1, 2}, 101, "  1  12/ 4 山田太郎          1:02.00"},
        {{5, 6, 1}, 7, "  1  12/ 4 東京SC-A          1:02.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(rankingOf(row(12, 4, c.number, 0, "' 1:02.00 '"), c.ev), QStringList{QString::fromUtf8(c.expected)});
    }
}

TEST(EventRanking, AnEventWithoutGoalsHasNoLines)
{
    EXPECT_TRUE(rankingOf(row(1, 1, 101, 0, "NULL"), {5, 1, 1}).isEmpty());
}
