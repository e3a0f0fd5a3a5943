/*
 * Checks the parts of a backup set without running a backup: the information file, the file names,
 * and the cutting of an archive into volumes that are joined again. The information file is
 * compared byte for byte as well as read back, because a mistake made alike in writing and reading
 * would cancel out. Volumes are checked by size and then by joining them in order and comparing
 * the result with the source.
 */
#include "shell/backup_set.h"

#include "platform/sjis/cp932.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The title is read back as written, also one whose CP932 bytes are UTF-8 as well (蜻浦A reads
// in UTF-8 as 呉YA).
TEST(BackupSet, InformationFileHasTheKeysInOrderInCodePage932)
{
    for (const QString& title : {QStringLiteral("第５回 市民水泳大会"), QStringLiteral("蜻浦A")}) {
        QTemporaryDir dir;
        // 5 July shows the order of the parts, since the file must have the month first,
        // 07-05-2024. The one-digit hour, minute and second show the padding with zeros.
        const auto info = archive::makeBackupSetInfo(title, QDateTime(QDate(2024, 7, 5), QTime(9, 3, 7)), 1234567, 5);
        const QString ini = archive::backupIniPath(dir.path());
        ASSERT_TRUE(archive::writeBackupSetInfo(ini, info));
        const QByteArray expected = "[Backup]\r\nTitle=" + sjis::toCp932(title) +
                                    "\r\nDate=07-05-2024\r\nTime=09:03:07\r\nCompress=1\r\nFileSize=1234567\r\n"
                                    "DataBase=5\r\n";
        EXPECT_EQ(readAll(ini), expected);

        const auto back = archive::readBackupSetInfo(ini);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->title, info.title);
        EXPECT_EQ(back->database, QStringLiteral("5"));
        EXPECT_EQ(back->fileSize, QStringLiteral("1234567"));
    }
}

TEST(BackupSet, ReadingIgnoresCaseSpacesAndOtherSections)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("b.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The size in [Other] comes first and would give 1 if sections were not told apart; the right
    // one is 77, without its spaces. Title is left out and has to read as empty, not as a failure.
    f.write("[Other]\nFileSize=1\n[BACKUP]\n  filesize = 77 \nDATABASE=12\ncompress=0\n");
    f.close();
    const auto info = archive::readBackupSetInfo(ini);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->fileSize, QStringLiteral("77"));
    EXPECT_EQ(info->database, QStringLiteral("12"));
    EXPECT_EQ(info->compress, QStringLiteral("0"));
    EXPECT_TRUE(info->title.isEmpty());
    EXPECT_FALSE(archive::readBackupSetInfo(dir.filePath(QStringLiteral("none.ini"))));
}

TEST(BackupSet, NamesOfTheSet)
{
    EXPECT_EQ(archive::volumeFileName(1), QStringLiteral("BupSwim.001"));
    EXPECT_EQ(archive::volumeFileName(12), QStringLiteral("BupSwim.012"));
    EXPECT_EQ(archive::volumePath(QStringLiteral("/media/a"), 3), QStringLiteral("/media/a/BupSwim.003"));
    EXPECT_EQ(archive::backupIniPath(QString()), QStringLiteral("/BupSwim.INI"));
    // The number needs at least three digits and must end the name: 1234 passes, while 01 and
    // 001.bak do not.
    const std::pair<const char*, bool> names[] = {
        {"BupSwim.INI", true}, {"bupswim.ini", true}, {"BupSwim.001", true}, {"BupSwim.1234", true},
        {"BupSwim.MDB", false}, {"BupSwim.01", false}, {"Swim.mdb", false}, {"BupSwim.001.bak", false},
    };
    for (const auto& [name, part] : names)
        EXPECT_EQ(archive::isBackupSetFileName(QString::fromUtf8(name)), part) << name;
}

TEST(BackupSet, VolumesJoinedEqualTheArchive)
{
    QTemporaryDir dir;
    QByteArray data(3 * (1 << 20) + 17, '\0');
    // A fixed seed gives the same bytes in every run, and varied bytes make a block that is lost
    // or out of place show up.
    QRandomGenerator gen(11);
    for (auto& c : data)
        c = static_cast<char>(gen.bounded(256));
    const QString source = dir.filePath(QStringLiteral("a.lzh"));
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.close();

    // Sizes across the 1 MiB copy block, an empty volume and the rest.
    const std::int64_t sizes[] = {(1 << 20) + 5, 0, 1000, data.size() - (1 << 20) - 1005};
    // Each volume starts where the one before ended: offsets 0, 1048581, 1048581 and 1049581. The
    // last size, 2096164, then reaches the end at 3145745.
    std::int64_t offset = 0;
    int blocks = 0;
    for (int i = 0; i < 4; ++i) {
        const auto out = archive::writeVolume(source, offset, sizes[i], archive::volumePath(dir.path(), i + 1),
                                              [&] { ++blocks; });
        ASSERT_EQ(out.result, archive::CopyResult::Ok);
        EXPECT_EQ(QFile(archive::volumePath(dir.path(), i + 1)).size(), sizes[i]);
        offset += sizes[i];
    }
    EXPECT_GT(blocks, 0);
    // Does not exist yet; appending the first volume creates it.
    const QString joined = dir.filePath(QStringLiteral("joined"));
    for (int i = 1; i <= 4; ++i)
        ASSERT_EQ(archive::appendVolume(joined, archive::volumePath(dir.path(), i)).result, archive::CopyResult::Ok);
    EXPECT_TRUE(readAll(joined) == data);

    // A missing volume counts as a read error, a target that cannot be created as an open error.
    EXPECT_EQ(archive::appendVolume(joined, archive::volumePath(dir.path(), 9)).result, archive::CopyResult::ReadError);
    EXPECT_EQ(archive::writeVolume(source, 0, 10, dir.filePath(QStringLiteral("no/such/dir/v"))).result,
              archive::CopyResult::OpenError);
}

} // namespace
