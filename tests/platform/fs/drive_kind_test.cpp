/*
 * Checks how a path is classified from the text of a mount table and a callback that tells whether
 * a device is removable. Both are supplied by the tests, so the machine's real mounts do not
 * decide the result, but the path is still looked up on disk, which is why temporary folders are
 * created. The cases cover the choice between nested mounts, paths that are not there and mount
 * points holding a blank.
 */
#include "platform/fs/drive_kind.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(DriveKind, ClassifiesByTheLongestMountAbove)
{
    QTemporaryDir dir; // an existing path; the mount table below is made up around it
    const QString path = dir.path();
    const QByteArray here = path.toUtf8();
    // Builds a table of two mounts: the root on ext4, then the given device at the temporary
    // folder unless another point is passed. Since / lies above the folder too, each expected kind
    // other than Fixed shows that the second, longer mount point was chosen.
    const auto only = [&](const char* device, const char* type, const QByteArray& point = QByteArray()) {
        return QByteArray("/dev/sda1 / ext4 rw 0 0\n") + device + ' ' + (point.isEmpty() ? here : point) + ' ' +
               type + " rw 0 0\n";
    };
    const auto removable = [](const QString& device) { return device == QStringLiteral("/dev/sdb1"); };

    const struct {
        QByteArray mounts;
        fs::DriveKind expected;
    } cases[] = {
        {"/dev/sda1 / ext4 rw 0 0\n", fs::DriveKind::Fixed},
        {only("/dev/sdb1", "vfat"), fs::DriveKind::Removable},
        {only("server:/meets", "nfs4"), fs::DriveKind::Remote},
        {only("//server/meets", "cifs"), fs::DriveKind::Remote},
        {only("/dev/sr0", "iso9660"), fs::DriveKind::CdRom},
        {only("tmpfs", "tmpfs"), fs::DriveKind::RamDisk},
        // a shorter mount above the path loses to the longer one
        {only("/dev/sdb1", "vfat", "/no-such-mount") + "tmpfs " + here + " tmpfs rw 0 0\n", fs::DriveKind::RamDisk},
        {"", fs::DriveKind::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fs::driveKindFromMounts(path, c.mounts, removable), c.expected) << c.mounts.toStdString();

    // This file is never created, yet it gets the kind of the mount its folder lies on.
    EXPECT_EQ(fs::driveKindFromMounts(path + QStringLiteral("/RESULTS.DAT"), only("/dev/sdb1", "vfat"), removable),
              fs::DriveKind::Removable);
}

TEST(DriveKind, MissingPathsDoNotExist)
{
    const auto never = [](const QString&) { return false; };
    const QByteArray mounts = "/dev/sda1 / ext4 rw 0 0\n";
    EXPECT_EQ(fs::driveKindFromMounts(QString(), mounts, never), fs::DriveKind::NotExist);
    // The folder is missing as well as the file, so the root mount above it does not make this
    // Fixed.
    EXPECT_EQ(fs::driveKindFromMounts(QStringLiteral("/no/such/medium/x"), mounts, never), fs::DriveKind::NotExist);
    EXPECT_EQ(fs::driveKindFromMounts(QStringLiteral("A:\\DATA"), mounts, never), fs::DriveKind::NotExist);
}

TEST(DriveKind, ReadsEscapedMountPoints)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/my stick");
    ASSERT_TRUE(QDir().mkpath(path));
    // Blanks separate the fields of a mount table, so one inside a mount point is written as the
    // octal escape \040.
    const QByteArray escaped = path.toUtf8().replace(" ", "\\040");
    const QByteArray mounts = "/dev/sda1 / ext4 rw 0 0\n/dev/sdc1 " + escaped + " vfat rw 0 0\n";
    EXPECT_EQ(fs::driveKindFromMounts(path, mounts, [](const QString&) { return true; }), fs::DriveKind::Removable);
}

} // namespace
