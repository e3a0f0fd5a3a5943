/*
 * Drives the registration functions against a registry file in a temporary folder and reads the
 * rows back to see what they left. A row ties a meet number to a kind and a count: entering raises
 * the count, leaving lowers it, and a meet in use by another kind makes the caller wait behind a
 * box that can cancel. The fake box steers the tests, since its update callback runs during the
 * wait and can release the other side or ask to stop. The last test starts separate processes,
 * because contention needs several at once.
 */
#include "shell/process_registry.h"

#include "platform/ui/message_box.h"
#include "shell_fixtures.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

using namespace shell;
using shelltest::FakeWaitBox;
using shelltest::rowOf;

const QString kWaiting = QStringLiteral("処理実行待機中です・・・");

// Each test gets its own folder and registry, so counts from one test cannot reach the next. The
// scripted message boxes stand in for real ones and record what would have been shown.
class ProcessRegistry : public ::testing::Test {
protected:
    void SetUp() override { shelltest::makeRegistry(path); }

    short enter(FakeWaitBox& box, short meet, ProcKind kind, bool exclusive = false)
    {
        // noPause takes the waiting time out of the retries, so a test that waits several rounds
        // still ends at once.
        return FNC_ProcTorokuPath(box, path, meet, static_cast<short>(kind), exclusive, shelltest::noPause());
    }
    short enter(short meet, ProcKind kind, bool exclusive = false)
    {
        FakeWaitBox box;
        return enter(box, meet, kind, exclusive);
    }
    void leave(short meet, ProcKind kind)
    {
        FakeWaitBox box;
        SUB_ProcKaijoPath(box, path, meet, static_cast<short>(kind), shelltest::noPause());
    }
    static void expectRow(const ProcRow& row, short kind, short count)
    {
        EXPECT_EQ(row.kind, kind);
        EXPECT_EQ(row.count, count);
    }

    // dir must stay declared before path, whose initializer calls it; members are built in the
    // order of declaration.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("ProcMgr.mdb"));
    ui::ScriptedMessageBoxes boxes;
};

TEST_F(ProcessRegistry, ResultSystemsShareAMeetWhileABackupOfItWaitsAndAnotherMeetIsFree)
{
    ASSERT_EQ(enter(1, ProcKind::Result), kProcRegistered);
    ASSERT_EQ(enter(1, ProcKind::Result), kProcRegistered);
    expectRow(rowOf(path, 1), 1, 2);

    FakeWaitBox backup;
    int waits = 0;
    // Returning true from the update asks for cancel. With ++waits == 3 the first two rounds go on
    // waiting and the third one stops.
    backup.onUpdate = [&](const QString&, const QString&) { return ++waits == 3; };
    EXPECT_EQ(enter(backup, 1, ProcKind::Backup), kProcCancelled);
    EXPECT_EQ(backup.messages.front(), QStringLiteral("他のマシンでrariviシステムを実行中です。"));
    EXPECT_EQ(backup.statuses.front(), kWaiting);
    EXPECT_EQ(backup.captions.front(), QStringLiteral("プロセス管理 [ﾃﾞｰﾀﾍﾞｰｽ1] hWND=0"));
    EXPECT_EQ(backup.closes, 1);
    // The cancelled backup leaves no trace: the row still shows kind 1 with the two result systems
    // that were there before.
    expectRow(rowOf(path, 1), 1, 2);

    EXPECT_EQ(enter(2, ProcKind::Backup), kProcRegistered);
    expectRow(rowOf(path, 2), 2, 1);

    // The backup goes in once both result systems have left while it waited.
    FakeWaitBox patient;
    // Each round lets one result system leave, so the count goes from 2 to 1 to 0. The try after
    // the second round finds the meet free, which is why exactly two messages are expected.
    patient.onUpdate = [&](const QString&, const QString&) {
        leave(1, ProcKind::Result);
        return false;
    };
    EXPECT_EQ(enter(patient, 1, ProcKind::Backup), kProcRegistered);
    EXPECT_EQ(patient.messages.size(), 2);
    expectRow(rowOf(path, 1), 2, 1);
    // Backups share a meet with each other just as result systems do, so a second one only raises
    // the count to 2.
    EXPECT_EQ(enter(1, ProcKind::Backup), kProcRegistered);
    expectRow(rowOf(path, 1), 2, 2);
}

