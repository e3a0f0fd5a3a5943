/*
 * Runs the database error convention against a real file in a temporary directory, with a second
 * connection playing another terminal. A body goes through DbProcedure::run, which turns a thrown
 * error into a message box, undoes an open transaction and returns whether the body got through;
 * step marks the part that an overwrite answer may repeat. The scripted message boxes supply the
 * answers pushed beforehand and record what was shown. The tests work through the globals gWs and
 * gDB, which the fixture sets up afresh for each one.
 */
#include "common/db_error.h"
#include "test_text.h"
#include "common/db_procedure.h"
#include "common/db_tools.h"
#include "common/quiet_refresh.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/dao/workspace.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "gui_app.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using dao::DaoError;
using dao::RecordsetType;

namespace {

// A meet database open as gDB through gWs, and a second terminal on the same file.
class DbConventionTest : public ::testing::Test {
protected:
    // Builds the file through a connection of its own, then opens it the way the program does,
    // workspace first because the database is opened through it. Tests rely on the three rows
    // numbered 1 to 3, whose values equal their numbers, and on the second table being empty.
    void SetUp() override
    {
        swgene::gSwimMdbPath = dir.filePath(QStringLiteral("Swim.mdb"));
        dao::Database::create(swgene::gSwimMdbPath)
            ->executeScript(u("CREATE TABLE レーンボックス (番号 INTEGER PRIMARY KEY, レーンボックス INTEGER);"
                              "INSERT INTO レーンボックス VALUES (1, 1), (2, 2), (3, 3);"
                              "CREATE TABLE 空 (n INTEGER);"));
        swgene::gWs = std::make_shared<dao::Workspace>();
        swgene::gDB = swgene::gWs->openDatabase(swgene::gSwimMdbPath);
        // These globals outlive a test, so a flag or trapped number left by an earlier one would
        // change how errors are handled here.
        swgene::gVerErrFlg = false;
        swgene::gTrapErrNo.fill(0);
        swgene::gTrapErrFlg = 0;
    }
    void TearDown() override
    {
        // Both are let go before the fixture's members are destroyed, as the temporary directory
        // then deletes the file they had open.
        swgene::gDB.reset();
        swgene::gWs.reset();
    }

    // Counts through gDB, the connection the procedures write with, so a row that was inserted but
    // not rolled back would be counted too.
    int rows() const
    {
        auto rs = swgene::gDB->openRecordset(u("SELECT count(*) FROM レーンボックス"), RecordsetType::Snapshot);
        return rs.field(0).toInt();
    }

    QTemporaryDir dir;
    // Answers are used up in the order they are pushed, and shown() keeps growing until clear(),
    // so tests that provoke several reports clear it in between or count on from the earlier ones.
    ui::ScriptedMessageBoxes boxes;
};

} // namespace

TEST(DbErrCheck, ClassifiesNumbersAndBuildsTheText)
{
    QString text;
    swgene::gVerErrFlg = false;
    // A known number is returned as it is and its text ends with that number in brackets; an
    // unknown one returns 0.
    EXPECT_EQ(FNC_DBErrCheck(3022, text), 3022);
    EXPECT_EQ(text, u("インデックス、主キー、またはリレーションシップで重複する値が生じるため、変更できませんでした。(3022)"));
    for (int known : {3006, 3008, 3027, 3028, 3043, 3045, 3158, 3164, 3167, 3186, 3187, 3188, 3189,
                      3197, 3202, 3211, 3218, 3260, 3261, 3262, 3356})
        EXPECT_EQ(FNC_DBErrCheck(known, text), known);
    // 3185 and 3357 lie right beside the known 3186 and 3356, so a check by range would fail. The
    // text still holds the message of 3356 when the loop starts, which shows that an unknown
    // number clears it.
    for (int other : {3021, 3265, 3204, 53, 3185, 3357}) {
        EXPECT_EQ(FNC_DBErrCheck(other, text), 0) << other;
        EXPECT_EQ(text, QString()) << other;
    }
    // None of the numbers so far may raise the version flag; 3078 below does.
    EXPECT_FALSE(swgene::gVerErrFlg);
    EXPECT_EQ(FNC_DBErrCheck(3078, text), 3078);
    EXPECT_EQ(text, u("このデータは作成したバージョンが異なる為、ポイント処理が行えません。(3078)"));
    EXPECT_TRUE(swgene::gVerErrFlg);
}

