/*
 * Runs SUB_YosenHangumi on meet databases built from SQL and checks what it stores, which message
 * boxes it shows and what it returns. Answers to the boxes are queued beforehand, and callbacks on
 * a box let a test change the data while a question is open. Stored seats are compared as text,
 * either with a golden file or with short strings made by the query helpers. The later tests let a
 * second terminal hold the lock, delete entrants or change the event during a run. Several tests
 * also check that no transaction is left open afterwards.
 */
#include "seeding_fixture.h"

#include "common/lock_wait_box.h"
#include "common/swgene.h"
#include "other_terminal_saving.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"

#include <optional>

using namespace heats;
using namespace heatstest;
using ui::MsgAnswer;

TEST_F(SeedingMeet, FirstSeedingWritesEveryLaneOfEveryHeat)
{
    ui::ScriptedMessageBoxes boxes;
    EXPECT_EQ(seed(1), SeedOutcome::Seeded);
    EXPECT_EQ(seed(2), SeedOutcome::Seeded);
    // An event without seats is seeded without any question; the question about an existing order
    // belongs to a second run.
    EXPECT_TRUE(boxes.shown().empty());
    // The golden file covers events 1 and 2 together, so both must be seeded before the
    // comparison.
    EXPECT_EQ(dumpHeats(meet_).toStdString(), golden(QStringLiteral("first_seeding.txt")).toStdString());
}

namespace {

// "lane:entrant:goal" of one heat's lanes, the goal trimmed.
QString seatsOf(const testsupport::MeetDatabase& meet, int eventNo, int heat)
{
    // The inner query sorts by lane so that the joined text runs from the lowest lane up. Empty
    // lanes appear too, with entrant 0.
    return meet.value(QStringLiteral("SELECT group_concat(s, ' ') FROM (SELECT 水路 || ':' || 選手番号 || ':' || trim(ゴール) AS s "
                                     "FROM 記録マスター WHERE 競技番号 = %1 AND 組 = %2 ORDER BY 水路)").arg(eventNo).arg(heat))
        .toString();
}

// Gives the heats that have rows, a slash, then the heat count stored in the programme, such as
// "1,2,3/3". An event never seeded gives "/0", because joining no rows yields NULL and that
// becomes an empty text. The two halves can differ, which the test with fewer heats relies on.
QString heatsOf(const testsupport::MeetDatabase& meet, int eventNo)
{
    return meet.value(QStringLiteral("SELECT group_concat(組) FROM (SELECT DISTINCT 組 FROM 記録マスター WHERE 競技番号 = %1 ORDER BY 組)")
                          .arg(eventNo)).toString()
        + QStringLiteral("/") + meet.value(QStringLiteral("SELECT 組 FROM プログラム WHERE 競技番号 = %1").arg(eventNo)).toString();
}

// Both ends are included, and a range such as 40 to 39 gives an empty text. The time is stored as
// given, so callers pass it padded to eight characters.
QString addSwimmers(int from, int to, const QString& time)
{
    QString sql;
    for (int n = from; n <= to; ++n)
        sql += QStringLiteral("INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム) "
                              "VALUES ('自由形', '  50m', 0, %1, 1, '%2');\n").arg(n).arg(time);
    return sql;
}

} // namespace

TEST_F(SeedingMeet, NewSeatRowCarriesTheBlankFill)
{
    ui::ScriptedMessageBoxes boxes;
    ASSERT_EQ(seed(2), SeedOutcome::Seeded);
    // Joining with NULL gives NULL in SQL, so a single column left unset would empty the whole
    // text and fail the comparison. The three laps and the three takeover times are joined without
    // a separator, so their total widths of 540 and 18 are what is checked.
    const QString row = meet_.value(QStringLiteral(
        "SELECT 事由入力ステータス || '|' || ゴール || '|' || 中間記録 || '|' || 第1泳者 || 第2泳者 || 第3泳者 || 第4泳者 "
        "|| '|' || 新記録印刷マーク || '|' || 新記録電光マーク || '|' || 棄権印刷マーク || '|' || 棄権電光マーク "
        "|| '|' || 中間新記録マーク || '|' || 予選タイム || '|' || 失格泳者 || '|' || ラップ1 || ラップ2 || ラップ3 "
        "|| '|' || 引継タイム1 || 引継タイム2 || 引継タイム3 FROM 記録マスター WHERE 競技番号 = 2 AND 水路 = 4")).toString();
    const auto b = [](int n) { return QString(n, QLatin1Char(' ')); };
    EXPECT_EQ(row, QStringList({QStringLiteral("0"), b(9), b(9), QStringLiteral("0000"), b(30), b(30), b(10), b(10), b(30), b(9),
                                QStringLiteral("0"), b(540), b(18)}).join(QLatin1Char('|')));
}

