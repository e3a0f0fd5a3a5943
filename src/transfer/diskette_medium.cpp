/*
 * Measures a folder's files and wraps the figures in three closures, each of which looks at the
 * disk again when called, so an answer follows what has been written since the last one. On a
 * removable volume the free figure passes from clusterBytesUsed through disketteFreeBytes, with
 * the volume's own free space as its ceiling.
 */
#include "transfer/diskette_medium.h"

#include "common/disk_drive.h"

#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace transfer {

std::int64_t clusterBytesUsed(const QString& folder)
{
    constexpr std::int64_t cluster = 512;
    std::int64_t used = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const std::int64_t size = it.nextFileInfo().size();
        // Rounds each file up to whole clusters: 1 byte counts as 512, 513 bytes as 1024, an empty
        // file as 0.
        used += (size + cluster - 1) / cluster * cluster;
    }
    return used;
}

bool filesWrittenSince(const QString& folder, const QDateTime& since)
{
    const QDateTime earliest = since.addSecs(-2);
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (it.nextFileInfo().lastModified() >= earliest)
            return true;
    return false;
}

std::int64_t disketteFreeBytes(std::int64_t usedBytes, std::int64_t volumeFreeBytes)
{
    // The floor of 0 covers a folder already holding more than a diskette; the inner max keeps the
    // upper bound from dropping below 0, where clamp would be undefined.
    return std::clamp<std::int64_t>(kDiskette144Bytes - usedBytes, 0, std::max<std::int64_t>(volumeFreeBytes, 0));
}

MediumAnswers folderAsDiskette(const QString& folder)
{
    const auto removable = [folder] { return FNC_DriveTypeText(folder) == QStringLiteral("DRIVE_REMOVABLE"); };
    MediumAnswers answers;
    answers.driveTypeText = [folder] { return FNC_DriveTypeText(folder); };
    answers.totalBytes = [folder, removable]() -> std::int64_t {
        if (!QFileInfo(folder).isDir())
            return 0;
        return removable() ? kDiskette144Bytes : FNC_DiskTotalBytes(folder);
    };
    answers.freeBytes = [folder, removable]() -> std::int64_t {
        if (!removable())
            return FNC_DiskFreeBytes(folder);
        return disketteFreeBytes(clusterBytesUsed(folder), FNC_DiskFreeBytes(folder));
    };
    return answers;
}

} // namespace transfer
