// The tables a procedure leaves unread are its own: read inside it, before anything it writes,
// refused as its own refusal under its own title, and never by another procedure (one nested in
// it, one the wait box's events start) nor charged with another window's opens.
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "holder_process.h"
#include "scripted_waiter.h"
#include "test_text.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "gui_app.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

class ProcedureFirstRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        swgene::gSwimMdbPath = dir.filePath(QStringLiteral("Swim.mdb"));
        for (const QString& file : {swgene::gSwimMdbPath, work()})
            dao::Database::create(file)->executeScript(
                u("CREATE TABLE レーンボックス (番号 INTEGER PRIMARY KEY, レーンボックス INTEGER);"
                  "INSERT INTO レーンボックス VALUES (1, 1), (2, 2);"
                  "CREATE TABLE 空 (n INTEGER);"));
        swgene::gWs = std::make_shared<dao::Workspace>();
        swgene::gDB = swgene::gWs->openDatabase(swgene::gSwimMdbPath);
        (void)openTable(*swgene::gDB, "レーンボックス"); // the schema read, as a running program has it
    }
    void TearDown() override
    {
        swgene::gDB.reset();
        swgene::gWs.reset();
    }

    QString work() const { return dir.filePath(QStringLiteral("WORK.MDB")); }

    static dao::Recordset openTable(dao::Database& db, const char* table)
    {
        return db.openRecordset(u(table), dao::RecordsetType::Table);
    }

    // Another terminal holding the lock a commit takes: no reader gets in.
    static void holdTheCommitLock(std::optional<Holder>& other, const QString& file)
    {
        other.emplace(QStringList{file, QStringLiteral("committing")});
        ASSERT_EQ(other->line(), QStringLiteral("ready"));
    }

    static int stored(const QString& file, const char* sql)
    {
        return dao::Database::open(file)->openRecordset(u(sql), dao::RecordsetType::Snapshot).field(0).toInt();
    }

    QTemporaryDir dir;
    ui::ScriptedMessageBoxes boxes;
};

const QString kReadRefused = u("他のユーザーがロックしているため、読み取れません。(3187)");

} // namespace

TEST_F(ProcedureFirstRowsTest, AProcedureInsideAnotherIsNeitherRefusedForNorReadsTheEnclosingOnesTable)
{
    // What the enclosing procedure left unread is read before the inner one runs: refused, it is
    // the enclosing one's refusal, under its title, and the inner one does not run.
    std::optional<Holder> other;
    bool innerRan = false;
    DbProcedure outer(u("外"));
    EXPECT_FALSE(outer.run([&] {
        auto table = openTable(*swgene::gDB, "レーンボックス");
        holdTheCommitLock(other, swgene::gSwimMdbPath);
        DbProcedure inner(u("内"));
        inner.run([&] { innerRan = true; });
    }));
    EXPECT_FALSE(innerRan);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, u("外"));
    EXPECT_EQ(boxes.shown()[0].text, kReadRefused);
}

TEST_F(ProcedureFirstRowsTest, AProcedureTheWaitBoxsEventsStartReadsNothingTheWaitingProcedureLeftUnread)
{
    std::optional<Holder> other;
    std::optional<bool> startedDuringTheWait;
    ScriptedWaiter waiter([&](int) {
        DbProcedure started(u("待ち中"));
        startedDuringTheWait = started.run([] {});
        return false;
    });
    DbProcedure waiting(u("待つ"));
    EXPECT_FALSE(waiting.run([&] {
        auto kept = openTable(*swgene::gDB, "レーンボックス");
        auto table = openTable(*swgene::gDB, "空");
        holdTheCommitLock(other, swgene::gSwimMdbPath);
        (void)table.eof(); // meets the lock: the wait box is up
    }));
    EXPECT_EQ(startedDuringTheWait, true);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, u("待つ"));
}

TEST_F(ProcedureFirstRowsTest, AnEditorsSaveMeetingAnotherTerminalWhileATableIsUnreadIsRefusedWithTheRefusalText)
{
    std::optional<Holder> other;
    DbProcedure save(u("保存"), DbProcedure::Kind::Editor);
    EXPECT_FALSE(save.run([&] {
        auto table = openTable(*swgene::gDB, "レーンボックス");
        holdTheCommitLock(other, swgene::gSwimMdbPath);
        save.beginTrans();
        table.edit();
        save.commitTrans();
    }));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, dberr::refusalText());
}

TEST_F(ProcedureFirstRowsTest, NothingIsRefusedAfterTheProcedureCommittedItsWrites)
{
    std::optional<Holder> other;
    dao::Recordset table; // kept by the screen
    DbProcedure save(u("保存"));
    EXPECT_TRUE(save.run([&] {
        save.beginTrans();
        swgene::gDB->execute(u("INSERT INTO 空 VALUES (1)"));
        table = openTable(*swgene::gDB, "レーンボックス");
        save.commitTrans();
        holdTheCommitLock(other, swgene::gSwimMdbPath);
    }));
    EXPECT_TRUE(boxes.shown().empty());
    other.reset();
    EXPECT_EQ(stored(swgene::gSwimMdbPath, "SELECT count(*) FROM 空"), 1);
}

TEST_F(ProcedureFirstRowsTest, ATableAnotherWindowOpensWhileTheProcedureAsksIsReadAtItsOwnOpen)
{
    // Another window's timer opens a table while the procedure's question is up: refused
    // there, inside its own handling, and the procedure is charged with none of it.
    std::optional<Holder> other;
    int otherWindowsOpen = 0;
    dao::Recordset otherWindows; // kept by the other window
    boxes.onShown([&](const ui::MsgRequest&) {
        holdTheCommitLock(other, swgene::gSwimMdbPath);
        try {
            otherWindows = openTable(*swgene::gDB, "レーンボックス");
        } catch (const dao::DaoError& refused) {
            otherWindowsOpen = refused.number();
        }
    });
    DbProcedure asking(u("質問"));
    EXPECT_TRUE(asking.run([&] {
        swgene::gDB->execute(u("INSERT INTO 空 VALUES (1)"));
        ui::msgBox(u("続けますか？"), ui::MsgButtons::YesNo, ui::MsgIcon::Question, u("質問"));
    }));
    EXPECT_EQ(otherWindowsOpen, dao::err::ReadLocked);
    EXPECT_EQ(boxes.shown().size(), 1u) << "the question alone";
    other.reset();
    EXPECT_EQ(stored(swgene::gSwimMdbPath, "SELECT count(*) FROM 空"), 1);
}

TEST_F(ProcedureFirstRowsTest, ADatabaseClosedWhileItsTableIsUnreadEndsTheProcedureWithoutAnError)
{
    auto workDb = dao::Database::open(work());
    dao::Recordset kept;
    DbProcedure closing(u("閉じる"));
    EXPECT_TRUE(closing.run([&] {
        kept = openTable(*workDb, "レーンボックス");
        workDb->close();
    }));
    EXPECT_TRUE(boxes.shown().empty());
}
