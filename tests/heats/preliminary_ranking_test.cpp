/*
 * Builds a small meet database from SQL text, reads one event's results back through
 * readPreliminaryResults and compares the ranking made from them with expected text. Helper
 * functions write the rows, a fixture class creates and opens the database and runs the query, and
 * render turns ranking lines into short strings such as "1 2*a 3*a". The first test is a table
 * over rankForFinals; the later ones check the content of the results read, relay teams, the class
 * filter, the withdrawal list and the look-up by number. A meet must stay open while its results
 * are read.
 */
#include "heats/preliminary_ranking.h"

#include "common/swgene.h"
#include "meet_fixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace heats;

namespace {

// The event number row() writes and read() asks for. The relay test's SQL and the expected lines
// starting with "7" spell it out, so a change here must be made there too.
constexpr int kPreliminary = 7;

// One preliminary row; the goal as stored, `null` for an empty field.
QString row(int heat, int lane, const QString& number, const QString& goal, const QString& status = QStringLiteral("0"),
            const QString& classNo = QStringLiteral("NULL"))
{
    // The number, status and class go into the SQL unquoted, so a caller can pass NULL for them.
    // The goal is text and gets quotes, unless it is the word null, which must stay bare to become
    // an empty field. The closing semicolon and newline let callers join rows with + into one
    // script.
    return QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, ゴール, 事由入力ステータス, クラス番号) "
                          "VALUES (%1, %2, %3, %4, %5, %6, %7);\n")
        .arg(kPreliminary).arg(heat).arg(lane).arg(number, goal == QLatin1String("null") ? goal : QLatin1Char('\'') + goal + QLatin1Char('\''),
                                                   status, classNo);
}

// Swimmers in heat and lane order (8 lanes a heat), numbered from `first`, with the given goals.
QString swimmers(int first, const QStringList& goals)
{
    // With eight lanes a heat, index 7 lands in heat 1 lane 8 and index 8 in heat 2 lane 1.
    // Numbers rise with heat and lane, so swimmers with equal goals are expected in number order.
    QString sql;
    for (int i = 0; i < goals.size(); ++i)
        sql += row(1 + i / 8, 1 + i % 8, QString::number(first + i), goals[i]);
    return sql;
}

QStringList times(int count, const QString& goal)
{
    QStringList goals;
    for (int i = 0; i < count; ++i)
        goals << goal;
    return goals;
}

// 11.00, 12.00, ... one a swimmer.
QStringList distinctTimes(int count)
{
    // 11 + i must keep two digits, or the goal would no longer be nine characters wide like the
    // stored ones. Fourteen swimmers get 11.00 to 24.00, which leaves later times such as 40.00
    // free for a tie placed behind them.
    QStringList goals;
    for (int i = 0; i < count; ++i)
        goals << QStringLiteral("   %1.00 ").arg(11 + i);
    return goals;
}

// "number" or "number*a" per line.
QString render(const std::vector<RankingLine>& lines)
{
    // Trimming the mark keeps blanks around it out of the expected strings, and an unmarked line
    // shows its bare number.
    QStringList out;
    for (const RankingLine& line : lines)
        out << QString::number(line.number) + line.tieMark.trimmed();
    return out.join(QLatin1Char(' '));
}

// Holds one meet for the length of a test or of one table case, so rows of one case cannot reach
// the next.
class Preliminary {
public:
    explicit Preliminary(const QString& sql)
        : meet_(sql)
        , opened_(std::make_unique<testsupport::OpenedMeet>(meet_.path()))
    {
    }
    // With classNo unset, results of every class are read. The value of preliminaryClass shows up
    // as the class of rows that store none. The query runs on the global swgene::gDB, not on a
    // handle kept here.
    std::vector<PreliminaryResult> read(bool relay = false, std::optional<int> classNo = std::nullopt, int preliminaryClass = 0)
    {
        PreliminaryQuery query;
        query.eventNo = kPreliminary;
        query.relay = relay;
        query.classNo = classNo;
        query.preliminaryClassNo = preliminaryClass;
        return readPreliminaryResults(*swgene::gDB, query);
    }

private:
    // The order of these two members matters: the database must exist before opened_ takes its
    // path, and, as members are destroyed in reverse, it is closed before meet_ goes.
    testsupport::MeetDatabase meet_;
    std::unique_ptr<testsupport::OpenedMeet> opened_;
};

// maxLines is the wished length of the ranking, which ties at the cut may exceed; withdrawn lists
// swimmer numbers to leave out; expected is in the form render gives.
struct RankingCase {
    const char* name;
    QString sql;
    int maxLines;
    std::vector<int> withdrawn;
    const char* expected;
};

} // namespace

