/*
 * Runs backup and restore from end to end on real meet databases in a temporary folder, with fake
 * wait boxes and scripted message boxes in place of a user. A backup turns a meet into numbered
 * volumes and an information file on a media folder; a restore joins the volumes, unpacks them if
 * needed and puts the database into a meet folder. The tests compare a fingerprint of the meet's
 * data taken before and after. Several also check that the registry count of the meet is 0 again
 * and that no working files remain in its folder.
 */
#include "shell/backup.h"
#include "shell/restore.h"

#include "shell/backup_set.h"
#include "platform/archive/lzh_archive.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/ui/message_box.h"
#include "shell/meet_file.h"
#include "backup_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace shell;
using shelltest::BackupRestore;
using shelltest::FakeWaitBox;
using shelltest::contents;
using shelltest::dataFiles;
using shelltest::kPlentyOfSpace;

// Backs up meet 5 over several media and restores the set as meet 7, so the restored data cannot
// be mistaken for the original file.
TEST_F(BackupRestore, SeveralVolumesRestoreOntoAnotherMeetWithTheSameData)
{
    const QString live = makeMeet(5, QStringLiteral("第５回 市民水泳大会"), 3000);
    const QString before = contents(live);
    // The medium holds an earlier set and a file of its own.
    for (const char* name : {"BupSwim.009", "BupSwim.INI", "notes.txt"}) {
        QFile f(QDir(media()).filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // Reported as the free space of every medium, so it is also the size at which the archive is
    // cut.
    const std::int64_t mediumSize = 25000;

    QElapsedTimer timer;
    timer.start();
    FakeWaitBox box;
    QString status;
    ASSERT_EQ(backup(box, 5, media(), [&](const QString&) { return mediumSize; }, &status), kBackupDone);
    EXPECT_EQ(status, QStringLiteral("バックアップは正常に終了しました。"));
    EXPECT_EQ(box.captions.value(1), QStringLiteral("データベースバックアップ"));

    const auto info = archive::readBackupSetInfo(archive::backupIniPath(media()));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->database, QStringLiteral("5"));
    EXPECT_EQ(info->title, QStringLiteral("市民大会"));
    // Division rounded up: an archive of 60000 bytes gives 84999 / 25000 = 3 volumes, one of
    // exactly 50000 gives 74999 / 25000 = 2.
    const int volumes = static_cast<int>((info->fileSize.toLongLong() + mediumSize - 1) / mediumSize);
    // With fewer than three volumes there would be none between the first and the last, and the
    // joining order would hardly be tested.
    ASSERT_GE(volumes, 3);
    std::int64_t sum = 0;
    for (int v = 1; v <= volumes; ++v)
        sum += QFileInfo(archive::volumePath(media(), v)).size();
    EXPECT_EQ(QString::number(sum), info->fileSize);
    EXPECT_FALSE(QFile::exists(archive::volumePath(media(), volumes + 1)));
    // Volume 9 of the earlier set has to go, or it would stay beside the shorter new set;
    // notes.txt does not have a set's name and is kept. This relies on the new set having fewer
    // than nine volumes.
    EXPECT_FALSE(QFile::exists(archive::volumePath(media(), 9)));
    EXPECT_TRUE(QFile::exists(QDir(media()).filePath(QStringLiteral("notes.txt"))));
    ASSERT_EQ(boxes.shown().size(), static_cast<std::size_t>(volumes - 1)); // a request per further medium
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("No. 2のディスケットを挿入してください。"));
    EXPECT_EQ(contents(live), before);
    EXPECT_EQ(shelltest::rowOf(places.registryPath, 5).count, 0);

    FakeWaitBox restoreBox;
    ASSERT_EQ(runRestore(restoreBox, places.registryPath, media(), places.meetRoot, 7, shelltest::noPause()),
              kRestoreDone);
    EXPECT_EQ(contents(FNC_MeetMdbPath(places.meetRoot, 7)), before);
    EXPECT_LT(timer.elapsed(), 20000);
    // Meet 7 had no database before, so the file gets the name swim.mdb. An exact list also
    // catches any working file left in the folder.
    EXPECT_EQ(dataFiles(meetFolder(places.meetRoot, 7)), QStringList{QStringLiteral("swim.mdb")});
    EXPECT_EQ(shelltest::rowOf(places.registryPath, 7).count, 0);
    // The boxes are not cleared between the two runs, so the count covers both: three volumes give
    // 2 requests in the backup and 2 in the restore, 4 in all.
    EXPECT_EQ(boxes.shown().size(), static_cast<std::size_t>(2 * (volumes - 1))); // and one per volume after the first
}

