// Finals, reserves and swim-offs written from a preliminary's results, in one transaction.
#include "heats/final_events.h"
#include "heats/final_seeding.h"

#include "common/swgene.h"
#include "meet_fixture.h"
#include "other_terminal.h"
#include "seeding_fixture.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

#include <map>

using namespace heats;

namespace {

// Ranking lines numbered 1..n with the given tie marks ("" for none) by 1-based line.
std::vector<RankingLine> marked(int lines, const std::map<int, const char*>& marks)
{
    std::vector<RankingLine> ranking(static_cast<size_t>(lines));
    for (int j = 1; j <= lines; ++j) {
        ranking[static_cast<size_t>(j - 1)].number = j;
        const auto m = marks.find(j);
        if (m != marks.end())
            ranking[static_cast<size_t>(j - 1)].tieMark = QString::fromLatin1(m->second);
    }
    return ranking;
}

// "A:8,9 B:16,17" — each swim-off's boundary and its 1-based lines.
std::string render(const std::vector<SwimOffTie>& ties)
{
    QStringList out;
    for (const SwimOffTie& tie : ties) {
        QStringList lines;
        for (int l : tie.lines)
            lines << QString::number(l + 1);
        out << (tie.bFinalBoundary ? QStringLiteral("B:") : QStringLiteral("A:")) + lines.join(QLatin1Char(','));
    }
    return out.join(QLatin1Char(' ')).toStdString();
}

// Relay teams 30 to 33, each with the legs n1 to n4 (team 31: swimmers 311 to 314).
const QString kRelayTeamsSql =
    QStringLiteral("INSERT INTO チームマスター (チーム番号, チーム名) VALUES (30, 'A'), (31, 'B'), (32, 'C'), (33, 'D');"
                   "WITH RECURSIVE n(i) AS (SELECT 301 UNION ALL SELECT i + 1 FROM n WHERE i < 334) "
                   "INSERT INTO 選手マスター (選手番号, 性別, 氏名) SELECT i, 1, 'S' || i FROM n;");

// The relay final (event 3) of the teams in ranking order, composed automatically, with the
// seats of lanes 4 and 5 swapped by the operator when `swapped`, and written on the open meet,
// clearing no stored result.
FinalWrite writeRelayFinal(const std::vector<int>& numbers, FinalSeedingResult& result, bool swapped = false)
{
    FinalSeeding s;
    s.aFinal = 3;
    s.finalLanes = {8, QStringLiteral("1111111111"), false};
    s.swimOffs = false;
    s.relay = true;
    s.preliminary = *findEvent(readFinalProgramme(*swgene::gDB), 1);
    for (int n : numbers) {
        RankingLine line;
        line.number = n;
        line.legs = {n * 10 + 1, n * 10 + 2, n * 10 + 3, n * 10 + 4};
        line.goal = QStringLiteral(" 1:%1.00 ").arg(n);
        s.ranking.push_back(line);
    }
    s.composition = proposeFinals(s.ranking, s.finalLanes);
    if (swapped) {
        const FinalComposition proposal = s.composition;
        s.composition.set({FinalColumn::AFinal, 4}, proposal.at({FinalColumn::AFinal, 5}));
        s.composition.set({FinalColumn::AFinal, 5}, proposal.at({FinalColumn::AFinal, 4}));
    }
    ClearedResults cleared;
    EXPECT_TRUE(readFinalResultsCleared(s, cleared));
    EXPECT_TRUE(cleared.empty());
    return SUB_KesshoHangumiWrite(s, cleared, result);
}

} // namespace