TEST(PreliminaryRanking, RanksCutsAndMarksTies)
{
    const QString goal27 = QStringLiteral("   27.00 ");
    // Withdrawals count before ties and the cut are worked out. In the last case the goals are 11,
    // 12, 40, 40 and 41 with 4 withdrawn: 3 then has no partner, gets no mark, and the cut falls
    // after three lines. In the first tie case a NULL status counts like 0, so 3 ties with 1,
    // while status 1 drops swimmer 2. Past the cut a tie may run on, but 33 equal goals still end
    // at 30 lines.
    const std::vector<RankingCase> cases = {
        {"no valid result gives no line",
         row(1, 1, QStringLiteral("1"), QStringLiteral("   DNS   "), QStringLiteral("2")), 10, {}, ""},
        {"statuses, empty and non-time goals, number 0, zero and 99:99.99 goals are passed over and tie with nothing",
         swimmers(1, {goal27}) + row(1, 2, QStringLiteral("2"), goal27, QStringLiteral("1"))
             + row(1, 3, QStringLiteral("3"), goal27, QStringLiteral("NULL")) + row(1, 4, QStringLiteral("0"), goal27)
             + row(1, 5, QStringLiteral("NULL"), goal27) + row(1, 6, QStringLiteral("6"), QStringLiteral("null"))
             + row(1, 7, QStringLiteral("7"), QStringLiteral("         ")) + row(1, 8, QStringLiteral("8"), QStringLiteral("棄権"))
             + row(2, 1, QStringLiteral("9"), QStringLiteral("    0.00 ")) + row(2, 2, QStringLiteral("10"), QStringLiteral("99:99.99 ")),
         10, {}, "1*a 3*a"},
        {"the best goal first, then heat and lane; minutes after seconds",
         row(2, 3, QStringLiteral("1"), QStringLiteral(" 1:01.00 ")) + row(2, 4, QStringLiteral("2"), QStringLiteral("   59.00 "))
             + row(1, 5, QStringLiteral("3"), QStringLiteral("   59.50 ")),
         10, {}, "2 3 1"},
        {"10th and 11th different: exactly 10 lines", swimmers(1, distinctTimes(14)), 10, {}, "1 2 3 4 5 6 7 8 9 10"},
        {"10th and 11th equal: both stay, the 12th goes",
         swimmers(1, distinctTimes(9) + times(2, QStringLiteral("   40.00 ")) + QStringList{QStringLiteral("   50.00 "), QStringLiteral("   51.00 "), QStringLiteral("   52.00 ")}), 10,
         {}, "1 2 3 4 5 6 7 8 9 10*a 11*a"},
        {"a tie at the cut goes on while the next line ties",
         swimmers(1, distinctTimes(9) + times(3, QStringLiteral("   40.00 ")) + QStringList{QStringLiteral("   41.00 ")}), 10, {},
         "1 2 3 4 5 6 7 8 9 10*a 11*a 12*a"},
        {"a tie group stops the ranking at 30 lines", swimmers(1, times(33, goal27)), 10, {},
         "1*a 2*a 3*a 4*a 5*a 6*a 7*a 8*a 9*a 10*a 11*a 12*a 13*a 14*a 15*a 16*a 17*a 18*a 19*a 20*a 21*a 22*a 23*a 24*a 25*a "
         "26*a 27*a 28*a 29*a 30*a"},
        {"three equal times share a letter, the next group takes the next",
         swimmers(1, {QStringLiteral("   20.00 "), goal27, goal27, goal27, QStringLiteral("   28.00 "), QStringLiteral("   29.00 "),
                      QStringLiteral("   29.00 ")}),
         10, {}, "1 2*a 3*a 4*a 5 6*b 7*b"},
        {"a blank in the eighth place ties with 0; -, &, + and # do not",
         swimmers(1, {QStringLiteral("   27.0  "), QStringLiteral("   27.00 "), QStringLiteral("   28.0- "), QStringLiteral("   28.00 "),
                      QStringLiteral("   29.0# "), QStringLiteral("   29.0& ")}),
         10, {}, "1*a 2*a 3 4 5 6"},
        {"withdrawals leave the cut full", swimmers(1, distinctTimes(14)), 10, {2, 5}, "1 3 4 6 7 8 9 10 11 12"},
        {"a withdrawn number not ranked changes nothing; the last line withdrawn leaves the others",
         swimmers(1, distinctTimes(4)), 10, {4, 99}, "1 2 3"},
        {"withdrawing a tie partner takes its mark away and the letters follow",
         swimmers(1, {goal27, goal27, QStringLiteral("   28.00 "), QStringLiteral("   28.00 ")}), 10, {2}, "1 3*a 4*a"},
        {"a tie with a withdrawn swimmer at the cut does not extend it",
         swimmers(1, distinctTimes(2) + times(2, QStringLiteral("   40.00 ")) + QStringList{QStringLiteral("   41.00 ")}), 3, {4},
         "1 2 3"},
    };
    for (const RankingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Preliminary preliminary(c.sql);
        // Compared as std::string so that a failure prints readable text.
        EXPECT_EQ(render(rankForFinals(preliminary.read(), c.maxLines, c.withdrawn)).toStdString(), c.expected);
    }
}

