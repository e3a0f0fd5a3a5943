/*
 * Finds the folder that holds a diskette's files, and writes, reads and tests the single label
 * record kept there.
 */
#include "transfer/diskette_set.h"

#include <QDir>
#include <QFileInfo>

namespace transfer {

namespace {

const QString kLabelFile = QStringLiteral("SHIKIF.DAT");
const QString kSupplementFile = QStringLiteral("MCOMPT.DAT");

} // namespace

QString setFolder(const QString& diskette, VolumeKind kind)
{
    return kind == VolumeKind::Taikai ? QDir(diskette).filePath(QStringLiteral("SWIM")) : diskette;
}

bool writeLabel(const QString& folder, const TransferRecord& label)
{
    return writeRecordFile(QDir(folder).filePath(kLabelFile), {label});
}

std::optional<TransferRecord> readLabel(const QString& folder)
{
    const auto records = readRecordFile(QDir(folder).filePath(kLabelFile), 1);
    if (records.empty())
        return std::nullopt;
    return records.front();
}

bool labelMatches(const TransferRecord& label, VolumeKind kind, int volume)
{
    // The letters fill bytes 249 to 255 and the digit byte 256. Volume 12 is compared by its "2".
    const QByteArray digit = QByteArray::number(volume % 10);
    if (kind == VolumeKind::Taikai && volume == 1)
        return label.bytes(249, 8) == "NTAIKAI1";
    return label.bytes(249, 7) == (kind == VolumeKind::Taikai ? "NTAIKAI" : "NKYOUGI") && label.bytes(256, 1) == digit;
}

bool isVer20Set(const QString& taikai1Folder)
{
    // The test is the absence of one file, so it also holds for a folder that does not exist; it
    // tells something only once the diskette is known to be in place.
    return !QFileInfo::exists(QDir(taikai1Folder).filePath(kSupplementFile));
}

} // namespace transfer
