/*
 * Fills the settings tables of a test meet through the initial-row writers and reads the stored
 * rows back with SQL. Each case starts from a meet whose four tables were emptied, then opens it,
 * which the writers rely on through the swgene globals. The first two cases check the rows
 * themselves, without and with classes. The last two check failures: inside a surrounding run the
 * failure ends the run and rolls everything back, while a writer called alone returns false.
 */
#include "common/initial_rows_writer.h"
#include "common/db_procedure.h"
#include "test_text.h"
#include "common/settings_cache.h"
#include "common/swgene.h"
#include "meet_fixture.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

namespace {

const char* const kEmptySettings = "DELETE FROM 大会設定; DELETE FROM レーンボックス; DELETE FROM SWPSYS; "
                                   "DELETE FROM 新記録名称;";

TEST(InitialRowsWriter, FourWritersGiveAFreshMeet)
{
    testsupport::MeetDatabase meet(u(kEmptySettings));
    testsupport::OpenedMeet opened(meet.path());
    // The number ends up in the default meet name: a name of three blanks is stored as
    // (新規大会No.07). It is a global, so the case clears it at its end.
    swgene::gDBNo = u("07");
    ui::ScriptedMessageBoxes boxes;
    {
        dao::Transaction caller(*swgene::gWs);
        EXPECT_TRUE(大会設定初期値投入(false, u("   ")));
        EXPECT_TRUE(レーンボックス初期値投入());
        EXPECT_TRUE(新記録名称初期値投入(false));
        EXPECT_TRUE(ポイントシステム設定初期値投入());
        caller.commit();
    }
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(meet.value(u("SELECT 大会名1 FROM 大会設定")).toString(), u("(新規大会No.07)"));
    EXPECT_EQ(meet.value(u("SELECT count(*) FROM 大会設定 WHERE 大会名2 = '' AND 備考 = '' AND 印刷用競技番号 = 2")).toInt(), 1);
    // The inner query sorts by 番号 before the values are joined, so one string checks both the ten
    // values and their order.
    EXPECT_EQ(meet.value(u("SELECT group_concat(レーンボックス, '') FROM (SELECT レーンボックス FROM レーンボックス ORDER BY 番号)")).toString(),
              u("1234567890"));
    EXPECT_EQ(meet.value(u("SELECT count(*) FROM 新記録名称")).toInt(), 10);
    EXPECT_EQ(meet.value(u("SELECT 記録名称 || カナ FROM 新記録名称 WHERE 記録区分番号 = 0 AND 記録名称番号 = 6")).toString(),
              u("大会GR"));

    Ｓｙｓｄ取得(1);
    EXPECT_EQ(swgene::gSysd[1], QVariant(false));
    EXPECT_EQ(swgene::gSysd[17], QVariant(2));
    EXPECT_EQ(swgene::gSysd[34].toString(), u("1234567890"));
    EXPECT_EQ(swgene::gSysd[35].toString(), u("1111111111"));
    EXPECT_EQ(swgene::gSysd[42].toString(), u("11"));
    swgene::gDBNo.clear();
}

TEST(InitialRowsWriter, ClassesMoveTheMeetRecordIntoEachClass)
{
    testsupport::MeetDatabase meet(u(kEmptySettings));
    testsupport::OpenedMeet opened(meet.path());
    EXPECT_TRUE(大会設定初期値投入(true, u("春季大会")));
    EXPECT_TRUE(新記録名称初期値投入(true));
    // True is stored as -1, so a comparison with 1 would miss it.
    EXPECT_EQ(meet.value(u("SELECT クラス分け FROM 大会設定")).toInt(), -1);
    EXPECT_EQ(meet.value(u("SELECT 大会名1 FROM 大会設定")).toString(), u("春季大会"));
    // The total is 99 class rows, numbered 1 to 99, plus 10 others.
    EXPECT_EQ(meet.value(u("SELECT count(*) FROM 新記録名称")).toInt(), 109);
    EXPECT_EQ(meet.value(u("SELECT count(*) FROM 新記録名称 WHERE 記録区分番号 = 0 AND 記録名称 = ''")).toInt(), 5);
    EXPECT_EQ(meet.value(u("SELECT count(*) FROM 新記録名称 WHERE 記録区分番号 BETWEEN 1 AND 99 "
                           "AND 記録名称番号 = 1 AND 記録名称 = '大会' AND カナ = 'GR'")).toInt(), 99);
}

TEST(InitialRowsWriter, FailureInTheFiftiethClassRowLeavesNoRecordNameAndIsReported)
{
    // A row left in the table collides with the row of class 50.
    testsupport::MeetDatabase meet(u(kEmptySettings) + u("INSERT INTO 新記録名称 VALUES (50, 1, '県', 'PR', '');"));
    testsupport::OpenedMeet opened(meet.path());
    ui::ScriptedMessageBoxes boxes;
    // The writers run inside the initial-data run's own transaction, as the run calls them.
    DbProcedure run(u("データの初期作成"));
    // Starts true so that a writer returning false would show; a failure that leaves the lambda
    // early skips the assignment.
    bool recordNamesWritten = true;
    EXPECT_FALSE(run.run([&] {
        run.beginTrans();
        EXPECT_TRUE(レーンボックス初期値投入());
        recordNamesWritten = 新記録名称初期値投入(true);
    }));
    EXPECT_TRUE(recordNamesWritten); // the failure ended the run instead of returning

    // Reported under the writer's title once the run's transaction was rolled back, so that
    // the box held no lock; nothing of the run stays.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u("他の端末がデータを扱っているため処理しませんでした。"));
    EXPECT_EQ(boxes.shown()[0].title, u("zu"));
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    // The one row left is the seeded row of class 50.
    EXPECT_EQ(swgene::gDB->openRecordset(u("SELECT * FROM 新記録名称"), dao::RecordsetType::Snapshot).recordCount(), 1);
    // The lane writer had succeeded before the failure, so zero rows here prove that its work was
    // rolled back too.
    EXPECT_EQ(swgene::gDB->openRecordset(u("SELECT * FROM レーンボックス"), dao::RecordsetType::Snapshot).recordCount(), 0);
}

TEST(InitialRowsWriter, TableHeldByAnotherTerminalIsReportedWithItsData)
{
    testsupport::MeetDatabase meet(u(kEmptySettings));
    testsupport::OpenedMeet opened(meet.path());
    // A second connection plays the other terminal; its recordset must stay alive until the writer
    // has run.
    const auto other = dao::Database::open(meet.path());
    const dao::Recordset held = other->openRecordset(u("SWPSYS"), dao::RecordsetType::Table,
                                                     dao::RecordsetOption::DenyRead | dao::RecordsetOption::DenyWrite);
    ui::ScriptedMessageBoxes boxes;
    EXPECT_FALSE(ポイントシステム設定初期値投入());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, u("ポイントシステム設定初期値投入"));
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
}

} // namespace