TEST(DbErrCheck, TheTextsTheUsersReadForTheConflictsBetweenTerminals)
{
    const std::pair<int, const char*> pinned[] = {
        {3008, "テーブルは他のユーザーによって排他的に開かれています。(3008)"},
        {3027, "データベースまたはオブジェクトは読み取り専用のため、更新できません。(3027)"},
        {3043, "ディスクまたはネットワークのエラーです。(3043)"},
        {3045, "ファイルは既に使用中のため、使用できません。(3045)"},
        {3167, "レコードは削除されています。(3167)"},
        {3197, "他のユーザーが同じデータを同時に変更しようとしたため、処理を中止しました。(3197)"},
        {3218, "ロックされているため、更新できません。(3218)"},
        {3260, "他のユーザーがロックしているため、更新できません。(3260)"},
        {3356, "データベースは他のユーザーが使用中のため、排他的に開けません。(3356)"},
    };
    // The text is declared inside the loop, so a message left by the previous number cannot
    // satisfy the comparison.
    for (const auto& [number, expected] : pinned) {
        QString text;
        EXPECT_EQ(FNC_DBErrCheck(number, text), number);
        EXPECT_EQ(text, QString::fromUtf8(expected));
    }
}

TEST_F(DbConventionTest, ReaderShowsTheDataLineOfTheStepInProgress)
{
    DbProcedure proc(u("Ｓｙｓｄ取得"));
    proc.setDataLine(1, u("(対象：大会設定データ)"));
    proc.setDataLine(2, u("(対象：レーンボックスデータ)"));
    // Selects which of the two data lines is added to the message: with 2, the report ends in the
    // line set for 2.
    swgene::gTaishoNo = 2;
    // The application object has to exist before a wait cursor can be set.
    guiApp();
    ui::WaitCursor hourglass; // the report comes with the arrow, not the hourglass
    EXPECT_FALSE(proc.run([] { throw DaoError(3261); }));
    // The hourglass object is still in scope, so it was the report, not its destructor, that took
    // the cursor off.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u("テーブルは他のユーザーによって排他的にロックされています。(3261)\r(対象：レーンボックスデータ)"));
    EXPECT_EQ(boxes.shown()[0].title, u("Ｓｙｓｄ取得"));
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Exclamation);

    boxes.clear();
    EXPECT_FALSE(proc.run([] { throw DaoError(dao::err::NoCurrentRecord); })); // any other error
    // 3021 is not one of the classified numbers, so the box shows the error's own text with the
    // critical icon and without the data line.
    EXPECT_EQ(boxes.shown()[0].text, u("カレントレコードがありません。"));
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Critical);
    EXPECT_EQ(swgene::gErrMsg, QString());

    // A run-time error of another layer (the report control's template step) carries its own text.
    struct OtherLayerError : platform::Error {
        // Derived from platform::Error and not from DaoError, so the number must not be looked up
        // among the database ones.
        OtherLayerError() : platform::Error(20500, u("帳票ファイルを開けません")) {}
    };
    boxes.clear();
    EXPECT_FALSE(proc.run([] { throw OtherLayerError(); }));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u("帳票ファイルを開けません"));
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Critical);
    EXPECT_EQ(boxes.shown()[0].title, u("Ｓｙｓｄ取得"));
}