TEST_F(SeedingMeet, ReseedingTakesEachResultToItsEntrantsNewSeat)
{
    ui::ScriptedMessageBoxes boxes;
    ASSERT_EQ(seed(1), SeedOutcome::Seeded);
    // Each result carries its lane at that moment: lane 4 gets 24.00 and lane 5 gets 25.00.
    // Swimmer 1's new entry time of 22.50 puts him behind swimmer 2 with 22.00 but still ahead of
    // swimmer 3 with 23.00, so just these two change places.
    meet_.exec(QStringLiteral("UPDATE 記録マスター SET ゴール = '   2' || 水路 || '.00 ' WHERE 競技番号 = 1 AND 組 = 3;"
                              "UPDATE エントリー SET エントリータイム = '   22.50' WHERE 選手番号 = 1;"));
    boxes.push(MsgAnswer::Yes);
    ASSERT_EQ(seed(1), SeedOutcome::Seeded);
    // Everybody keeps a seat, so no result is lost and the question about clearing does not come.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("既にオーダーが決定しています。再班組みしますか？"));
    // Swimmers 1 and 2 changed lanes: each takes his own result along; nothing is cleared.
    EXPECT_EQ(seatsOf(meet_, 1, 3), QStringLiteral("1:8:21.00 2:6:22.00 3:3:23.00 4:2:25.00 5:1:24.00 6:4:26.00 7:7:27.00 8:9:28.00"));
    // The seat also takes over the new entry time, stored with one trailing blank.
    EXPECT_EQ(meet_.value(QStringLiteral("SELECT エントリータイム FROM 記録マスター WHERE 競技番号 = 1 AND 組 = 3 AND 水路 = 5")),
              QVariant(QStringLiteral("   22.50 ")));
}

TEST_F(SeedingMeet, ReseedingSaysHowManyResultsItClearsAndAsksAgainForOneStoredMeanwhile)
{
    ui::ScriptedMessageBoxes boxes;
    ASSERT_EQ(seed(1), SeedOutcome::Seeded);
    // Every swimmer but 18 has swum (swimmer n in 40 + n seconds); 18 and 19 withdraw.
    meet_.exec(QStringLiteral("UPDATE 記録マスター SET ゴール = printf('   %d.00 ', 40 + 選手番号) "
                              "WHERE 競技番号 = 1 AND 選手番号 > 0 AND 選手番号 <> 18;"
                              "UPDATE エントリー SET 不参加 = -1 WHERE 選手番号 >= 18;"));
    // Another terminal stores 18's result while the operator reads the first count.
    bool stored = false;
    // The first question holds no "件", so the result is stored while the count is on screen. The
    // flag keeps the second count from storing it again.
    boxes.onShown([&](const ui::MsgRequest& box) {
        if (box.text.contains(QStringLiteral("件")) && !stored)
            stored = meet_.exec(QStringLiteral("UPDATE 記録マスター SET ゴール = '   58.00 ' WHERE 競技番号 = 1 AND 選手番号 = 18;"));
    });
    // One answer for the existing order and one for each of the two counts.
    for (int i = 0; i < 3; ++i)
        boxes.push(MsgAnswer::Yes);
    ASSERT_EQ(seed(1), SeedOutcome::Seeded);
    QStringList shown;
    for (const auto& box : boxes.shown())
        shown << box.text;
    // Swimmer 19 is the one counted first. Swimmer 18 had no result then, so the count rises to 2
    // and the earlier Yes no longer covers what would be cleared.
    EXPECT_EQ(shown.join(QLatin1Char('|')).toStdString(),
              "既にオーダーが決定しています。再班組みしますか？|"
              "組に残らない選手の記録1件が消去されます。\r\n班組みを実行しますか？|"
              "組に残らない選手の記録2件が消去されます。\r\n班組みを実行しますか？");
    EXPECT_EQ(swgene::gDB->transactionLevel(), 0);
    // 17 swimmers seated, each with his own time; no time of 18 or 19 is left anywhere.
    EXPECT_EQ(meet_.value(QStringLiteral("SELECT COUNT(*) || '/' || SUM(ゴール = printf('   %d.00 ', 40 + 選手番号)) "
                                         "FROM 記録マスター WHERE 競技番号 = 1 AND (選手番号 > 0 OR trim(ゴール) <> '')"))
                  .toString().toStdString(),
              "17/17");
}