// Goals are stored here with eight characters and come back with nine: "   27.0#" reads as 27.00,
// while the - of "   28.0-" turns into a blank. Names are fitted to 12 columns, a full-width
// character taking two, so the long name keeps six characters and 川 gets ten blanks. Number 404 is
// not registered and still gives a line, with a blank name.
TEST(PreliminaryRanking, LinesCarryTheRowTheNameTheNormalisedGoalAndTheClass)
{
    Preliminary preliminary(
        QStringLiteral("INSERT INTO 選手マスター (選手番号, 氏名) VALUES (5, '山田　太郎左衛門'), (6, '川');\n")
        + row(2, 4, QStringLiteral("5"), QStringLiteral("   27.0#"), QStringLiteral("0"), QStringLiteral("3"))
        + row(1, 6, QStringLiteral("6"), QStringLiteral("   28.0-"))
        + row(1, 7, QStringLiteral("404"), QStringLiteral("   29.00")));
    const auto results = preliminary.read(false, std::nullopt, 9);
    // Must stop the test on a wrong size, since the loop below uses the index of each result to
    // look up expected.
    ASSERT_EQ(results.size(), 3u);
    const QStringList expected = {QStringLiteral("7 2 4 5 [山田　太郎左] [   27.00 ] 3"), QStringLiteral("7 1 6 6 [川          ] [   28.0  ] 9"),
                                  QStringLiteral("7 1 7 404 [            ] [   29.00 ] 9")};
    for (size_t i = 0; i < results.size(); ++i) {
        const PreliminaryResult& r = results[i];
        EXPECT_EQ(QStringLiteral("%1 %2 %3 %4 [%5] [%6] %7").arg(r.event).arg(r.heat).arg(r.lane).arg(r.number).arg(r.name, r.goal).arg(r.classNo),
                  expected[static_cast<int>(i)]);
    }
    // Each item is the number right-aligned in five columns, the 12-column name and the goal, with
    // a blank between them.
    EXPECT_EQ(withdrawalCandidates(results).join(QLatin1Char('|')).toStdString(),
              "    5 山田　太郎左    27.00 |    6 川              28.0  |  404                 29.00 ");
}

TEST(PreliminaryRanking, RelayLinesCarryTheTeamNameAndLegs)
{
    // Number 12 exists both as a team and as a swimmer, so a name taken from the wrong master
    // table would show as 別人.
    Preliminary preliminary(
        QStringLiteral("INSERT INTO チームマスター (チーム番号, チーム名) VALUES (12, '東京Ａ');\n"
                       "INSERT INTO 選手マスター (選手番号, 氏名) VALUES (12, '別人');\n"
                       "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, 第1泳者, 第2泳者, 第3泳者, 第4泳者, ゴール, 事由入力ステータス) "
                       "VALUES (7, 1, 3, 12, 101, 102, 103, 104, ' 1:50.00 ', 0);\n"));
    const auto results = preliminary.read(true);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].name, QStringLiteral("東京Ａ      "));
    EXPECT_EQ(results[0].legs, (std::array<int, 4>{101, 102, 103, 104}));
}

TEST(PreliminaryRanking, ClassFilterKeepsOnlyThatClass)
{
    Preliminary preliminary(row(1, 1, QStringLiteral("1"), QStringLiteral("   20.00"), QStringLiteral("0"), QStringLiteral("1"))
                            + row(1, 2, QStringLiteral("2"), QStringLiteral("   21.00"), QStringLiteral("0"), QStringLiteral("2"))
                            + row(1, 3, QStringLiteral("3"), QStringLiteral("   22.00"), QStringLiteral("0"), QStringLiteral("2")));
    // Swimmer 1 has the best goal but belongs to class 1, so the ranking for class 2 starts with
    // 2.
    EXPECT_EQ(render(rankForFinals(preliminary.read(false, 2), 10, {})).toStdString(), "2 3");
    EXPECT_EQ(render(rankForFinals(preliminary.read(), 10, {})).toStdString(), "1 2 3");
}

TEST(PreliminaryRanking, WithdrawalListHoldsAtMost30AndLookUpFindsRankedNumbersOnly)
{
    Preliminary preliminary(swimmers(1, distinctTimes(35)));
    const auto results = preliminary.read();
    const QStringList items = withdrawalCandidates(results);
    ASSERT_EQ(items.size(), 30);
    EXPECT_TRUE(items.last().startsWith(QStringLiteral("   30 ")));
    // All 35 goals differ, so no tie stretches the cut and the size shows the wanted count itself:
    // 19 for these arguments.
    const auto ranking = rankForFinals(results, rankingLinesWanted(8, true), {});
    EXPECT_EQ(ranking.size(), 19u);
    EXPECT_EQ(rankingLinesWanted(10, false), 12);
    const RankingLine* found = findRanked(ranking, 19);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->goal, QStringLiteral("   29.00 "));
    // Swimmer 20 has a valid result but stands one place behind the 19 ranked lines. Number 0 must
    // find nothing either.
    EXPECT_EQ(findRanked(ranking, 20), nullptr);
    EXPECT_EQ(findRanked(ranking, 0), nullptr);
}
