#pragma once
// A medium that cannot be written, for tests that run as root (whom a folder's permissions
// do not stop): a small tmpfs mounted over a temporary folder, filled while it is writable
// and then remounted read-only, as a write-protected diskette. Without the right to mount,
// a folder without write permission stands in for it when the tests do not run as root.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

class ReadOnlyMedium {
public:
    ReadOnlyMedium()
    {
        mounted_ = ::mount("tmpfs", pathBytes().constData(), "tmpfs", 0, "size=2m") == 0;
    }
    ~ReadOnlyMedium()
    {
        if (mounted_)
            ::umount2(pathBytes().constData(), MNT_DETACH);
        else
            ::chmod(pathBytes().constData(), 0700);
    }
    ReadOnlyMedium(const ReadOnlyMedium&) = delete;
    ReadOnlyMedium& operator=(const ReadOnlyMedium&) = delete;

    // False when this machine lets the test make no unwritable medium.
    bool available() const { return mounted_ || ::geteuid() != 0; }
    QString path() const { return dir_.path(); }

    // Protects the medium against writing, or takes the protection off again.
    bool setWriteProtected(bool on)
    {
        if (mounted_) {
            unsigned long flags = MS_REMOUNT;
            if (on)
                flags |= MS_RDONLY;
            return ::mount("tmpfs", pathBytes().constData(), "tmpfs", flags, "size=2m") == 0;
        }
        return ::chmod(pathBytes().constData(), on ? 0500 : 0700) == 0;
    }

private:
    QByteArray pathBytes() const { return QFile::encodeName(dir_.path()); }

    QTemporaryDir dir_;
    bool mounted_ = false;
};

} // namespace testsupport
