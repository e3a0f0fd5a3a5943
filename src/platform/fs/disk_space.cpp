/*
 * Asks statvfs for the file system's block counts and turns them into bytes, giving nothing when
 * the query fails.
 */
#include "platform/fs/disk_space.h"

#include "platform/fs/paths.h"

#include <QFileInfo>

#include <sys/statvfs.h>

namespace fs {

std::optional<DiskSpace> diskSpace(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    QString target = resolvePath(path);
    if (!QFileInfo::exists(target))
        target = QFileInfo(target).absolutePath();
    struct statvfs info {};
    if (statvfs(QFile::encodeName(target).constData(), &info) != 0)
        return std::nullopt;
    // Both counts are in units of f_frsize; f_bsize stands in when the file system reports that as
    // 0.
    const std::uint64_t unit = info.f_frsize ? info.f_frsize : info.f_bsize;
    return DiskSpace{static_cast<std::uint64_t>(info.f_bavail) * unit,
                     static_cast<std::uint64_t>(info.f_blocks) * unit};
}

} // namespace fs
