// Initial data creation over a real meet database: what each choice leaves in each table,
// a starting-row writer that fails, and another terminal holding the meet.
#include "gui_support.h"
#include "meet_fixture.h"

#include "common/swgene.h"
#include "shell/initial_data_forms.h"
#include "shell/initial_data_run.h"

#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace shell {
namespace {

// Two rows or more in every table the run may touch.
const char* const kSeed = R"(
INSERT INTO 記録マスター (競技番号, 組, 水路) VALUES (1, 1, 1), (1, 1, 2);
INSERT INTO クラス (番号, クラス名称) VALUES (0, 'なし'), (1, '一般'), (2, '学童');
INSERT INTO 所属 (所属番号) VALUES (1), (2);
INSERT INTO 団体 (団体番号) VALUES (1), (2);
INSERT INTO 選手マスター (選手番号) VALUES (1), (2);
INSERT INTO エントリー (選手番号, 不参加) VALUES (1, 1), (2, 1), (2, 0);
INSERT INTO チームマスター (チーム番号, 第1泳者) VALUES (1, 5), (2, 6);
INSERT INTO プログラム (競技番号) VALUES (1), (2);
INSERT INTO プールコンディション (日付, 時刻) VALUES ('2024/05/01', '10:00');
INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離) VALUES
  (0, 1, 1, '自由形', '  50m'), (100, 1, 1, '自由形', '  50m'), (1, 1, 1, '自由形', '  50m');
INSERT INTO 新記録名称 (記録区分番号, 記録名称番号, 記録名称) VALUES (0, 1, '世界'), (1, 1, '大会');
INSERT INTO SWPNT (FLDA) VALUES (1);
UPDATE 大会設定 SET 大会名1 = '春季大会';
)";

// The fields are filled by position, both in countsIn and in the expected rows of the cases, so a
// field added or moved here has to be moved in the same way in both places. All are plain ints, so
// the compiler would not notice a swap.
struct Counts {
    int classes, affiliations, organisations, swimmers, entries, withdrawn, teams, legs, programme,
        records, recordNames;
};

// Runs one query per field, in the order of the struct. Two fields are states rather than table
// sizes: withdrawn counts entries whose 不参加 is not 0 (2 of the 3 seeded), and legs counts teams
// with a first swimmer. A leg that is NULL fails the <> '' test just as an empty one does, so
// either way of clearing it counts as 0.
Counts countsIn(const testsupport::MeetDatabase& meet)
{
    const auto n = [&meet](const char* sql) { return meet.value(QString::fromUtf8(sql)).toInt(); };
    return {n("SELECT COUNT(*) FROM クラス"), n("SELECT COUNT(*) FROM 所属"),
            n("SELECT COUNT(*) FROM 団体"), n("SELECT COUNT(*) FROM 選手マスター"),
            n("SELECT COUNT(*) FROM エントリー"), n("SELECT COUNT(*) FROM エントリー WHERE 不参加 <> 0"),
            n("SELECT COUNT(*) FROM チームマスター"),
            n("SELECT COUNT(*) FROM チームマスター WHERE 第1泳者 <> ''"),
            n("SELECT COUNT(*) FROM プログラム"), n("SELECT COUNT(*) FROM 新記録"),
            n("SELECT COUNT(*) FROM 新記録名称")};
}

// Builds a choice made table by table. Turning everything off is what sets it apart from the
// default-constructed choice, which the cases below use for the run that empties all the counted
// tables.
InitialDataChoice selective(ClassRow classes, RecordRow records, SwimmerRow swimmers, TeamRow teams,
                            bool classDivision)
{
    InitialDataChoice c;
    c.everything = false;
    c.classes = classes;
    c.records = records;
    c.swimmers = swimmers;
    c.teams = teams;
    c.classDivision = classDivision;
    return c;
}

struct RunCase {
    const char* name;
    InitialDataChoice choice;
    Counts expected;
};