TEST(SwimOff, TiesAcrossTheBoundariesOfTheFinals)
{
    struct Case {
        const char* name;
        int lines, lanes;
        bool bFinal;
        std::map<int, const char*> marks;
        const char* expected;
    };
    std::map<int, const char*> twelve;
    for (int j = 7; j <= 18; ++j)
        twelve[j] = "*a";
    const std::vector<Case> cases = {
        {"lines 8 and 9 tied", 19, 8, true, {{8, "*a"}, {9, "*a"}}, "A:8,9"},
        {"lines 7 to 9 tied", 19, 8, true, {{7, "*a"}, {8, "*a"}, {9, "*a"}}, "A:7,8,9"},
        {"a tie wholly outside the A final", 19, 8, true, {{9, "*a"}, {10, "*a"}}, ""},
        {"both boundaries", 19, 8, true, {{8, "*a"}, {9, "*a"}, {16, "*b"}, {17, "*b"}}, "A:8,9 B:16,17"},
        {"only the B boundary", 19, 8, true, {{16, "*a"}, {17, "*a"}}, "B:16,17"},
        {"7 usable lanes move the boundaries", 17, 7, true, {{7, "*a"}, {8, "*a"}, {14, "*b"}, {15, "*b"}},
         "A:7,8 B:14,15"},
        {"a partner withdrawn leaves a mark alone", 10, 8, false, {{9, "*a"}}, ""},
        {"a long tie keeps its first 10 lines", 18, 8, false, twelve, "A:7,8,9,10,11,12,13,14,15,16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(render(swimOffTies(marked(c.lines, c.marks), c.lanes, c.bFinal)), c.expected);
    }
}

TEST(SwimOff, FreeEventNumbers)
{
    testsupport::MeetDatabase meet(QStringLiteral(
        "INSERT INTO プログラム (競技番号) VALUES (1), (2), (3), (4), (5), (7);"));
    dao::Workspace ws;
    auto opened = ws.openDatabase(meet.path());
    dao::Database& db = *opened;
    EXPECT_EQ(freeEventNumbers(db, 1), std::make_pair(6, 0));
    EXPECT_EQ(freeEventNumbers(db, 2), std::make_pair(6, 8));
    // A removed event's heats keep their number.
    meet.exec(QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路) VALUES (6, 1, 1)"));
    EXPECT_EQ(freeEventNumbers(db, 2), std::make_pair(8, 9));
    meet.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 8 UNION ALL SELECT i + 1 FROM n WHERE i < 999) "
                             "INSERT INTO プログラム (競技番号) SELECT i FROM n; INSERT INTO プログラム (競技番号) VALUES (6);"));
    EXPECT_EQ(freeEventNumbers(db, 2), std::make_pair(0, 0));
}

namespace {

class FinalsMeet : public testing::Test {
protected:
    FinalsMeet() : meet_(heatstest::finalsMeetSql()), opened_(meet_.path()) {}

    static FinalSeeding seeding(bool bFinal, const QString& laneUse = QStringLiteral("1111111111"))
    {
        return heatstest::finalSeedingOf(bFinal, laneUse);
    }

    testsupport::MeetDatabase meet_;
    testsupport::OpenedMeet opened_;
    ui::ScriptedMessageBoxes boxes_;
};

} // namespace

TEST_F(FinalsMeet, WritesTheFinalsTheReservesAndTheSwimOffsOfBothBoundaries)
{
    // A result entered in a final's lane stays only while its swimmer does: lane 4 goes to
    // swimmer 1 without swimmer 99's 30.50, which is the one result cleared; lane 5 keeps
    // swimmer 2 and 32.10.
    meet_.exec(heatstest::finalRowsBeforeRunSql());
    const FinalSeeding s = seeding(true);
    FinalSeedingResult result;
    ClearedResults cleared;
    ASSERT_TRUE(readFinalResultsCleared(s, cleared));
    EXPECT_EQ(cleared, (ClearedResults{{{3, 1, 4}, 99, true}}));
    // Not agreed to: nothing written and no transaction left open.
    ASSERT_EQ(SUB_KesshoHangumiWrite(s, {}, result), FinalWrite::ResultsChanged);
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    EXPECT_EQ(meet_.value(QStringLiteral("SELECT COUNT(*) FROM 記録マスター WHERE 競技番号 = 2")).toInt(), 0);
    ASSERT_EQ(SUB_KesshoHangumiWrite(s, cleared, result), FinalWrite::Written);
    EXPECT_EQ(heatstest::dumpFinals(meet_), heatstest::golden(QStringLiteral("finals_with_b_final.txt")));
    ASSERT_EQ(result.swimOffs.size(), 2u);
    tellSwimOffs(result, true);
    ASSERT_EQ(boxes_.shown().size(), 2u);
    EXPECT_EQ(boxes_.shown()[0].text, QStringLiteral("競技No.4でＡ決勝(決勝)のスイムオフを設定しました。"));
    EXPECT_EQ(boxes_.shown()[1].text, QStringLiteral("競技No.6でＢ決勝のスイムオフを設定しました。"));
}

TEST_F(FinalsMeet, ARunWithABFinalLeavesNoReservesOfAnEarlierRunWithout)
{
    FinalSeedingResult result;
    ASSERT_EQ(SUB_KesshoHangumiWrite(seeding(false), {}, result), FinalWrite::Written);
    ASSERT_EQ(meet_.value(QStringLiteral("SELECT COUNT(*) FROM 記録マスター WHERE 競技番号 = 3 AND 水路 >= 50")).toInt(), 2);
    ASSERT_EQ(SUB_KesshoHangumiWrite(seeding(true), {}, result), FinalWrite::Written);
    EXPECT_EQ(meet_.value(QStringLiteral("SELECT group_concat(競技番号 || '/' || 水路 || '/' || 選手番号) FROM "
                                         "(SELECT * FROM 記録マスター WHERE 水路 >= 50 ORDER BY 競技番号, 水路)")).toString(),
              QStringLiteral("2/50/17,2/51/18,2/52/19"));
}

