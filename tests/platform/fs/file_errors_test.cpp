// What the operating system reports for a file step, as the numbers the screens handle.
#include "platform/fs/file_errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

#include <gtest/gtest.h>

// ENOENT is the one code here whose number depends on the path: 53 when the folder is there and
// only the file is missing, 76 when the folder GONE is missing too. Neither is created, so the
// lookup of the folder decides. Some codes share a number, such as EROFS, EACCES and EPERM with
// 70.
TEST(FileErrors, EachReportOfTheSystemBecomesTheNumberTheScreensHandle)
{
    QTemporaryDir dir;
    const QString inFolder = QDir(dir.path()).filePath(QStringLiteral("A.DAT"));
    const QString inMissingFolder = QDir(dir.path()).filePath(QStringLiteral("GONE/A.DAT"));
    const struct {
        int error;
        QString path;
        int number;
    } cases[] = {
        {ENOENT, inFolder, 53},         {ENOENT, inMissingFolder, 76}, {ENOTDIR, inFolder, 76},
        {EROFS, inFolder, 70},          {EACCES, inFolder, 70},        {EPERM, inFolder, 70},
        {ENOMEDIUM, inFolder, 71},      {ENODEV, inFolder, 68},        {ENXIO, inFolder, 68},
        {EIO, inFolder, 57},            {ENOSPC, inFolder, 61},        {EBUSY, inFolder, 75},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fs::fileErrorOf(c.error, c.path), c.number) << c.error << " " << c.path.toStdString();
}

TEST(FileErrors, TheRealStepsAnswerZeroOrTheNumber)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const fs::FileOps ops = fs::realFileOps();
    // The probe must leave nothing behind: 0 says the write worked, and the next check that the
    // name is free again.
    EXPECT_EQ(ops.probeWrite(folder.filePath(QStringLiteral("TEMPJPN.DAT"))), 0);
    EXPECT_FALSE(folder.exists(QStringLiteral("TEMPJPN.DAT")));
    QByteArray head;
    // Asked before the file is created below, hence 53; the same call answers 0 afterwards.
    EXPECT_EQ(ops.readHead(folder.filePath(QStringLiteral("shikif.dat")), head), 53);
    QFile label(folder.filePath(QStringLiteral("SHIKIF.DAT")));
    ASSERT_TRUE(label.open(QIODevice::WriteOnly));
    // 300 bytes are more than readHead hands back, so the size of 256 below proves the cut.
    label.write(QByteArray(300, 'x'));
    label.close();
    EXPECT_EQ(ops.readHead(folder.filePath(QStringLiteral("shikif.dat")), head), 0); // any letter case
    EXPECT_EQ(head.size(), 256);
    EXPECT_EQ(ops.removeFile(folder.filePath(QStringLiteral("SHIKIF.DAT"))), 0);
    // The same call again: the first removal took the file away, so now it is reported missing.
    EXPECT_EQ(ops.removeFile(folder.filePath(QStringLiteral("SHIKIF.DAT"))), 53);
    EXPECT_EQ(ops.removeFolder(folder.filePath(QStringLiteral("SWIM"))), 53);
    // SWIM was never created, so here the parent is missing too and the number changes from 53 to
    // 76.
    EXPECT_EQ(ops.removeFolder(folder.filePath(QStringLiteral("SWIM/ENT"))), 76);
}