TEST_F(DbConventionTest, OverwriteYesRepeatsOnlyTheFailedStep)
{
    DbProcedure proc(u("レーンボックス設定"), DbProcedure::Kind::Editor);
    int before = 0;
    int tries = 0;
    int after = 0;
    // Two answers for two conflicts: tries 1 and 2 throw and are answered Yes, try 3 passes. The
    // code before and after the step runs once, as no transaction is open that would have to be
    // undone.
    boxes.push(ui::MsgAnswer::Yes);
    boxes.push(ui::MsgAnswer::Yes);
    EXPECT_TRUE(proc.run([&] {
        ++before;
        proc.step([&] {
            if (++tries < 3)
                throw DaoError(dao::err::WriteConflict);
        });
        ++after;
    }));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(tries, 3);
    EXPECT_EQ(after, 1);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, u("処理中に他の端末がこのデータを変更していますこのデータを上書き保存しますか？"));
    EXPECT_EQ(boxes.shown()[0].buttons, ui::MsgButtons::YesNo);
    // The second button of a Yes/No box is No, so pressing Enter does not overwrite the other
    // terminal's data.
    EXPECT_EQ(boxes.shown()[0].defaultButton, 2);
    // The overwrite question and the duplicate refusal of an Editor procedure carry this title;
    // its other failures are shown under the procedure's name.
    EXPECT_EQ(boxes.shown()[0].title, u("zu"));
}

// A row changed by another terminal after the body read it and before it began its transaction:
// the question waits for the rollback, with the body's own recordset gone by then. Yes writes
// again from the start; No leaves the other terminal's value.
TEST_F(DbConventionTest, AConflictInsideATransactionIsAskedAfterItsRollbackAndYesWritesAgain)
{
    for (const ui::MsgAnswer answer : {ui::MsgAnswer::No, ui::MsgAnswer::Yes}) {
        // Puts the row back to 1, since the round answered No leaves it at 5.
        swgene::gDB->execute(u("UPDATE レーンボックス SET レーンボックス = 1 WHERE 番号 = 1"));
        auto other = dao::Database::open(swgene::gSwimMdbPath);
        boxes.clear();
        boxes.push(answer);
        int runs = 0;
        DbProcedure proc(u("レーンボックス設定"), DbProcedure::Kind::Editor);
        const bool ran = proc.run([&] {
            ++runs;
            dao::Recordset rs =
                swgene::gDB->openRecordset(u("SELECT * FROM レーンボックス WHERE 番号 = 1"), RecordsetType::Dynaset);
            // With optimistic locking the row is not locked by edit(), so the change made by the
            // other terminal comes to light at update().
            rs.setLockEdits(false);
            // On the second run the row already holds 5, so this write changes nothing and no
            // second question is expected; only one answer was pushed.
            other->execute(u("UPDATE レーンボックス SET レーンボックス = 5 WHERE 番号 = 1"));
            proc.beginTrans();
            rs.edit();
            rs.setField(u("レーンボックス"), 7);
            proc.step([&] { rs.update(); }, &rs);
            proc.commitTrans();
        });
        EXPECT_EQ(ran, answer == ui::MsgAnswer::Yes);
        // The rollback undid the whole body, so Yes has to run all of it again and not just the
        // failed step.
        EXPECT_EQ(runs, answer == ui::MsgAnswer::Yes ? 2 : 1);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].buttons, ui::MsgButtons::YesNo);
        auto rs = other->openRecordset(u("SELECT レーンボックス FROM レーンボックス WHERE 番号 = 1"), RecordsetType::Snapshot);
        EXPECT_EQ(rs.field(0).toInt(), answer == ui::MsgAnswer::Yes ? 7 : 5);
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    }
}