TEST_F(ProcessRegistry, RestoreIsExclusiveAndKeepsEveryOtherKindWaiting)
{
    ASSERT_EQ(enter(3, ProcKind::Restore, true), kProcRegistered);
    for (ProcKind kind : {ProcKind::Restore, ProcKind::Result, ProcKind::Backup}) {
        FakeWaitBox box;
        box.onUpdate = [](const QString&, const QString&) { return true; };
        // Only the Restore pass asks for exclusive use. The other two kinds have to wait simply
        // because their kind differs from the one in the row.
        EXPECT_EQ(enter(box, 3, kind, kind == ProcKind::Restore), kProcCancelled);
        EXPECT_EQ(box.messages.value(0), QStringLiteral("他のマシンでデータベースを復元中です。"));
    }
    expectRow(rowOf(path, 3), 3, 1);
    // An exclusive registration also waits for processes of its own kind.
    leave(3, ProcKind::Restore);
    ASSERT_EQ(enter(4, ProcKind::Backup), kProcRegistered);
    FakeWaitBox box;
    box.onUpdate = [](const QString&, const QString&) { return true; };
    EXPECT_EQ(enter(box, 4, ProcKind::Backup, true), kProcCancelled);
}

TEST_F(ProcessRegistry, RowsAreFreedButKeptAndNeverGoNegative)
{
    // The first three values are meet, kind and count. Meet 5 has kind 7 with count 0, and meet 6
    // is held once by kind 1.
    shelltest::execSql(path, QStringLiteral("INSERT INTO ProcMgr VALUES (5, 7, 0, 0), (6, 1, 1, 0)"));
    // A row whose count is 0 is free whatever its kind.
    EXPECT_EQ(enter(5, ProcKind::Backup), kProcRegistered);
    expectRow(rowOf(path, 5), 2, 1);
    // Releasing another kind changes nothing; releasing the last one leaves (0, 0).
    leave(6, ProcKind::Backup);
    expectRow(rowOf(path, 6), 1, 1);
    leave(6, ProcKind::Result);
    expectRow(rowOf(path, 6), 0, 0);
    EXPECT_TRUE(shelltest::hasRow(path, 6));
    // A release with no row, or a worker run on a vanished row, adds nothing.
    FakeWaitBox box;
    // The -1 is the change to the count. With no row to change, the call still reports success and
    // must not insert a row, which would begin with a negative count.
    EXPECT_EQ(FNC_ProcCountSet(box, path, 7, 1, -1, false, shelltest::noPause()), kProcRegistered);
    EXPECT_FALSE(shelltest::hasRow(path, 7));
    EXPECT_EQ(FNC_ProcCountSet(box, path, 6, 1, -1, false, shelltest::noPause()), kProcRegistered);
    expectRow(rowOf(path, 6), 0, 0);
}

TEST_F(ProcessRegistry, InvalidArgumentsTouchNothing)
{
    // Meets 0, 100 and -5 lie outside the range and kind 0 is no kind. They are refused before the
    // wait box opens, so opens stays 0.
    const std::pair<short, short> cases[] = {{0, 1}, {100, 1}, {1, 0}, {-5, 2}};
    for (const auto& [meet, kind] : cases) {
        FakeWaitBox box;
        EXPECT_EQ(FNC_ProcTorokuPath(box, path, meet, kind, false, shelltest::noPause()), kProcInvalid);
        EXPECT_EQ(box.opens, 0);
    }
}