// The archive holds the meet compacted, taken from the live file without writing it.
TEST_F(BackupRestore, TheArchiveHoldsTheMeetCompactedAndTheLiveFileStaysAsItWas)
{
    const QString live = makeMeet(8, QStringLiteral("大会"), 3000);
    // Removes most of the data but does not compact the file. Without this gap the size check at
    // the end could not tell a compacted copy from a plain one.
    dao::Database::open(live)->executeScript(QStringLiteral("DELETE FROM エントリー; DELETE FROM 選手 WHERE 番号 > 100;"));
    const QString before = contents(live);
    const auto bytes = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray liveBytes = bytes(live);
    FakeWaitBox box;
    ASSERT_EQ(backup(box, 8, media(), kPlentyOfSpace), kBackupDone);
    // Compared byte for byte, because compacting the live file in place would leave its contents
    // equal and pass a comparison of contents.
    EXPECT_EQ(bytes(live), liveBytes);
    const QString member = dir.filePath(QStringLiteral("member.mdb"));
    ASSERT_TRUE(archive::extractMember(archive::volumePath(media(), 1), archive::kBackupMemberName, member));
    EXPECT_EQ(contents(member), before);
    EXPECT_LT(QFileInfo(member).size(), liveBytes.size() / 2);
}

// Each case spoils the set on the medium and then restores it onto meet 3, which must keep its
// data, its file name and a registry count of 0. The cases share one medium and do not undo their
// changes, so their order matters: the first one needs the good archive still in place, while
// those after it that need certain bytes in the volume write them themselves.
TEST_F(BackupRestore, BadSetsLeaveTheOldMeetAsItWas)
{
    const QString old = makeMeet(3, QStringLiteral("旧大会"), 50);
    const QString oldContents = contents(old);
    makeMeet(4, QStringLiteral("別大会"), 40);
    FakeWaitBox box;
    ASSERT_EQ(backup(box, 4, media(), kPlentyOfSpace), kBackupDone);
    const QString ini = archive::backupIniPath(media());
    const auto good = *archive::readBackupSetInfo(ini);

    // A set of one compressed volume holding `content` as the member `member`.
    const auto archivedSet = [&](const QByteArray& content, const QString& member) {
        QFile file(dir.filePath(QStringLiteral("t.txt")));
        file.open(QIODevice::WriteOnly);
        file.write(content);
        file.close();
        archive::createArchive(archive::volumePath(media(), 1), file.fileName(), member);
        auto i = good;
        // The recorded size follows the new archive. With the old size the restore would stop at
        // the size comparison and never reach the fault the case is about.
        i.fileSize = QString::number(QFileInfo(archive::volumePath(media(), 1)).size());
        archive::writeBackupSetInfo(ini, i);
    };
    // The good set's archive with its bytes changed by `spoil`, and its size recorded anew.
    QFile goodVolume(archive::volumePath(media(), 1));
    // Read into memory now, since the cases overwrite this volume and later ones still start from
    // the good bytes.
    goodVolume.open(QIODevice::ReadOnly);
    const QByteArray goodArchive = goodVolume.readAll();
    goodVolume.close();
    const auto changedArchive = [&](const std::function<void(QByteArray&)>& spoil) {
        QByteArray bytes = goodArchive;
        spoil(bytes);
        QFile file(archive::volumePath(media(), 1));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        file.close();
        auto i = good;
        i.fileSize = QString::number(bytes.size());
        archive::writeBackupSetInfo(ini, i);
    };
    struct Case {
        const char* name;
        std::function<void()> spoil;
        QString message;
        QString reason; // the line that says why
    };
    const QString openFailed = QStringLiteral("復元データベースのオープンに失敗しました。");
    const Case cases[] = {
        {"size too small", [&] { auto i = good; i.fileSize = QString::number(good.fileSize.toLongLong() - 1);
                                 // The volume stays whole and only the recorded size is one byte
                                 // short, so the comparison after joining is what has to fail.
                                 archive::writeBackupSetInfo(ini, i); },
         QStringLiteral("結合ファイルサイズが一致しません。"), {}},
        {"not a database", [&] { archivedSet(QByteArray(5000, 'x'), archive::kBackupMemberName); },
         openFailed, QStringLiteral("復元したファイルはデータベースではありません。")},
        {"archive without the database", [&] { archivedSet(QByteArray(5000, 'x'), QStringLiteral("README.TXT")); },
         openFailed, QStringLiteral("バックアップファイルにデータベースが入っていません。")},
        {"damaged archive", [&] { changedArchive([](QByteArray& b) { b[b.size() / 2] = static_cast<char>(~b[b.size() / 2]); }); },
         openFailed, QStringLiteral("バックアップファイルが壊れています。")},
        {"archive cut short", [&] { changedArchive([](QByteArray& b) { b.chop(b.size() / 3); }); },
         openFailed, QStringLiteral("一致しません。")},
        {"empty uncompressed set", [&] {
             // The temporary QFile is closed at the end of the statement, leaving a volume of 0
             // bytes. The information then says uncompressed and size 0, so the sizes agree and
             // the restore gets as far as looking at the database format.
             QFile(archive::volumePath(media(), 1)).open(QIODevice::WriteOnly | QIODevice::Truncate);
             archive::writeBackupSetInfo(ini, {good.title, good.date, good.time, QStringLiteral("0"), QStringLiteral("0"),
                                               good.database}); },
         openFailed, QStringLiteral("データベースの形式を認識できません。")},
        {"damaged info", [&] { auto i = good; i.fileSize = QStringLiteral("abc"); archive::writeBackupSetInfo(ini, i); },
         QStringLiteral("バックアップ情報ファイルが見つかりません。"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        // Drops the boxes of the case before, so that back() below can only be a message of this
        // restore.
        boxes.clear();
        FakeWaitBox restoreBox;
        EXPECT_EQ(runRestore(restoreBox, places.registryPath, media(), places.meetRoot, 3, shelltest::noPause()),
                  kRestoreFailed);
        ASSERT_FALSE(boxes.shown().empty());
        EXPECT_TRUE(boxes.shown().back().text.startsWith(c.message)) << boxes.shown().back().text.toStdString();
        // The reason may stand anywhere in the text after the message. Cases without one pass here
        // and rest on the message alone.
        EXPECT_TRUE(boxes.shown().back().text.contains(c.reason)) << boxes.shown().back().text.toStdString();
        EXPECT_EQ(contents(old), oldContents);
        EXPECT_EQ(dataFiles(meetFolder(places.meetRoot, 3)), QStringList{QStringLiteral("Swim.MDB")});
        EXPECT_EQ(shelltest::rowOf(places.registryPath, 3).count, 0);
    }
}

TEST_F(BackupRestore, UncompressedSetIsPutInPlaceDirectly)
{
    const QString live = makeMeet(8, QStringLiteral("大会"), 30);
    // The set is made by hand: the database itself serves as the only volume, and the information
    // marks it as not compressed. No archive is unpacked on the way to meet 9.
    QFile::copy(live, archive::volumePath(media(), 1));
    archive::writeBackupSetInfo(archive::backupIniPath(media()),
                                {QStringLiteral("大会"), {}, {}, QStringLiteral("0"),
                                 QString::number(QFileInfo(live).size()), QStringLiteral("8")});
    FakeWaitBox box;
    ASSERT_EQ(SUB_BupSwimRestore(box, media(), places.meetRoot, 9), kRestoreDone);
    EXPECT_EQ(contents(FNC_MeetMdbPath(places.meetRoot, 9)), contents(live));
}

TEST_F(BackupRestore, TwoBackupsOfOneMeetAtOnceBothSucceedAndTheLiveFileStays)
{
    const QString live = makeMeet(2, QStringLiteral("大会"), 500);
    const QString before = contents(live);
    // The creation time tells the file from a replacement. A new file with the same name and data
    // would pass the comparison of contents but have a later time.
    const auto inode = QFileInfo(live).fileTime(QFileDevice::FileBirthTime);
    // The second backup starts while the first is inside its work (from its wait box).
    FakeWaitBox second;
    // 99 stands for "not run yet" and is the guard that lets the callback start the second backup
    // once.
    short secondResult = 99;
    FakeWaitBox first;
    // Called from within the first backup. At the compression message it runs the whole second
    // backup to the other medium and returns only then, so the first run goes on with its work
    // after another has come and gone on the same meet.
    first.onUpdate = [&](const QString& message, const QString&) {
        if (secondResult == 99 && message == QStringLiteral("バックアップデータの圧縮をしています。"))
            secondResult = backup(second, 2, media("media2"), kPlentyOfSpace);
        // False lets the first backup continue; true would cancel it, as in the test of
        // cancelling.
        return false;
    };
    // Another program keeps the meet open meanwhile, so compaction must not replace it.
    auto other = dao::Database::open(live);
    EXPECT_EQ(backup(first, 2, media(), kPlentyOfSpace), kBackupDone);
    other->close();
    EXPECT_EQ(secondResult, kBackupDone);
    EXPECT_EQ(contents(live), before);
    EXPECT_EQ(QFileInfo(live).fileTime(QFileDevice::FileBirthTime), inode);
    EXPECT_EQ(dataFiles(meetFolder(places.meetRoot, 2)), QStringList{QStringLiteral("Swim.MDB")});
    for (const char* m : {"media", "media2"}) {
        const auto info = archive::readBackupSetInfo(archive::backupIniPath(media(m)));
        ASSERT_TRUE(info);
        // With plenty of space a set is one volume, so volume 1 alone must have the full recorded
        // size on either medium.
        EXPECT_EQ(QString::number(QFileInfo(archive::volumePath(media(m), 1)).size()), info->fileSize);
    }
    EXPECT_EQ(shelltest::rowOf(places.registryPath, 2).count, 0);
}

TEST_F(BackupRestore, AVolumeThatCannotBeCreatedIsAskedAboutUntilCancel)
{
    makeMeet(6, QStringLiteral("大会"), 10);
    QDir(media()).mkdir(QStringLiteral("BupSwim.001")); // a folder in the volume's place
    // OK makes the backup try the same volume again, where it meets the folder a second time;
    // Cancel then ends it. That is why two boxes with the same question are expected.
    boxes.push(ui::MsgAnswer::Ok);
    boxes.push(ui::MsgAnswer::Cancel);
    FakeWaitBox box;
    QString status;
    EXPECT_EQ(backup(box, 6, media(), kPlentyOfSpace, &status), kBackupFileError);
    EXPECT_EQ(status, QStringLiteral("バックアップ中にファイルのＩ／Ｏエラーが発生しました。"));
    ASSERT_EQ(boxes.shown().size(), 2u);
    for (const ui::MsgRequest& asked : boxes.shown()) {
        EXPECT_TRUE(asked.text.endsWith(QStringLiteral("(Err= 75)\r続行しますか？"))) << asked.text.toStdString();
        EXPECT_EQ(asked.buttons, ui::MsgButtons::OkCancel);
        EXPECT_EQ(asked.icon, ui::MsgIcon::Exclamation);
    }
    EXPECT_EQ(box.messages.last(), QStringLiteral("バックアップデータ退避中にＩ／Ｏエラーが発生しました。"));
    // The wait box has to be closed on the error path too, or it would stay on the screen after
    // the backup has ended.
    EXPECT_EQ(box.opens, box.closes);
    EXPECT_EQ(shelltest::rowOf(places.registryPath, 6).count, 0);
}

TEST_F(BackupRestore, RefusedTargetsAndCancelChangeNothing)
{
    makeMeet(1, QStringLiteral("大会"), 10);
    // Refused are the program folder, the root of all meets and a folder inside that root, here
    // the folder of the very meet being backed up.
    for (const QString& target : {places.programDir, places.meetRoot, meetFolder(places.meetRoot, 1)}) {
        FakeWaitBox box;
        EXPECT_EQ(backup(box, 1, target, kPlentyOfSpace), kBackupInterrupted);
        // The refusal comes before the wait box opens; the user sees one message box per target
        // instead.
        EXPECT_EQ(box.opens, 0);
    }
    EXPECT_EQ(boxes.shown().size(), 3u);
    EXPECT_TRUE(backupTargetRefusal(media(), places.meetRoot, places.programDir).isEmpty());

    FakeWaitBox cancelling;
    // Cancels at the first update of the wait box. The medium must then hold no files, so not even
    // a part of a set is left.
    cancelling.onUpdate = [](const QString&, const QString&) { return true; };
    QString status;
    EXPECT_EQ(backup(cancelling, 1, media(), kPlentyOfSpace, &status), kBackupInterrupted);
    EXPECT_EQ(status, QStringLiteral("バックアップを中断しました。"));
    EXPECT_TRUE(QDir(media()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(cancelling.opens, cancelling.closes);
    EXPECT_EQ(shelltest::rowOf(places.registryPath, 1).count, 0);
}

} // namespace

// Restores meet 8 over itself after giving its file an owner and group that a file newly made by
// root would not have.
TEST_F(BackupRestore, RestoredDatabaseKeepsTheOwnerGroupAndModeOfTheOneItReplaces)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    const QString live = makeMeet(8, QStringLiteral("大会"), 30);
    // Copied before the owner and mode are changed, so the values checked at the end can only come
    // from the replaced database and not from the volume.
    QFile::copy(live, archive::volumePath(media(), 1));
    archive::writeBackupSetInfo(archive::backupIniPath(media()),
                                {QStringLiteral("大会"), {}, {}, QStringLiteral("0"),
                                 QString::number(QFileInfo(live).size()), QStringLiteral("8")});
    const QByteArray file = QFile::encodeName(live);
    ASSERT_EQ(::chown(file.constData(), 65534, 100), 0);
    ASSERT_EQ(::chmod(file.constData(), 0664), 0);
    FakeWaitBox box;
    ASSERT_EQ(SUB_BupSwimRestore(box, media(), places.meetRoot, 8), kRestoreDone);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(FNC_MeetMdbPath(places.meetRoot, 8)).constData(), &after), 0);
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 100u);
    // The mask drops the file type bits: a regular file's 0100664 becomes 0664.
    EXPECT_EQ(after.st_mode & 07777, 0664u);
}