TEST_F(SeedingMeet, ReseedingWithFewerHeatsLeavesNoStaleSeats)
{
    ui::ScriptedMessageBoxes boxes;
    ASSERT_EQ(seed(1), SeedOutcome::Seeded);
    // Lane 50 lies outside the eight lanes of the pool. Withdrawing five of the 19 leaves 14
    // entries, which fill heats of 8 and 6 and leave heat 3 without seats.
    meet_.exec(QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号) VALUES (1, 3, 50, 77);"
                              "UPDATE エントリー SET 不参加 = -1 WHERE 選手番号 BETWEEN 15 AND 19;"));
    boxes.push(MsgAnswer::Yes);
    ASSERT_EQ(seed(1), SeedOutcome::Seeded);
    // 14 entries: two heats; the reserve position of heat 3 is not a seat and stays.
    EXPECT_EQ(heatsOf(meet_, 1), QStringLiteral("1,2,3/2"));
    EXPECT_EQ(meet_.value(QStringLiteral("SELECT group_concat(水路) FROM 記録マスター WHERE 競技番号 = 1 AND 組 = 3")),
              QVariant(QStringLiteral("50")));
}

TEST_F(SeedingMeet, AnsweringNoLeavesTheEventAsItWas)
{
    ui::ScriptedMessageBoxes boxes;
    ASSERT_EQ(seed(1), SeedOutcome::Seeded);
    // With three entries left, a run that went ahead would change nearly every seat, so an
    // unchanged dump shows that nothing was written.
    meet_.exec(QStringLiteral("UPDATE エントリー SET 不参加 = -1 WHERE 選手番号 > 3;"));
    boxes.push(MsgAnswer::No);
    int printed = 0;
    SeedingRun run = runOf(1);
    // Printing is switched on here so that the counter would catch a start list printed after a
    // declined run.
    run.choices.printStartList = true;
    run.printStartList = [&](int) { ++printed; };
    EXPECT_EQ(SUB_YosenHangumi(run), SeedOutcome::Declined);
    EXPECT_EQ(printed, 0);
    // Event 2 is seeded just to complete the picture in the golden file.
    ASSERT_EQ(seed(2), SeedOutcome::Seeded);
    EXPECT_EQ(dumpHeats(meet_).toStdString(), golden(QStringLiteral("first_seeding.txt")).toStdString());
}

