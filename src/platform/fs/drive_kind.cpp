/*
 * Finds the mount that holds a path and classes the medium from its type, device and mount point.
 * driveKind reads the live mount table and supplies the sysfs test; driveKindFromMounts does the
 * rest on whatever text and test it is given, so it can run on a made-up table. The path is first
 * resolved to an existing file or folder, then matched against each mount line, and the winning
 * mount is classed by a fixed order of rules.
 */
#include "platform/fs/drive_kind.h"

#include "platform/fs/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace fs {
namespace {

struct Mount {
    QString device;
    QString point;
    QString type;
};

// /proc/self/mounts writes blanks and a few other characters as octal escapes (\040).
QString unescapeMountField(const QByteArray& field)
{
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // The three digits must all lie within the field. In "USB\040DISK" the digits 040 are
        // octal for 32, a blank, and the loop moves past them; a backslash without a valid number
        // after it is kept as it is.
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(static_cast<char>(code));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QFile::decodeName(out);
}

// The mount whose point is the longest prefix of the absolute path.
std::optional<Mount> mountOf(const QString& absolute, const QByteArray& mounts)
{
    std::optional<Mount> best;
    for (const QByteArray& line : mounts.split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 3)
            continue;
        Mount m{unescapeMountField(f[0]), unescapeMountField(f[1]), QString::fromLatin1(f[2])};
        // The slash is added before comparing so that /mnt/a does not cover /mnt/ab. The root is
        // tested apart, since adding a slash to it would give "//".
        const bool covers = m.point == QLatin1String("/") || absolute == m.point ||
                            absolute.startsWith(m.point + QLatin1Char('/'));
        // On equal length the later line wins: a file system mounted over another at the same
        // point is listed after it and hides it.
        if (covers && (!best || m.point.size() >= best->point.size()))
            best = m;
    }
    return best;
}

DriveKind kindOfMount(const Mount& m, const RemovableTest& isRemovable)
{
    static const QSet<QString> remote = {
        QStringLiteral("nfs"),  QStringLiteral("nfs4"), QStringLiteral("cifs"),       QStringLiteral("smb3"),
        QStringLiteral("smbfs"), QStringLiteral("ncpfs"), QStringLiteral("afs"),      QStringLiteral("9p"),
        QStringLiteral("ceph"), QStringLiteral("glusterfs"), QStringLiteral("fuse.sshfs"), QStringLiteral("davfs")};
    // Type is judged before mount point, so a network share or a disc mounted under /media is
    // still Remote or CdRom, not Removable.
    if (remote.contains(m.type) || m.device.startsWith(QLatin1String("//")))
        return DriveKind::Remote;
    if (m.type == QLatin1String("iso9660") || m.type == QLatin1String("udf"))
        return DriveKind::CdRom;
    if (m.type == QLatin1String("tmpfs") || m.type == QLatin1String("ramfs"))
        return DriveKind::RamDisk;
    // Desktops mount removable media under /media or /run/media.
    if (m.point.startsWith(QLatin1String("/media/")) || m.point.startsWith(QLatin1String("/run/media/")))
        return DriveKind::Removable;
    if (m.device.startsWith(QLatin1String("/dev/")))
        return isRemovable(m.device) ? DriveKind::Removable : DriveKind::Fixed;
    return DriveKind::Fixed;
}

// The kernel marks a removable disk in /sys/class/block/<disk>/removable; a partition
// (sdb1) carries no flag of its own, its disk (the parent folder in sysfs) does.
bool sysfsRemovable(const QString& device)
{
    // Links such as those under /dev/disk are followed to the real device name; a device that does
    // not exist gives an empty name and counts as not removable.
    const QString name = QFileInfo(QFileInfo(device).canonicalFilePath()).fileName();
    if (name.isEmpty())
        return false;
    // The entry is itself a link into the device tree, where sdb1 lies in the folder of sdb, so
    // the parent folder of the resolved path is the disk.
    const QString node = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    for (const QString& dir : {node, QFileInfo(node).absolutePath()}) {
        QFile flag(dir + QStringLiteral("/removable"));
        if (flag.open(QIODevice::ReadOnly))
            return flag.readAll().trimmed() == "1";
    }
    return false;
}

} // namespace

DriveKind driveKindFromMounts(const QString& path, const QByteArray& mounts, const RemovableTest& isRemovable)
{
    if (path.isEmpty())
        return DriveKind::NotExist;
    QFileInfo info(resolvePath(path));
    // Only one step up is tried: a path whose folder is missing too is NotExist.
    if (!info.exists())
        info = QFileInfo(info.absolutePath());
    if (!info.exists())
        return DriveKind::NotExist;
    // Links are resolved first, because the path must be compared by where it really lies and not
    // by where a link to it stands.
    const QString absolute = info.canonicalFilePath();
    const std::optional<Mount> mount = mountOf(absolute, mounts);
    return mount ? kindOfMount(*mount, isRemovable) : DriveKind::Unknown;
}

DriveKind driveKind(const QString& path)
{
    QFile table(QStringLiteral("/proc/self/mounts"));
    if (!table.open(QIODevice::ReadOnly))
        return DriveKind::Unknown;
    return driveKindFromMounts(path, table.readAll(), sysfsRemovable);
}

} // namespace fs
