#pragma once
// A folder on a removable volume standing for a diskette: it answers the drive type, the
// total and the free bytes as a 1.44 MB diskette would, so the format, emptiness and
// volume rules of the diskette writers hold for it.

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>

namespace transfer {

inline constexpr std::int64_t kDiskette12Bytes = 1250304;
inline constexpr std::int64_t kDiskette144Bytes = 1457664;

// The three answers the diskette check and the writers ask of the medium in the drive.
struct MediumAnswers {
    std::function<QString()> driveTypeText;
    std::function<std::int64_t()> totalBytes;
    std::function<std::int64_t()> freeBytes;
};

// Bytes the files under folder (sub-folders included) take in 512-byte clusters.
std::int64_t clusterBytesUsed(const QString& folder);

// True when a file under folder (sub-folders included) was written at since or later, or up
// to two seconds before it: a FAT medium keeps modification times to two seconds.
bool filesWrittenSince(const QString& folder, const QDateTime& since);

// Free bytes of a diskette holding usedBytes, never more than its volume has free.
std::int64_t disketteFreeBytes(std::int64_t usedBytes, std::int64_t volumeFreeBytes);

// The answers of a folder: the drive type of its volume; on a removable volume the total
// of a 1.44 MB diskette and that total less the folder's files; elsewhere the volume's
// own figures.
MediumAnswers folderAsDiskette(const QString& folder);

} // namespace transfer