TEST(InitialDataRun, EachChoiceLeavesTheRowsItPromises)
{
    shelltest::app();
    InitialDataChoice whole;
    whole.classDivision = true;
    // The seed's three records lie under 0, 100 and 1, which explains the records column:
    // GeneralOnly leaves 1 and ClassOnly leaves 2. For entries, EntriesOnly takes the count from 3
    // to 0 but keeps both swimmers, while AllEntriesTaking keeps all 3 and only brings withdrawn
    // from 2 to 0. Affiliations, organisations and programme stay at 2 in the selective cases and
    // fall to 0 only in the whole run.
    const RunCase cases[] = {
        // Everything, with classes: 10 general names and one meet record per class 1-99.
        {"everything", whole, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 109}},
        // Every row kept, no class division: classes 1-2 go, record names untouched.
        {"keep all", selective(ClassRow::Keep, RecordRow::Keep, SwimmerRow::Keep, TeamRow::Keep, false),
         {1, 2, 2, 2, 3, 2, 2, 2, 2, 3, 2}},
        // General lists only: the class names stay beside ten general names written again.
        {"general records", selective(ClassRow::Keep, RecordRow::GeneralOnly, SwimmerRow::EntriesOnly,
                                      TeamRow::EntriesOnly, false),
         {1, 2, 2, 2, 0, 0, 2, 0, 2, 1, 1 + 10}},
        // The same with class division: the kept class names do not collide with new ones.
        {"general records with classes", selective(ClassRow::Keep, RecordRow::GeneralOnly,
                                                   SwimmerRow::Keep, TeamRow::Keep, true),
         {2, 2, 2, 2, 3, 2, 2, 2, 2, 1, 1 + 10}},
        // With class division the pseudo-class 0 goes instead of the real classes.
        {"class division", selective(ClassRow::Keep, RecordRow::Keep, SwimmerRow::Keep, TeamRow::Keep, true),
         {2, 2, 2, 2, 3, 2, 2, 2, 2, 3, 2}},
        {"class records", selective(ClassRow::Keep, RecordRow::ClassOnly, SwimmerRow::AllEntriesTaking,
                                    TeamRow::Clear, false),
         {1, 2, 2, 2, 3, 0, 0, 0, 2, 2, 1}},
        {"classes and swimmers", selective(ClassRow::Clear, RecordRow::Clear, SwimmerRow::Clear,
                                           TeamRow::Keep, false),
         {0, 2, 2, 0, 0, 0, 2, 2, 2, 0, 10}},
    };
    // The run deletes rows, so each case starts from a newly seeded database. The opened meet is
    // declared after the database it opens and is therefore destroyed before it.
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::MeetDatabase meet(QString::fromUtf8(kSeed));
        testsupport::OpenedMeet opened(meet.path());
        swgene::gSwimMdbPath = meet.path();
        ui::ScriptedMessageBoxes boxes;
        // The counts below mean nothing after a refused run, hence ASSERT. It leaves the whole
        // test function, so the cases after a failing one are not tried.
        ASSERT_TRUE(runInitialData(c.choice, QStringLiteral("春季大会"), QStringLiteral("title")));
        EXPECT_TRUE(boxes.shown().empty());
        const Counts got = countsIn(meet);
        // Compared field by field, so that a failure names the table concerned; SCOPED_TRACE adds
        // the name of the case.
        EXPECT_EQ(got.classes, c.expected.classes);
        EXPECT_EQ(got.affiliations, c.expected.affiliations);
        EXPECT_EQ(got.organisations, c.expected.organisations);
        EXPECT_EQ(got.swimmers, c.expected.swimmers);
        EXPECT_EQ(got.entries, c.expected.entries);
        EXPECT_EQ(got.withdrawn, c.expected.withdrawn);
        EXPECT_EQ(got.teams, c.expected.teams);
        EXPECT_EQ(got.legs, c.expected.legs);
        EXPECT_EQ(got.programme, c.expected.programme);
        EXPECT_EQ(got.records, c.expected.records);
        EXPECT_EQ(got.recordNames, c.expected.recordNames);
        // Always emptied and always written again.
        EXPECT_EQ(meet.value(QStringLiteral("SELECT COUNT(*) FROM 記録マスター")).toInt(), 0);
        EXPECT_EQ(meet.value(QStringLiteral("SELECT COUNT(*) FROM プールコンディション")).toInt(), 0);
        EXPECT_EQ(meet.value(QStringLiteral("SELECT COUNT(*) FROM SWPNT")).toInt(), 0);
        EXPECT_EQ(meet.value(QStringLiteral("SELECT COUNT(*) FROM レーンボックス")).toInt(), 10);
        EXPECT_EQ(meet.value(QStringLiteral("SELECT COUNT(*) FROM SWPSYS")).toInt(), 1);
        EXPECT_EQ(meet.value(QStringLiteral("SELECT 大会名1 FROM 大会設定")).toString(), QStringLiteral("春季大会"));
        // The meet is open shared again: another terminal can open it.
        EXPECT_NO_THROW(dao::Database::open(meet.path())->close());
    }
}