TEST_F(SeedingMeet, ShortagesAreRefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char* name;
        int extraSwimmers; // added to the 19
        SeedMethod method;
        int eventNo;
        int eventCount;
        SeedOutcome outcome;
        const char* message; // empty: none
        const char* heats;
    };
    // On 8 lanes Mixed needs more than three full heats: 24 entries are refused, 25 give a fourth
    // heat. In a run over several events the shortage is returned without a box. An event without
    // entries counts as too few under Mixed and as no entries under Simple.
    const std::vector<Case> cases = {
        {"mixed 24 entries", 5, SeedMethod::Mixed, 1, 1, SeedOutcome::TooFewEntries, "エントリー数が足りません", "/0"},
        {"mixed 24 entries of several events", 5, SeedMethod::Mixed, 1, 3, SeedOutcome::TooFewEntries, "", "/0"},
        {"mixed 25 entries", 6, SeedMethod::Mixed, 1, 1, SeedOutcome::Seeded, "", "1,2,3,4/4"},
        {"no entries", 0, SeedMethod::Simple, 3, 1, SeedOutcome::NoEntries, "該当種目にエントリーがありません", "/0"},
        {"mixed without entries", 0, SeedMethod::Mixed, 3, 1, SeedOutcome::TooFewEntries, "エントリー数が足りません", "/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The added swimmers start at 40 to stay clear of the numbers already in the meet. Each
        // case gets its own database, as one case's seats and swimmers would alter the next.
        testsupport::MeetDatabase meet(seedingMeetSql() + addSwimmers(40, 39 + c.extraSwimmers, QStringLiteral("   45.00")));
        testsupport::OpenedMeet opened(meet.path());
        ui::ScriptedMessageBoxes boxes;
        SeedingRun run = runOf(c.eventNo);
        run.choices.method = c.method;
        run.eventCount = c.eventCount;
        EXPECT_EQ(SUB_YosenHangumi(run), c.outcome);
        QStringList shown;
        for (const auto& box : boxes.shown())
            shown << box.text;
        EXPECT_EQ(shown.join(QLatin1Char('/')), QString::fromUtf8(c.message));
        EXPECT_EQ(heatsOf(meet, c.eventNo), QString::fromUtf8(c.heats));
    }
}

