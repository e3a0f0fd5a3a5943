// Backups and restores beside other processes on the meet: a terminal stopped inside a save,
// a terminal saving without pause, a program holding the meet exclusively, and backups and
// restores killed at any moment.

#include "shell/backup.h"
#include "shell/restore.h"

#include "backup_fixture.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace shell;
using shelltest::BackupRestore;
using shelltest::FakeWaitBox;
using shelltest::OtherProcess;
using shelltest::contents;
using shelltest::kPlentyOfSpace;

// The lock test counts waits by comparing messages with this text, so it has to match what the
// backup shows, character for character.
const QString kLockWait = QStringLiteral("ロック獲得待ちが発生しました。再試行中です・・・");

TEST_F(BackupRestore, AMeetLeftInsideASaveIsBackedUpAsItWasBeforeTheSave)
{
    const QString live = makeMeet(4, QStringLiteral("大会"), 3000);
    const QString before = contents(live);
    {
        OtherProcess writer(QStringLiteral(ZU_MEET_WORKER),
                            QStringList{QStringLiteral("save"), live,
                                    QStringLiteral("UPDATE 選手 SET 氏名 = 氏名 || '改'")});
        ASSERT_EQ(writer.firstLine(), QStringLiteral("ready"));
        writer.kill();
    }
    // SQLite rolls back the journal of a dead writer when the meet is next read. Without a journal
    // here, the killed save would have left nothing to undo and the comparisons below would prove
    // little.
    ASSERT_GT(QFileInfo(live + QStringLiteral("-journal")).size(), 0) << "the save left its journal behind";
    FakeWaitBox box;
    QString status;
    ASSERT_EQ(backup(box, 4, media(), kPlentyOfSpace, &status), kBackupDone) << status.toStdString();
    EXPECT_TRUE(boxes.shown().empty());
    // Restoring under number 7 leaves meet 4 in place, so the copy and the live meet can both be
    // compared with the state before the save.
    FakeWaitBox restoring;
    ASSERT_EQ(SUB_BupSwimRestore(restoring, media(), places.meetRoot, 7), kRestoreDone);
    EXPECT_EQ(contents(FNC_MeetMdbPath(places.meetRoot, 7)), before);
    EXPECT_EQ(contents(live), before);
}

// Each save of the other terminal writes at once and then keeps readers out for longer than
// one try at the meet waits.
TEST_F(BackupRestore, BackupsBesideATerminalSavingWithoutPauseWaitForTheirTurn)
{
    const QString live = makeMeet(4, QStringLiteral("大会"), 3000);
    // Neither statement changes a value. The first takes the write lock at once. In the second,
    // substr with length 0 appends nothing; its count refers to 選手.番号 and so depends on the row
    // being updated, which makes the save long.
    OtherProcess writer(QStringLiteral(ZU_MEET_WORKER),
                        QStringList{QStringLiteral("commit"), live, QStringLiteral("UPDATE エントリー SET 種目 = 種目"),
                                    QStringLiteral("UPDATE 選手 SET 所属 = 所属 || substr((SELECT count(*) FROM エントリー AS e,"
                                                   " (SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3)"
                                                   " WHERE e.選手番号 <> 選手.番号), 1, 0)")});
    ASSERT_EQ(writer.firstLine(), QStringLiteral("ready"));
    // Whether a backup runs into a lock is a matter of timing, hence several runs.
    for (int run = 0; run < 5; ++run) {
        FakeWaitBox box;
        QString status;
        EXPECT_EQ(backup(box, 4, media(), kPlentyOfSpace, &status), kBackupDone) << run << ": " << status.toStdString();
    }
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(writer.finish().startsWith(QStringLiteral("done "))) << "the terminal went on saving";
}

// Another program holds the meet exclusively: the wait box says so until the holder lets go
// or the operator cancels; a lock is no file error.
TEST_F(BackupRestore, AMeetHeldExclusivelyIsWaitedForInTheWaitBoxUntilReleasedOrCancelled)
{
    const QString live = makeMeet(4, QStringLiteral("大会"), 100);
    const struct {
        bool cancel;
        short result;
        const char* status;
    } cases[] = {{false, kBackupDone, "バックアップは正常に終了しました。"}, {true, kBackupInterrupted, "バックアップを中断しました。"}};
    for (const auto& c : cases) {
        // Each case needs its own holder, because the first one is finished inside the callback.
        // The backup may start only after "ready", or there might be no lock to wait for.
        auto holder = std::make_unique<OtherProcess>(QStringLiteral(ZU_LOCK_HOLDER),
                                                     QStringList{live, QStringLiteral("exclusive")});
        ASSERT_EQ(holder->firstLine(), QStringLiteral("ready"));
        FakeWaitBox box;
        int waits = 0;
        // Returning true cancels. The first two lock waits simply go on; at the third the callback
        // either cancels or ends the holder, so that the next try gets in. Other messages are not
        // counted.
        box.onUpdate = [&](const QString& message, const QString&) {
            if (message != kLockWait || ++waits < 3)
                return false;
            if (c.cancel)
                return true;
            holder->finish();
            return false;
        };
        QString status;
        EXPECT_EQ(backup(box, 4, media(), kPlentyOfSpace, &status), c.result) << c.cancel;
        EXPECT_EQ(status, QString::fromUtf8(c.status));
        // Exactly 3 means that no further wait is announced after the release or the cancel.
        EXPECT_EQ(waits, 3);
        EXPECT_TRUE(box.statuses.value(0).startsWith(dao::errorText(dao::err::DbExclusive)))
            << box.statuses.value(0).toStdString();
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_EQ(box.opens, box.closes);
        EXPECT_EQ(shelltest::rowOf(places.registryPath, 4).count, 0);
    }
}

