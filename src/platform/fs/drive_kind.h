#pragma once
// The kind of medium a path lies on, worked out from the mount table: removable media (a
// USB stick or card in place of a diskette), network shares, CD/DVD, RAM file systems and
// fixed disks.

#include <QByteArray>
#include <QString>

#include <functional>

namespace fs {

enum class DriveKind { Unknown, NotExist, Removable, Fixed, Remote, CdRom, RamDisk };

// Answers whether the block device (such as /dev/sdb1) is removable.
using RemovableTest = std::function<bool(const QString& device)>;

// Kind of the medium of path by the mount table (the text of /proc/self/mounts). A path
// that does not exist (nor its folder) is NotExist; one outside every mount is Unknown.
DriveKind driveKindFromMounts(const QString& path, const QByteArray& mounts, const RemovableTest& isRemovable);

// The same from this process's mount table and the kernel's removable flags.
DriveKind driveKind(const QString& path);

} // namespace fs