TEST_F(FinalsMeet, AFailingWriterLeavesNothingWritten)
{
    // The second swim-off's programme row is refused by the database.
    meet_.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON プログラム WHEN NEW.競技番号 = 6 "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    const QString before = heatstest::dumpFinals(meet_);
    FinalSeedingResult result;
    EXPECT_EQ(SUB_KesshoHangumiWrite(seeding(true), {}, result), FinalWrite::Failed);
    EXPECT_EQ(heatstest::dumpFinals(meet_), before);
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].title, finalSeedingCaption());
}

TEST_F(FinalsMeet, ATeamThatBringsItsResultKeepsTheLegsThatSwamIt)
{
    // Relay teams 31 to 33 with the legs of their preliminary; after the final is swum by
    // team 31 with a leg changed on the relay sheet, team 30 comes in ahead of them all.
    meet_.exec(kRelayTeamsSql);
    const auto write = [&](std::vector<int> numbers) {
        FinalSeedingResult result;
        EXPECT_EQ(writeRelayFinal(numbers, result), FinalWrite::Written);
    };
    write({31, 32, 33});
    meet_.exec(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 3:58.00 ', 第4泳者 = 999 WHERE 競技番号 = 3 AND 選手番号 = 31;"
                              "UPDATE 記録マスター SET 第4泳者 = 998 WHERE 競技番号 = 3 AND 選手番号 = 32;"));
    write({30, 31, 32, 33});
    // 31 moves from lane 4 to lane 5 with its result and the legs that swam it; 32, without
    // a result, takes the legs of its ranking line again.
    EXPECT_EQ(meet_.value(QStringLiteral("SELECT group_concat(s, ' ') FROM (SELECT 水路 || ':' || 選手番号 || ':' || 第1泳者 || ',' "
                                         "|| 第4泳者 || ':' || trim(ゴール) AS s FROM 記録マスター WHERE 競技番号 = 3 "
                                         "AND 選手番号 > 0 ORDER BY 水路)")).toString().toStdString(),
              "3:32:321,324: 4:30:301,304: 5:31:311,999:3:58.00 6:33:331,334:");
}