TEST_F(ProcessRegistry, MissingRegistryIsAFailureReportedUnderItsTitle)
{
    FakeWaitBox box;
    // The registry missing from the shared folder, and the shared folder itself missing.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("shared")));
    // The two paths fail differently: here the folder exists and only the file is absent, while
    // for the next one the folder is absent too. The message texts below tell them apart.
    const QString missing = dir.filePath(QStringLiteral("shared/ProcMgr.mdb"));
    const QString gone = dir.filePath(QStringLiteral("gone/ProcMgr.mdb"));
    EXPECT_EQ(FNC_ProcTorokuPath(box, missing, 1, 1, false, shelltest::noPause()), kProcFailed);
    EXPECT_EQ(FNC_ProcTorokuPath(box, gone, 1, 1, false, shelltest::noPause()), kProcFailed);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("プロセス登録"));
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Critical); // not a classified database condition
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("ファイルが見つかりません。 (%1)").arg(missing)) << "it names the file";
    EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("パスが正しくありません。 (%1)").arg(gone)) << "it names the path";
    EXPECT_EQ(box.opens, box.closes);
    // A file without the table fails the same way.
    shelltest::execSql(dir.filePath(QStringLiteral("empty.mdb")), QStringLiteral("CREATE TABLE x (a)"));
    EXPECT_EQ(FNC_ProcTorokuPath(box, dir.filePath(QStringLiteral("empty.mdb")), 1, 1, false, shelltest::noPause()),
              kProcFailed);
}

// Another process holds the registry table with deny-read and deny-write, as a
// registration step on another computer does.
class TableHolder {
public:
    // Returns only after the helper has answered "ready" or ten seconds have passed. Without this
    // wait a test could reach the table before it is locked. Callers check holding() before
    // relying on the lock.
    explicit TableHolder(const QString& path)
    {
        process_.start(QStringLiteral(ZU_LOCK_HOLDER),
                       {path, QStringLiteral("shared"), QStringLiteral("ProcMgr"), QStringLiteral("denyboth")});
        process_.waitForReadyRead(10000);
        ready_ = process_.readLine().trimmed() == "ready";
    }
    ~TableHolder() { release(); }
    bool holding() const { return ready_; }
    // Closing the write channel ends the helper's standard input, and the call then waits up to
    // five seconds for it to exit. A second call finds no running process and does nothing, so a
    // test may release early and the destructor may still call this.
    void release()
    {
        if (process_.state() == QProcess::Running) {
            process_.closeWriteChannel();
            process_.waitForFinished(5000);
        }
    }

private:
    QProcess process_;
    bool ready_ = false;
};

TEST_F(ProcessRegistry, TableHeldByAnotherProcessIsWaitedForVisiblyAndCanBeCancelled)
{
    TableHolder holder(path);
    ASSERT_TRUE(holder.holding());
    FakeWaitBox cancelled;
    cancelled.onUpdate = [](const QString&, const QString&) { return true; };
    EXPECT_EQ(enter(cancelled, 1, ProcKind::Result), kProcCancelled);
    EXPECT_EQ(cancelled.messages.value(0), QStringLiteral("ロック獲得待ちが発生しました。再試行中です・・・"));
    EXPECT_FALSE(cancelled.statuses.value(0).isEmpty());
    // The monitor's unlocked read fails for the moment, and deleting gives up after its tries.
    EXPECT_EQ(rowOf(path, 1).kind, 0);
    EXPECT_FALSE(SUB_ProcDelete(path, 0, shelltest::noPause()));

    FakeWaitBox patient;
    // The lock goes away from inside the wait, so the registration must first meet the held table
    // and then succeed on a later try.
    patient.onUpdate = [&](const QString&, const QString&) {
        holder.release();
        return false;
    };
    EXPECT_EQ(enter(patient, 1, ProcKind::Result), kProcRegistered);
    expectRow(rowOf(path, 1), 1, 1);
}