TEST_F(DbConventionTest, OverwriteAgainstAnotherTerminal)
{
    auto other = dao::Database::open(swgene::gSwimMdbPath);
    DbProcedure proc(u("レーンボックス設定"), DbProcedure::Kind::Editor);
    // Picks the other wording of the overwrite question, the one compared further down.
    proc.setWording(dberr::Wording::B);
    auto rs = swgene::gDB->openRecordset(u("レーンボックス"), RecordsetType::Dynaset);
    // Has the other terminal change row 1 between edit() and update(), so every save meets a
    // conflict. The recordset lives outside the procedure and is passed to step, which lets a No
    // answer read it again.
    auto save = [&](int box) {
        return proc.run([&] {
            rs.edit();
            rs.setField(u("レーンボックス"), box);
            other->execute(u("UPDATE レーンボックス SET レーンボックス = レーンボックス + 10 WHERE 番号 = 1"));
            proc.step([&] { rs.update(); }, &rs);
        });
    };
    boxes.push(ui::MsgAnswer::No);
    other->execute(u("INSERT INTO レーンボックス VALUES (4, 4)"));
    EXPECT_FALSE(save(5)); // No: the other terminal's rows are read again, nothing written
    EXPECT_EQ(boxes.shown().size(), 1u);
    // The stored 1 plus the 10 added by the other terminal; the 5 that was refused is gone from
    // the recordset as well.
    EXPECT_EQ(rs.field(u("レーンボックス")).toInt(), 11);
    rs.moveLast(); // the row the other terminal added is there after the requery
    EXPECT_EQ(rs.field(u("番号")).toInt(), 4);
    // save() edits the current row while the other terminal changes row 1. Left on row 4, the next
    // save would meet no conflict.
    rs.moveFirst();
    EXPECT_EQ(boxes.shown()[0].text, u("他の端末がデータを変更しました。\rこのデータを上書き保存しますか？"));

    boxes.push(ui::MsgAnswer::Yes);
    EXPECT_TRUE(save(7)); // Yes: written over the other terminal's change
    // Read through the other connection, so it is the value in the file: the other terminal had
    // made it 21 before the 7 was written over it.
    auto check = other->openRecordset(u("SELECT レーンボックス FROM レーンボックス WHERE 番号 = 1"), RecordsetType::Snapshot);
    EXPECT_EQ(check.field(0).toInt(), 7);
}

TEST_F(DbConventionTest, EditorRefusesDuplicatesAndRollsBackItsTransaction)
{
    DbProcedure proc(u("新記録名称初期値投入"), DbProcedure::Kind::Editor);
    EXPECT_FALSE(proc.run([&] {
        proc.beginTrans();
        // This row is valid by itself. The next one repeats key 1 and fails, so a count of 3
        // afterwards proves that this one was undone too.
        swgene::gDB->execute(u("INSERT INTO レーンボックス VALUES (4, 4)"));
        swgene::gDB->execute(u("INSERT INTO レーンボックス VALUES (1, 9)"));
        proc.commitTrans();
    }));
    EXPECT_EQ(boxes.shown()[0].text, u("他の端末がデータを扱っているため処理しませんでした。"));
    EXPECT_EQ(boxes.shown()[0].title, u("zu"));
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
}

TEST_F(DbConventionTest, ToleratedNumberThenTheSameNumberUnguarded)
{
    DbProcedure proc(u("大会選択"));
    bool tolerated = false;
    bool wentOn = false;
    // The other terminal opens the file exclusively next, which it could not do while this
    // connection was open.
    swgene::gDB->close();
    auto other = dao::Database::open(swgene::gSwimMdbPath, true); // another terminal maintains the meet
    EXPECT_FALSE(proc.run([&] {
        // Returns true when one of the listed errors occurred and was passed over. The tolerance
        // covers this call only: the same open two lines later ends the body and is reported.
        tolerated = proc.tolerate({3006, 3045}, [] { dao::Database::open(swgene::gSwimMdbPath); });
        wentOn = true;
        EXPECT_EQ(swgene::gTrapErrNo[1], 0);
        dao::Database::open(swgene::gSwimMdbPath); // unguarded now
    }));
    EXPECT_TRUE(tolerated);
    EXPECT_TRUE(wentOn);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u("データベースは他のユーザーによって排他的にロックされています。(3006)"));
}

TEST_F(DbConventionTest, ExclusiveOpenRefusedReopensShared)
{
    auto otherTerminal = dao::Database::open(swgene::gSwimMdbPath);
    DbProcedure proc(u("データの初期作成 （ KDW版 ）"), DbProcedure::Kind::ExclusiveOpen);
    EXPECT_FALSE(proc.run([] {
        // By the time the exclusive open is refused, the body has already closed the shared
        // connection. run() has to open it again, or the program would go on with a closed gDB.
        swgene::gDB->close();
        swgene::gDB = swgene::gWs->openDatabase(swgene::gSwimMdbPath, true);
    }));
    EXPECT_EQ(boxes.shown()[0].text, u("他の端末で通常使用中ですので初期化できません。"));
    EXPECT_EQ(boxes.shown()[0].title, u("データの初期作成 （ KDW版 ）"));
    ASSERT_TRUE(swgene::gDB->isOpen());
    EXPECT_FALSE(swgene::gDB->isExclusive());
}