// Another terminal removes a register row before the finals are seeded again (a transfer
// restore brings meets with such rows gone). Every number of the ranking is seated as the
// stored preliminary results hold it, in the seat the proposal gave it or wherever the
// operator moved it (here: lanes 1 and 8 swapped).
TEST(FinalsBesideAnotherTerminal, ARankedSwimmerIsSeatedWhereverHeStandsRegisteredOrNot)
{
    struct Case {
        const char* name;
        int removed;
        bool bFinal; // the second run adds the B final, whose swimmers are new to the finals
        bool swapped;
        const char* seated; // where the removed swimmer sits afterwards
    };
    const Case cases[] = {
        {"a finalist in a lane", 1, false, false, "3/4"},
        {"a reserve", 10, false, false, "3/51"},
        {"a finalist in a lane, the B final added", 4, true, false, "3/6"},
        {"a swimmer new to the B final", 15, true, false, "2/1"},
        {"a proposed seat beside moved ones", 1, false, true, "3/4"},
        {"a swimmer moved to lane 1", 8, false, true, "3/1"},
    };
    const QString seated = QStringLiteral("SELECT group_concat(競技番号 || '/' || 水路) FROM (SELECT * FROM 記録マスター "
                                          "WHERE 競技番号 IN (2, 3) AND 選手番号 = %1 ORDER BY 競技番号, 水路)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::MeetDatabase meet(heatstest::finalsMeetSql());
        testsupport::OpenedMeet opened(meet.path());
        ui::ScriptedMessageBoxes boxes;
        FinalSeedingResult result;
        ASSERT_EQ(SUB_KesshoHangumiWrite(heatstest::finalSeedingOf(false), {}, result), FinalWrite::Written);
        ASSERT_TRUE(testsupport::otherTerminalSaves(
            meet.path(), QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 = %1").arg(c.removed)));
        FinalSeeding s = heatstest::finalSeedingOf(c.bFinal);
        if (c.swapped) {
            const FinalComposition proposal = s.composition;
            s.composition.set({FinalColumn::AFinal, 1}, proposal.at({FinalColumn::AFinal, 8}));
            s.composition.set({FinalColumn::AFinal, 8}, proposal.at({FinalColumn::AFinal, 1}));
        }
        result = {};
        EXPECT_EQ(SUB_KesshoHangumiWrite(s, {}, result), FinalWrite::Written);
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        EXPECT_EQ(meet.value(seated.arg(c.removed)).toString().toStdString(), c.seated);
    }
}

// The same for a relay final: a team or a leg taken from the preliminary is seated when
// another terminal has removed its register row, wherever the operator moved the team.
TEST(FinalsBesideAnotherTerminal, ARankedTeamIsSeatedWhereverItStandsRegisteredOrNot)
{
    const struct {
        const char* name;
        const char* removal;
        bool swapped; // lanes 4 and 5 (teams 30 and 31) swapped
    } cases[] = {
        {"a team in the final", "DELETE FROM チームマスター WHERE チーム番号 = 31", false},
        {"a leg of a team in the final", "DELETE FROM 選手マスター WHERE 選手番号 = 312", false},
        {"a leg of a team new to the final", "DELETE FROM 選手マスター WHERE 選手番号 = 302", false},
        {"a leg of a team moved to another lane", "DELETE FROM 選手マスター WHERE 選手番号 = 302", true},
        {"a team moved to another lane", "DELETE FROM チームマスター WHERE チーム番号 = 30", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::MeetDatabase meet(heatstest::finalsMeetSql() + kRelayTeamsSql);
        testsupport::OpenedMeet opened(meet.path());
        ui::ScriptedMessageBoxes boxes;
        FinalSeedingResult result;
        ASSERT_EQ(writeRelayFinal({31, 32, 33}, result), FinalWrite::Written);
        ASSERT_TRUE(testsupport::otherTerminalSaves(meet.path(), QString::fromUtf8(c.removal)));
        result = {};
        EXPECT_EQ(writeRelayFinal({30, 31, 32, 33}, result, c.swapped), FinalWrite::Written);
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        EXPECT_EQ(meet.value(QStringLiteral("SELECT group_concat(選手番号 || ':' || 第2泳者) FROM (SELECT * FROM 記録マスター "
                                            "WHERE 競技番号 = 3 AND 選手番号 > 0 ORDER BY 水路)")).toString(),
                  c.swapped ? QStringLiteral("32:322,31:312,30:302,33:332") : QStringLiteral("32:322,30:302,31:312,33:332"));
    }
}

// Another terminal deletes or changes an event of the run after the run has found it: the
// events are looked up again in the run's transaction, nothing is seated and no swim-off is
// made when one is gone or no longer fits; the swim-off takes the preliminary as stored.
TEST(FinalsBesideAnotherTerminal, NothingIsSeatedIntoAnEventTheProgrammeNoLongerHolds)
{
    struct Case {
        const char* name;
        const char* change;
        std::optional<StaleEvent> stale;
    };
    const Case cases[] = {
        {"the A final deleted", "DELETE FROM プログラム WHERE 競技番号 = 3", StaleEvent{3, true}},
        {"both finals deleted", "DELETE FROM プログラム WHERE 競技番号 IN (2, 3)", StaleEvent{2, true}},
        {"the preliminary deleted", "DELETE FROM プログラム WHERE 競技番号 = 1", StaleEvent{1, true}},
        {"the A final made a 100 m event", "UPDATE プログラム SET 距離 = ' 100m' WHERE 競技番号 = 3", StaleEvent{3, false}},
        {"the B final made a preliminary", "UPDATE プログラム SET 予決 = '予選' WHERE 競技番号 = 2", StaleEvent{2, false}},
        {"the preliminary made a women's event", "UPDATE プログラム SET 性別 = 2 WHERE 競技番号 = 1", StaleEvent{1, false}},
        {"another event under the A final's number",
         "DELETE FROM プログラム WHERE 競技番号 = 3; INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組) "
         "VALUES (3, 2, '平泳ぎ', ' 100m', '決勝', 1)",
         StaleEvent{3, false}},
        {"the preliminary moved to another day", "UPDATE プログラム SET 日付 = '2026/12/15', 印刷用番号 = 21 WHERE 競技番号 = 1",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::MeetDatabase meet(heatstest::finalsMeetSql());
        testsupport::OpenedMeet opened(meet.path());
        ui::ScriptedMessageBoxes boxes;
        const FinalSeeding s = heatstest::finalSeedingOf(true);
        ASSERT_TRUE(testsupport::otherTerminalSaves(meet.path(), QString::fromUtf8(c.change)));
        const QString before = heatstest::dumpFinals(meet);
        FinalSeedingResult result;
        EXPECT_EQ(SUB_KesshoHangumiWrite(s, {}, result), c.stale ? FinalWrite::EventStale : FinalWrite::Written);
        EXPECT_EQ(result.staleEvent, c.stale);
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        if (c.stale) {
            EXPECT_EQ(heatstest::dumpFinals(meet).toStdString(), before.toStdString());
        } else {
            EXPECT_EQ(meet.value(QStringLiteral("SELECT group_concat(競技番号 || ' ' || 印刷用番号 || ' ' || 日付) FROM "
                                                "プログラム WHERE 予決 = 'スイムオフ'")).toString(),
                      QStringLiteral("4 21 2026/12/15,6 21 2026/12/15"));
        }
    }
}