// The run is started through the form, so that the question before it and the messages after it
// are covered too. The trigger aborts the insert into SWPSYS when earlier deletions have already
// been made, and only a rollback of the one transaction around them can bring the seeded rows
// back.
TEST(InitialDataRun, AFailingStartingRowWriterRollsEverythingBackAndIsNotReportedAsDone)
{
    shelltest::app();
    testsupport::MeetDatabase meet(QString::fromUtf8(kSeed));
    // The point options cannot be written: the last writer of the run fails.
    meet.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON SWPSYS BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    testsupport::OpenedMeet opened(meet.path());
    swgene::gSwimMdbPath = meet.path();
    // This flag is a process-wide global, so it is set here instead of being taken as an earlier
    // test left it.
    swgene::gShokikaFlg = 0;
    ui::ScriptedMessageBoxes boxes;
    // Answers the opening question. The error box that follows has no scripted answer of its own.
    boxes.push(ui::MsgAnswer::Ok);
    Form2 form;
    form.run();
    // ASSERT, because the second box is read by index on the next line. Box 0 is the question, box
    // 1 the failure, whose title tells which writer failed.
    ASSERT_GE(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].title, QStringLiteral("ポイントシステム設定初期値投入"));
    for (const ui::MsgRequest& shown : boxes.shown())
        EXPECT_NE(shown.text, QStringLiteral("初期化しました。"));
    // A completed run empties this table, so the 2 seeded rows prove that the deletion was undone.
    // SWPSYS is not in the seed: its 1 row was there before the run and has to survive as well.
    EXPECT_EQ(meet.value(QStringLiteral("SELECT COUNT(*) FROM 記録マスター")).toInt(), 2);
    EXPECT_EQ(meet.value(QStringLiteral("SELECT COUNT(*) FROM 選手マスター")).toInt(), 2);
    EXPECT_EQ(meet.value(QStringLiteral("SELECT COUNT(*) FROM SWPSYS")).toInt(), 1);
    EXPECT_EQ(meet.value(QStringLiteral("SELECT 大会名1 FROM 大会設定")).toString(), QStringLiteral("春季大会"));
    // Level 0 means that no transaction was left open. The global database must also be usable
    // again and no longer exclusive, which the second open checks.
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    ASSERT_TRUE(swgene::gDB);
    EXPECT_NO_THROW(dao::Database::open(meet.path())->close());
}

// The hold has to come from a separate process to stand for another terminal. The refusal must
// come before the first deletion, and the program must get its own shared connection back
// afterwards.
TEST(InitialDataRun, AnotherTerminalHoldingTheMeetRefusesAndDeletesNothing)
{
    shelltest::app();
    testsupport::MeetDatabase meet(QString::fromUtf8(kSeed));
    QProcess holder;
    holder.start(QStringLiteral(ZU_LOCK_HOLDER), {meet.path(), QStringLiteral("shared")});
    // Waiting for "ready" makes sure that the holder has the meet open before the run starts;
    // without it the run could win the race and succeed.
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("ready"));

    testsupport::OpenedMeet opened(meet.path());
    swgene::gSwimMdbPath = meet.path();
    ui::ScriptedMessageBoxes boxes;
    InitialDataChoice whole;
    // The title passed in is expected back as the title of the refusal box, so the caller decides
    // under which window name the message appears.
    EXPECT_FALSE(runInitialData(whole, QStringLiteral("春季大会"), QStringLiteral("データの初期作成 （ KDW版 ）")));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("他の端末で通常使用中ですので初期化できません。"));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("データの初期作成 （ KDW版 ）"));
    EXPECT_EQ(meet.value(QStringLiteral("SELECT COUNT(*) FROM 記録マスター")).toInt(), 2);
    ASSERT_TRUE(swgene::gDB); // reopened shared beside the other terminal

    // The holder is told to end by closing its input and is waited for, so that it is gone before
    // the database fixture is destroyed.
    holder.closeWriteChannel();
    holder.waitForFinished(10000);
}

} // namespace
} // namespace shell