TEST_F(DbConventionTest, RecordCountKeepsThePosition)
{
    auto empty = swgene::gDB->openRecordset(u("空"), RecordsetType::Dynaset);
    EXPECT_EQ(FNC_RecordCount(empty), 0);
    auto rs = swgene::gDB->openRecordset(u("SELECT * FROM レーンボックス ORDER BY 番号"), RecordsetType::Snapshot);
    // Stands on the second of three rows, so a count that ran to the end without coming back would
    // leave another number here.
    rs.moveNext();
    EXPECT_EQ(FNC_RecordCount(rs), 3);
    EXPECT_EQ(rs.field(u("番号")).toInt(), 2);
}

TEST_F(DbConventionTest, TableClearOnATableHeldByAnotherTerminal)
{
    auto other = dao::Database::open(swgene::gSwimMdbPath);
    // Denies writing to others, so the clear fails, is reported once and leaves the three rows.
    // After held.close() the same call empties the table.
    auto held = other->openRecordset(u("レーンボックス"), RecordsetType::Table, dao::RecordsetOption::DenyWrite);
    DbProcedure proc(u("レーンボックス設定"));
    EXPECT_FALSE(proc.run([] { SUB_MeetTableClear(u("レーンボックス")); }));
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(rows(), 3);
    held.close();
    SUB_MeetTableClear(u("レーンボックス"));
    EXPECT_EQ(rows(), 0);
}