TEST_F(ProcessRegistry, DeleteRemovesOneMeetOrAll)
{
    shelltest::execSql(path, QStringLiteral("INSERT INTO ProcMgr VALUES (1, 1, 1, 0), (2, 2, 1, 0), (3, 3, 1, 0)"));
    // A meet number deletes that row alone; 0, as used below, deletes all rows.
    EXPECT_TRUE(SUB_ProcDelete(path, 2, shelltest::noPause()));
    EXPECT_FALSE(shelltest::hasRow(path, 2));
    EXPECT_TRUE(shelltest::hasRow(path, 1));
    EXPECT_TRUE(SUB_ProcDelete(path, 0, shelltest::noPause()));
    EXPECT_FALSE(shelltest::hasRow(path, 1));
    EXPECT_FALSE(shelltest::hasRow(path, 3));
    EXPECT_FALSE(SUB_ProcDelete(dir.filePath(QStringLiteral("none.mdb")), 0, shelltest::noPause()));
    EXPECT_EQ(boxes.shown().back().text, QStringLiteral("他のマシン上でrarivi処理またはバックアップ処理が実行中です。"));
}

TEST(RandomWait, MultiplesOfTheStepWithinTheBounds)
{
    // From 300 to 800 in steps of 50 there are (800 - 300) / 50 + 1 = 11 values, both ends
    // included. With 2000 evenly spread draws, missing one of them is practically impossible.
    std::set<short> seen;
    for (int i = 0; i < 2000; ++i) {
        const short ms = FNC_RandomWait(300, 800, 50);
        ASSERT_GE(ms, 300);
        ASSERT_LE(ms, 800);
        ASSERT_EQ(ms % 50, 0);
        seen.insert(ms);
    }
    EXPECT_EQ(seen.size(), 11u);
}

TEST(RegistryPath, FolderAndFile)
{
    // With true the given shared folder comes back unchanged; with false it is ignored and the
    // program folder gets "/Database/" added.
    EXPECT_EQ(FNC_ProcMgrDir(true, QStringLiteral("/srv/meets/"), QStringLiteral("/opt/zu")), QStringLiteral("/srv/meets/"));
    EXPECT_EQ(FNC_ProcMgrDir(false, QStringLiteral("/srv/meets/"), QStringLiteral("/opt/zu")), QStringLiteral("/opt/zu/Database/"));
    // The path comes out the same with or without a closing slash on the folder.
    EXPECT_EQ(FNC_ProcMgrPath(QStringLiteral("/srv/meets")), QStringLiteral("/srv/meets/ProcMgr.mdb"));
    EXPECT_EQ(FNC_ProcMgrPath(QStringLiteral("/srv/meets/")), QStringLiteral("/srv/meets/ProcMgr.mdb"));
}

} // namespace

// Terminals registering and releasing at the same moment: a release that meets another
// terminal's step must not be lost, or the meet stays counted for good.
TEST(RegistryContention, EveryReleaseComesBackWhateverTheNumberOfTerminals)
{
    ui::ScriptedMessageBoxes boxes;
    for (const int terminals : {2, 4, 8}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ProcMgr.mdb"));
        shelltest::makeRegistry(path);
        std::vector<std::unique_ptr<QProcess>> cyclers;
        for (int i = 0; i < terminals; ++i) {
            // QProcess can be neither copied nor moved, so the vector holds pointers to the
            // processes.
            auto& p = cyclers.emplace_back(std::make_unique<QProcess>());
            // Two meets, so that rows of both are written while the table changes hands.
            p->start(QStringLiteral(ZU_REGISTRY_CYCLER),
                     {path, QString::number(1 + i % 2), QStringLiteral("1"), QStringLiteral("50")});
        }
        // All processes are started before the first wait, so they overlap. The first number after
        // "done" counts failed registrations and the second counts messages shown.
        for (auto& p : cyclers) {
            ASSERT_TRUE(p->waitForFinished(120000)) << terminals;
            EXPECT_EQ(p->readAllStandardOutput().trimmed(), QByteArray("done 0 0")) << terminals << " terminals: " << p->readAllStandardError().toStdString();
        }
        for (const short meet : {1, 2})
            EXPECT_EQ(rowOf(path, meet).count, 0) << terminals << " terminals, meet " << meet;
    }
}
