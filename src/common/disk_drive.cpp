/*
 * Answers questions about the drive behind a path by turning the results of the fs layer into
 * plain numbers and fixed texts. Each call queries afresh; nothing is kept between calls.
 */
#include "common/disk_drive.h"

#include "platform/fs/disk_space.h"
#include "platform/fs/drive_kind.h"

#include <algorithm>
#include <limits>

namespace {

std::int64_t clampToSigned(std::uint64_t bytes)
{
    // The minimum is taken while both values are unsigned; a size above 2^63 - 1 becomes that
    // maximum instead of a negative number.
    return static_cast<std::int64_t>(
        std::min<std::uint64_t>(bytes, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())));
}

} // namespace

std::int64_t FNC_DiskFreeBytes(const QString& path)
{
    const auto space = fs::diskSpace(path);
    // 0 also stands for a failed query, so a caller can't tell it from a full disk.
    return space ? clampToSigned(space->freeBytes) : 0;
}

std::int64_t FNC_DiskTotalBytes(const QString& path)
{
    const auto space = fs::diskSpace(path);
    return space ? clampToSigned(space->totalBytes) : 0;
}

QString FNC_DriveTypeText(const QString& path)
{
    // No default label: a value outside the listed kinds leaves the switch and gets DRIVE_ERROR.
    switch (fs::driveKind(path)) {
    case fs::DriveKind::Unknown:
        return QStringLiteral("DRIVE_UNKNOWN");
    case fs::DriveKind::NotExist:
        return QStringLiteral("DRIVE_NOT_EXIST");
    case fs::DriveKind::Removable:
        return QStringLiteral("DRIVE_REMOVABLE");
    case fs::DriveKind::Fixed:
        return QStringLiteral("DRIVE_FIXED");
    case fs::DriveKind::Remote:
        return QStringLiteral("DRIVE_REMOTE");
    case fs::DriveKind::CdRom:
        return QStringLiteral("DRIVE_CDROM");
    case fs::DriveKind::RamDisk:
        return QStringLiteral("DRIVE_RAMDISK");
    }
    return QStringLiteral("DRIVE_ERROR");
}