// TMPDIR for this test and the processes it starts.
class TemporaryFolder {
public:
    // The old value is saved before it is replaced. Processes inherit the environment when they
    // start, so this object must exist before the workers that are to use the folder.
    explicit TemporaryFolder(const QString& path) : old_(qgetenv("TMPDIR"))
    {
        QDir().mkpath(path);
        qputenv("TMPDIR", QFile::encodeName(path));
    }
    ~TemporaryFolder()
    {
        // qgetenv returns an empty array for an unset variable too, so an empty old value is
        // restored by removing TMPDIR.
        if (old_.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", old_);
    }

private:
    QByteArray old_;
};

QStringList workEntries(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("BupSwim-*")}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QStringList without(QStringList all, const QStringList& some)
{
    all.removeIf([&](const QString& name) { return some.contains(name); });
    return all;
}

// Restores and a backup killed at several moments leave copies of the meet in its folder and
// in the temporary folder; the next backup or restore of the meet removes them, but not the
// files of a restore still at work.
TEST_F(BackupRestore, WhatKilledRunsLeftIsRemovedByTheNextRunButNotWhatARunningOneUses)
{
    const QString live = makeMeet(3, QStringLiteral("大会"), 2000);
    FakeWaitBox first;
    ASSERT_EQ(backup(first, 3, media(), kPlentyOfSpace), kBackupDone);
    const QString before = contents(live);
    const QString temp = dir.filePath(QStringLiteral("tmp"));
    const TemporaryFolder tmpdir(temp);
    const QString folder = meetFolder(places.meetRoot, 3);
    // The last argument is the wait box line at which the worker stops and reports "ready".
    const auto restoreStoppedAt = [&](const char* line) {
        return std::make_unique<OtherProcess>(
            QStringLiteral(ZU_MEET_WORKER),
            QStringList{QStringLiteral("restore"), QStringLiteral("3"), media(), places.meetRoot, QString::fromUtf8(line)});
    };
    const auto killAll = [&] {
        for (const char* line : {"バックアップファイルの結合中です。No. 1", "圧縮されたデータベースファイルを展開中です。",
                                 "データベースオープン検査中です。"}) {
            auto run = restoreStoppedAt(line);
            ASSERT_EQ(run->firstLine(), QStringLiteral("ready")) << line;
            run->kill();
        }
        // This backup goes to media2, so killing it cannot spoil the set in media() that the
        // restores read.
        OtherProcess backingUp(QStringLiteral(ZU_MEET_WORKER),
                               QStringList{QStringLiteral("backup"), QStringLiteral("3"), places.meetRoot, media("media2"),
                                       QStringLiteral("バックアップ情報を退避しています。")});
        ASSERT_EQ(backingUp.firstLine(), QStringLiteral("ready"));
        backingUp.kill();
    };
    killAll();
    const QStringList leftInFolder = workEntries(folder);
    const QStringList leftInTemp = workEntries(temp);
    // Makes sure the kills left something to remove; with empty folders the checks below would
    // pass without proving the cleanup.
    ASSERT_EQ(leftInFolder.filter(QStringLiteral(".MDB")).size(), 2) << leftInFolder.join(u' ').toStdString();
    ASSERT_EQ(leftInTemp.filter(QStringLiteral(".ldb")).size(), 4) << leftInTemp.join(u' ').toStdString();

    auto running = restoreStoppedAt("データベースオープン検査中です。");
    ASSERT_EQ(running->firstLine(), QStringLiteral("ready"));
    // Subtracting the names left by the killed runs gives the entries that belong to the running
    // restore, two in each folder.
    const QStringList itsFolder = without(workEntries(folder), leftInFolder);
    const QStringList itsTemp = without(workEntries(temp), leftInTemp);
    ASSERT_EQ(itsFolder.size(), 2);
    ASSERT_EQ(itsTemp.size(), 2);
    FakeWaitBox box;
    ASSERT_EQ(backup(box, 3, media("media2"), kPlentyOfSpace), kBackupDone);
    // Equality checks both sides: a leftover still present and a file taken from the running
    // restore would each fail here.
    EXPECT_EQ(workEntries(folder), itsFolder);
    EXPECT_EQ(workEntries(temp), itsTemp);
    // The restore now runs to its end; "done 0" shows the backup did not disturb it, and it then
    // removes its own files.
    EXPECT_EQ(running->finish(), QStringLiteral("done 0"));
    EXPECT_TRUE(workEntries(folder).isEmpty());
    EXPECT_TRUE(workEntries(temp).isEmpty());

    // A backup had to clear the first round of leftovers; this time a restore has to.
    killAll();
    FakeWaitBox restoring;
    ASSERT_EQ(runRestore(restoring, places.registryPath, media(), places.meetRoot, 3, shelltest::noPause()), kRestoreDone);
    EXPECT_TRUE(workEntries(folder).isEmpty());
    EXPECT_TRUE(workEntries(temp).isEmpty());
    EXPECT_EQ(contents(live), before);
    EXPECT_TRUE(boxes.shown().empty());
}

} // namespace