TEST_F(DbConventionTest, AnyFailureOfTheBodyRollsBackAndFreesTheWriteLock)
{
    // Standard exceptions stand beside a database error because the rollback must not depend on
    // the type thrown.
    struct Case {
        const char* name;
        std::function<void()> fail;
    };
    const Case cases[] = {
        {"runtime_error", [] { throw std::runtime_error("printer surface lost"); }},
        {"logic_error", [] { throw std::logic_error("printer surface lost"); }},
        {"invalid_argument", [] { throw std::invalid_argument("printer surface lost"); }},
        {"no current row", [] { throw DaoError(dao::err::NoCurrentRecord); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        DbProcedure proc(u("大会設定"), DbProcedure::Kind::Editor);
        EXPECT_FALSE(proc.run([&] {
            proc.beginTrans();
            swgene::gDB->execute(u("INSERT INTO レーンボックス VALUES (9, 9)"));
            // Fails after the insert, so there is a row to undo and a write lock to give back.
            proc.step(c.fail);
            proc.commitTrans();
        }));
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        EXPECT_FALSE(proc.inTransaction());
        // Another terminal sees no row and may write at once: the write lock is gone.
        auto other = dao::Database::open(swgene::gSwimMdbPath);
        auto rs = other->openRecordset(u("SELECT count(*) FROM レーンボックス"), RecordsetType::Snapshot);
        EXPECT_EQ(rs.field(0).toInt(), 3);
        EXPECT_NO_THROW(other->execute(u("UPDATE レーンボックス SET レーンボックス = 5 WHERE 番号 = 1")));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Critical);
        EXPECT_EQ(boxes.shown()[0].title, u("大会設定"));
    }
    ASSERT_FALSE(boxes.shown().empty());
}

// A quiet refresh run inside an enclosing procedure that holds a transaction (a screen shown or
// brought to the front while the procedure's work lets events run): the refresh's failing read
// is noted, never thrown, whatever failed; the enclosing procedure goes on and stores its work,
// as a second terminal reads.
TEST_F(DbConventionTest, AQuietRefreshInsideAProcedureHoldingATransactionNeverThrows)
{
    struct Case {
        const char* name;
        std::function<void()> fail;
    };
    const Case cases[] = {
        {"a table missing", [] { swgene::gDB->execute(u("UPDATE 無い表 SET n = 1")); }},
        {"a failure of another layer", [] { throw std::runtime_error("printer surface lost"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        bool escaped = false;
        // Starts as true, the opposite of what is expected, so the check also fails if the refresh
        // returns no result.
        bool refreshed = true;
        DbProcedure proc(u("大会設定"), DbProcedure::Kind::Editor);
        EXPECT_TRUE(proc.run([&] {
            proc.beginTrans();
            swgene::gDB->execute(u("UPDATE レーンボックス SET レーンボックス = 7 WHERE 番号 = 1"));
            // Catches whatever gets out, so that an escape shows in the flag instead of rolling
            // back the enclosing procedure.
            try {
                refreshed = common::refreshQuietly([&] {
                    // A procedure of its own inside the running one. Outside a quiet refresh its
                    // failure would bring up a box; here no box may appear, and the outer
                    // transaction must stay open for the commit below.
                    DbProcedure read(u("大会名"));
                    read.run(c.fail);
                });
            } catch (...) {
                escaped = true;
            }
            proc.commitTrans();
        }));
        EXPECT_FALSE(escaped) << "nothing escapes a quiet refresh";
        EXPECT_FALSE(refreshed);
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        // A second connection sees only what was committed.
        auto other = dao::Database::open(swgene::gSwimMdbPath);
        auto rs = other->openRecordset(u("SELECT レーンボックス FROM レーンボックス WHERE 番号 = 1"), RecordsetType::Snapshot);
        EXPECT_EQ(rs.field(0).toInt(), 7) << "the enclosing procedure's work is stored";
        rs.close();
        // Back to 1, so that the 7 expected in the next case cannot be left over from this one.
        other->execute(u("UPDATE レーンボックス SET レーンボックス = 1 WHERE 番号 = 1"));
    }
}

TEST_F(DbConventionTest, AProcedureLeftWithItsTransactionOpenRollsItBack)
{
    DbProcedure refused(u("初期値投入"));
    // Returning without a commit is no error: run() gives true, yet the insert is undone.
    EXPECT_TRUE(refused.run([&] {
        refused.beginTrans();
        swgene::gDB->execute(u("INSERT INTO レーンボックス VALUES (9, 9)"));
        // a writer that refused returns without committing
    }));
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    EXPECT_EQ(rows(), 3);
    {
        DbProcedure proc(u("大会設定"));
        // Begun without run(), so the rollback must come from the destructor at the end of this
        // block.
        proc.beginTrans();
        swgene::gDB->execute(u("INSERT INTO レーンボックス VALUES (9, 9)"));
    }
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    EXPECT_EQ(rows(), 3);
}

// A save refused part-way after writing rows through a recordset the screen keeps: the
// rollback undoes them in the file, and the recordset holds what is stored again, so the
// next save asks nothing about rows nobody changed.
TEST_F(DbConventionTest, ARecordsetWrittenThroughHoldsWhatIsStoredAfterARollback)
{
    auto rs = swgene::gDB->openRecordset(u("SELECT * FROM レーンボックス ORDER BY 番号"), RecordsetType::Dynaset);
    rs.setLockEdits(false);
    DbProcedure proc(u("レーンボックス設定"), DbProcedure::Kind::Editor);
    // When refused, the three updates have gone through before the repeated key 1 fails, so the
    // rollback has to undo rows the recordset already counts as written.
    const auto save = [&](bool refusedAtTheEnd) {
        return proc.run([&] {
            proc.beginTrans();
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                rs.edit();
                rs.setField(u("レーンボックス"), rs.field(u("番号")).toInt() + 10);
                proc.step([&] { rs.update(); }, &rs);
            }
            if (refusedAtTheEnd)
                swgene::gDB->execute(u("INSERT INTO レーンボックス VALUES (1, 9)"));
            proc.commitTrans();
        });
    };
    EXPECT_FALSE(save(true));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u("他の端末がデータを扱っているため処理しませんでした。"));
    // If the recordset still held 11, 12 and 13 while the file held 1, 2 and 3, each update would
    // look like a conflict and ask a question.
    EXPECT_TRUE(save(false));
    EXPECT_EQ(boxes.shown().size(), 1u) << "nothing asked about the rows written and undone";
    auto other = dao::Database::open(swgene::gSwimMdbPath);
    auto stored = other->openRecordset(u("SELECT group_concat(レーンボックス) FROM レーンボックス"), RecordsetType::Snapshot);
    EXPECT_EQ(stored.field(0).toString(), u("11,12,13"));
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
}