TEST_F(SeedingMeet, AFailedWriteLeavesTheEventAsItWas)
{
    ui::ScriptedMessageBoxes boxes;
    ASSERT_EQ(seed(2), SeedOutcome::Seeded);
    // First seeding fails at its 20th seat; a re-seeding (fewer heats) fails at a changed seat.
    meet_.exec(QStringLiteral("CREATE TRIGGER refuse_insert BEFORE INSERT ON 記録マスター WHEN NEW.組 = 3 AND NEW.水路 = 4 "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    EXPECT_EQ(seed(1), SeedOutcome::Failed);
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    EXPECT_EQ(swgene::gDB->transactionLevel(), 0);
    // Neither a seat nor a heat count may remain, since a stored count without seats would
    // contradict the table.
    EXPECT_EQ(heatsOf(meet_, 1), QStringLiteral("/0"));
    ASSERT_FALSE(boxes.shown().empty());

    meet_.exec(QStringLiteral("DROP TRIGGER refuse_insert;"));
    ASSERT_EQ(seed(1), SeedOutcome::Seeded);
    // Without swimmer 1 and those above 15, 14 entries remain for two heats. Heat 2 lane 8 passes
    // from swimmer 17 to swimmer 10, so the run has to update that row and meets the trigger.
    meet_.exec(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON 記録マスター WHEN NEW.組 = 2 AND NEW.水路 = 8 "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                              "UPDATE エントリー SET 不参加 = -1 WHERE 選手番号 = 1 OR 選手番号 > 15;"));
    boxes.push(MsgAnswer::Yes);
    EXPECT_EQ(seed(1), SeedOutcome::Failed);
    EXPECT_EQ(swgene::gDB->transactionLevel(), 0);
    // The withdrawals do not show in this dump, which reads seats and programme rows. It must
    // therefore match the first seeding exactly, heat 3 included.
    EXPECT_EQ(dumpHeats(meet_).toStdString(), golden(QStringLiteral("first_seeding.txt")).toStdString());
}

TEST_F(SeedingMeet, ASeatHeldByAnotherTerminalRefusesTheWholeEvent)
{
    ui::ScriptedMessageBoxes boxes;
    ASSERT_EQ(seed(1), SeedOutcome::Seeded);
    ASSERT_EQ(seed(2), SeedOutcome::Seeded);
    // Changes the order of swimmers 1 and 2, so the second run has seats to write.
    meet_.exec(QStringLiteral("UPDATE エントリー SET エントリータイム = '   22.50' WHERE 選手番号 = 1;"));
    dao::Workspace other;
    auto otherDb = other.openDatabase(meet_.path());
    // Held in an optional so that the test can end this transaction at a chosen moment. The update
    // after it takes the write lock, and the run below has to meet that lock.
    std::optional<dao::Transaction> otherSave(std::in_place, other);
    otherDb->execute(QStringLiteral("UPDATE 記録マスター SET 選手番号 = 99 WHERE 競技番号 = 1 AND 組 = 1 AND 水路 = 1"));
    // Drops what was shown so far, so the count of 2 below covers the question and the refusal of
    // this run.
    boxes.clear();
    boxes.push(MsgAnswer::Yes);
    EXPECT_EQ(seed(1), SeedOutcome::Failed);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("他の端末がデータを扱っているため処理しませんでした。"));
    EXPECT_EQ(swgene::gDB->transactionLevel(), 0);
    // Ends the other save without a commit. The dump can then be compared with the golden file,
    // where swimmer 99 does not appear.
    otherSave.reset();
    EXPECT_EQ(dumpHeats(meet_).toStdString(), golden(QStringLiteral("first_seeding.txt")).toStdString());
}

TEST_F(SeedingMeet, EntriesBeyondNinetyNineHeatsAreReported)
{
    // 81 swimmers join the 19. Their 50.00 is slower than all earlier times except the 99:99.99 of
    // swimmer 5, who comes last and is the one without a seat.
    meet_.exec(addSwimmers(100, 180, QStringLiteral("   50.00")));
    ui::ScriptedMessageBoxes boxes;
    SeedingRun run = runOf(1);
    run.lanes.lanes = 1; // 99 seats for 100 entries
    EXPECT_EQ(SUB_YosenHangumi(run), SeedOutcome::Seeded);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.startsWith(QStringLiteral("組に入らなかったエントリーがあります。")));
    EXPECT_TRUE(boxes.shown()[0].text.endsWith(QStringLiteral("番号: 5")));
    // The event counts as seeded despite the entry left over, and the programme stores the full 99
    // heats.
    EXPECT_EQ(meet_.value(QStringLiteral("SELECT 組 FROM プログラム WHERE 競技番号 = 1")), QVariant(99));

    run = runOf(2);
    // With this setting no lane is open for seeding, so the run ends without a row or a heat
    // count.
    run.lanes.seedingUse = QStringLiteral("2222222222");
    EXPECT_EQ(SUB_YosenHangumi(run), SeedOutcome::NoSeat);
    EXPECT_EQ(heatsOf(meet_, 2), QStringLiteral("/0"));
}

TEST(SeedingClasses, ClassChoicesDecideTheEntriesTheirOrderAndTheSeatClass)
{
    // Event 1 of class 1; swimmer n*10+c is of class c; times 25 (21) to 30 (13).
    QString sql = seedingMeetSql() + QStringLiteral("UPDATE プログラム SET クラス番号 = 1 WHERE 競技番号 = 1;"
                                                    "DELETE FROM エントリー;");
    // The time is 30 - 3n + c: swimmer 21 gets 25, 22 gets 26, 23 gets 27, 11 gets 28, 12 gets 29
    // and 13 gets 30. By time the classes interleave, so the result differs between sorting by
    // time and by class.
    for (int c = 1; c <= 3; ++c)
        for (int n = 1; n <= 2; ++n)
            sql += QStringLiteral("INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム) "
                                  "VALUES ('自由形', '  50m', %1, %2, 1, '   %3.00');").arg(c).arg(n * 10 + c).arg(30 - 3 * n + c);
    struct Case {
        const char* name;
        ClassChoice classes;
        bool byNumber;
        std::string seats; // lane:swimmer:class of heat 1
    };
    // The first four entries take lanes 4, 5, 3 and 6. Mixed by time, classes 3 and 2 give 22, 23,
    // 12, 13. By priority class 3 comes first as listed, giving 23, 13, 22, 12. By number, classes
    // 3 and 1 give 11, 13, 21, 23. Lane 2 would take a fifth entry and shows that there is none.
    const std::vector<Case> cases = {
        {"event class only", {}, false, "2:0:0 3:0:0 4:21:1 5:11:1 6:0:0"},
        {"ticked without classes", {true, {}, false}, false, "2:0:0 3:0:0 4:21:1 5:11:1 6:0:0"},
        {"classes mixed by time", {true, {3, 2}, false}, false, "2:0:0 3:12:2 4:22:2 5:23:3 6:13:3"},
        {"classes by priority", {true, {3, 2}, true}, false, "2:0:0 3:22:2 4:23:3 5:13:3 6:12:2"},
        {"by number", {true, {3, 1}, false}, true, "2:0:0 3:21:1 4:11:1 5:13:3 6:23:3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::MeetDatabase meet(sql);
        testsupport::OpenedMeet opened(meet.path());
        ui::ScriptedMessageBoxes boxes;
        SeedingRun run;
        run.event = {1, 1, 2, 1, 1};
        run.lanes = {8, QStringLiteral("1111111111"), 1, true};
        run.choices.printStartList = false;
        run.choices.method = c.byNumber ? SeedMethod::Free : SeedMethod::Simple;
        run.choices.byNumber = c.byNumber;
        run.classes = c.classes;
        ASSERT_EQ(SUB_YosenHangumi(run), SeedOutcome::Seeded);
        EXPECT_EQ(meet.value(QStringLiteral("SELECT group_concat(s, ' ') FROM (SELECT 水路 || ':' || 選手番号 || ':' || クラス番号 AS s "
                                            "FROM 記録マスター WHERE 水路 BETWEEN 2 AND 6 ORDER BY 水路)")).toString().toStdString(),
                  c.seats);
    }
}

// Another terminal deletes an entrant after the run read the entries: while the clearing
// question is open, or in its own save while the run waits for the lock. The run reads the
// entries again inside its transaction and seeds without him; his number takes no seat.
TEST(SeedingBesideAnotherTerminal, AnEntrantDeletedElsewhereBeforeTheWriteIsNotSeated)
{
    struct Case {
        const char* name;
        int event;
        int deleted;
        const char* deletion;   // the other terminal's save
        // Makes the reseed clear one stored result, so the question comes; without it the
        // deletion is a save that holds the lock when the run begins.
        const char* toClear;
    };
    const Case cases[] = {
        {"swimmer, while asked", 1, 12, "DELETE FROM エントリー WHERE 選手番号 = 12; DELETE FROM 選手マスター WHERE 選手番号 = 12",
         "UPDATE エントリー SET 不参加 = -1 WHERE 選手番号 = 19"},
        {"relay team, while asked", 2, 102, "DELETE FROM チームマスター WHERE チーム番号 = 102",
         "UPDATE チームマスター SET 距離 = ' 400m' WHERE チーム番号 = 103"},
        {"swimmer, while waiting for the lock", 1, 12,
         "DELETE FROM エントリー WHERE 選手番号 = 12; DELETE FROM 選手マスター WHERE 選手番号 = 12", nullptr},
        {"relay team, while waiting for the lock", 2, 102, "DELETE FROM チームマスター WHERE チーム番号 = 102", nullptr},
    };
    const common::LockWaitBoxInstalled waitBox;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The common meet has no rows in 選手マスター, so swimmer 12 is added there for the other
        // terminal to delete.
        testsupport::MeetDatabase meet(seedingMeetSql()
                                       + QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名) VALUES (12, 1, '選手12');"));
        testsupport::OpenedMeet opened(meet.path());
        ui::ScriptedMessageBoxes boxes;
        std::optional<testsupport::OtherTerminalSaving> saving;
        if (c.toClear) {
            ASSERT_EQ(heats::SUB_YosenHangumi(SeedingMeet::runOf(c.event)), SeedOutcome::Seeded);
            // Every seated entrant gets a result, and the extra statement then drops one of them
            // from the event. That makes one result to clear, which brings up the question.
            meet.exec(QStringLiteral("UPDATE 記録マスター SET ゴール = '   50.00 ' WHERE 競技番号 = %1 AND 選手番号 > 0;").arg(c.event)
                      + QString::fromUtf8(c.toClear));
            // The question can come again once the deletion has changed the number of results
            // lost. The check on saving keeps a repeat from starting a second save.
            boxes.onShown([&](const ui::MsgRequest& box) {
                if (box.text.contains(QStringLiteral("消去されます")) && !saving)
                    saving.emplace(meet.path(), 0, QString::fromUtf8(c.deletion));
            });
        } else {
            saving.emplace(meet.path(), 800, QString::fromUtf8(c.deletion));
            // The run may start only when the other save is under way, or it could finish before
            // the deletion and prove nothing.
            ASSERT_TRUE(saving->ready());
        }
        for (int i = 0; i < 3; ++i)
            boxes.push(MsgAnswer::Yes);
        EXPECT_EQ(heats::SUB_YosenHangumi(SeedingMeet::runOf(c.event)), SeedOutcome::Seeded);
        // If the question never came, saving is still empty. This check fails then, instead of
        // letting the test pass without a deletion.
        ASSERT_TRUE(saving && saving->committed());
        EXPECT_EQ(meet.value(QStringLiteral("SELECT COUNT(*) FROM 記録マスター WHERE 選手番号 = %1").arg(c.deleted)).toInt(), 0)
            << dumpHeats(meet).toStdString();
        // Guards the check above, which an event with no seats at all would also meet.
        EXPECT_GT(meet.value(QStringLiteral("SELECT COUNT(*) FROM 記録マスター WHERE 競技番号 = %1 AND 選手番号 > 0").arg(c.event))
                      .toInt(),
                  0);
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    }
}

// Another terminal changes event 1 from 50 m (swimmers 1 to 19) to 100 m (swimmer 22),
// deletes it or makes it a final, in a save that holds the lock when the run begins: the run
// reads the event's programme row inside its transaction, so it seeds the event as stored
// after asking again, or writes nothing.
TEST(SeedingBesideAnotherTerminal, AnEventChangedOrDeletedWhileTheRunWaitsIsSeededAsStored)
{
    struct Case {
        const char* name;
        const char* change;
        SeedOutcome outcome;
        const char* shown;  // "|" between the boxes
        const char* seated; // heat count ("-": no programme row) / rows, and the seated numbers
    };
    // At 100 m swimmer 22 is the only man entered, so the changed event gets one heat of eight
    // lane rows with one of them taken. The other two cases end without rows: "-" stands for the
    // deleted programme row, and 0 is the untouched heat count of the event made a final.
    const Case cases[] = {
        {"changed", "UPDATE プログラム SET 距離 = ' 100m' WHERE 競技番号 = 1", SeedOutcome::Seeded,
         "競技No.1は他の端末で変更されました。\r\n  1 男子   100m 自由形         予選                        0"
         "\r\nの班組を実行しますか？",
         "1/8 22"},
        {"deleted", "DELETE FROM プログラム WHERE 競技番号 = 1", SeedOutcome::EventGone,
         "競技No.1は他の端末で削除されました。\r\n班組みしませんでした。", "-/0 "},
        {"made a final", "UPDATE プログラム SET 予決 = '決勝' WHERE 競技番号 = 1", SeedOutcome::EventRefused,
         "競技No.1は他の端末で変更されました。\r\n  1 男子    50m 自由形         決勝                         \r\n"
         "予選またはタイム決勝の競技ではありません。\r\n班組みしませんでした。",
         "0/0 "},
    };
    const common::LockWaitBoxInstalled waitBox;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::MeetDatabase meet(seedingMeetSql());
        testsupport::OpenedMeet opened(meet.path());
        ui::ScriptedMessageBoxes boxes;
        // Answers the question whether to seed the event in its changed form.
        boxes.push(MsgAnswer::Yes);
        testsupport::OtherTerminalSaving saving(meet.path(), 800, QString::fromUtf8(c.change));
        ASSERT_TRUE(saving.ready());
        EXPECT_EQ(heats::SUB_YosenHangumi(SeedingMeet::runOf(1)), c.outcome);
        ASSERT_TRUE(saving.committed());
        QStringList shown;
        for (const auto& box : boxes.shown())
            shown << box.text;
        EXPECT_EQ(shown.join(QLatin1Char('|')).toStdString(), c.shown);
        EXPECT_EQ(seatedOf(meet, 1).toStdString(), c.seated);
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    }
}
