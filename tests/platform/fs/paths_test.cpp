/*
 * Checks path lookup, folder listing, copying and free space against real files in temporary
 * folders. The two helpers write and read whole files, so the tests can tell from the content
 * whether a copy took place. Names are given in other letter cases and with backslashes, and the
 * results must point to the entries as they are spelled on disk.
 */
#include "platform/fs/disk_space.h"
#include "platform/fs/files.h"
#include "platform/fs/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A failed ASSERT_TRUE leaves only this helper, not the calling test, which then goes on without
// the file. The file is closed when f goes out of scope, so the bytes can be read once this
// returns.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads the same as an empty one, so compare with content that is not
// empty.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Paths, FindsExistingNamesWhateverTheirCaseAndSeparators)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Database/01")));
    writeFile(dir.path() + QStringLiteral("/Database/01/swim.mdb"), "x");

    const QString expected = dir.path() + QStringLiteral("/Database/01/swim.mdb");
    EXPECT_EQ(fs::findExisting(dir.path() + QStringLiteral("/DATABASE/01/Swim.mdb")), expected);
    EXPECT_EQ(fs::findExisting(dir.path() + QStringLiteral("\\database\\01\\SWIM.MDB")), expected);
    EXPECT_FALSE(fs::findExisting(dir.path() + QStringLiteral("/Database/02/Swim.mdb")).has_value());
    EXPECT_FALSE(fs::findExisting(QString()).has_value());
    // Nothing named New.txt exists, where findExisting would give no value; resolvePath still
    // answers, with the separator turned, so the path can be used to create the file.
    EXPECT_EQ(fs::resolvePath(dir.path() + QStringLiteral("\\New.txt")), dir.path() + QStringLiteral("/New.txt"));
}

TEST(Files, ListsEntriesAndCopiesWithOrWithoutOverwrite)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("02")));
    writeFile(root + QStringLiteral("/a.txt"), "new");
    writeFile(root + QStringLiteral("/b.txt"), "old");

    QStringList all = fs::folderEntries(root);
    all.sort();
    EXPECT_EQ(all, (QStringList{QStringLiteral("02"), QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    EXPECT_EQ(fs::subFolders(root), QStringList{QStringLiteral("02")});
    EXPECT_TRUE(fs::folderEntries(root + QStringLiteral("/missing")).isEmpty());

    // Without overwrite an existing target makes the copy fail, and its old content has to
    // survive.
    EXPECT_FALSE(fs::copyFile(root + QStringLiteral("/a.txt"), root + QStringLiteral("/b.txt"), false));
    EXPECT_EQ(readFile(root + QStringLiteral("/b.txt")), "old");
    // The target B.txt has to land in the existing b.txt, not in a second file beside it.
    EXPECT_TRUE(fs::copyFile(root + QStringLiteral("/A.TXT"), root + QStringLiteral("/B.txt"), true));
    EXPECT_EQ(readFile(root + QStringLiteral("/b.txt")), "new");
    EXPECT_TRUE(fs::copyFile(root + QStringLiteral("/a.txt"), root + QStringLiteral("/02/c.txt"), false));
    EXPECT_FALSE(fs::copyFile(root + QStringLiteral("/none.txt"), root + QStringLiteral("/d.txt"), true));
    // A copy whose source is missing must not leave an empty target.
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/d.txt")));
}

TEST(DiskSpace, ReportsBytesOfTheFolderOfAFileToBeWritten)
{
    QTemporaryDir dir;
    // The file does not exist yet; the space is that of the folder it would go into. If that
    // folder is missing too, as in the last check, there is no value.
    const auto space = fs::diskSpace(dir.path() + QStringLiteral("/RESULTS.DAT"));
    ASSERT_TRUE(space.has_value());
    EXPECT_GT(space->totalBytes, 0u);
    EXPECT_LE(space->freeBytes, space->totalBytes);
    EXPECT_FALSE(fs::diskSpace(QString()).has_value());
    EXPECT_FALSE(fs::diskSpace(QStringLiteral("/no/such/folder/x")).has_value());
}

} // namespace
