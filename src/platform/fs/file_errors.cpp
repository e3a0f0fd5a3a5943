/*
 * Turns errno values into the program's file error numbers and messages, and supplies the basic
 * file operations that report failure by those numbers. Each operation returns 0 on success and
 * otherwise passes errno through fileErrorOf, so callers see one set of numbers whichever system
 * call failed. realFileOps bundles the operations as a set of functions.
 */
#include "platform/fs/file_errors.h"

#include "platform/fs/paths.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <unistd.h>

namespace fs {

int fileErrorOf(int errnoValue, const QString& path)
{
    switch (errnoValue) {
    case 0:
        return 0;
    case ENOENT:
        // ENOENT does not tell which part of the path is missing, so the folder is looked up: if
        // it is there only the file is missing, otherwise the path is.
        return findExisting(QFileInfo(path).path()) ? fileerr::FileNotFound : fileerr::PathNotFound;
    case ENOTDIR:
        return fileerr::PathNotFound;
    case EROFS:
    case EACCES:
    case EPERM:
        return fileerr::PermissionDenied;
    case ENOMEDIUM:
        return fileerr::DiskNotReady;
    case ENODEV:
    case ENXIO:
        return fileerr::DeviceUnavailable;
    case EIO:
        return fileerr::DeviceIO;
    case ENOSPC:
    case EDQUOT:
        return fileerr::DiskFull;
    // Any other errno ends here, such as ENOTEMPTY from removing a folder that still has entries.
    default:
        return fileerr::PathFileAccess;
    }
}

QString fileErrorText(int number)
{
    static const std::map<int, QString> texts = {
        {fileerr::FileNotFound, QStringLiteral("ファイルが見つかりません。")},
        {fileerr::BadFileMode, QStringLiteral("ファイル モードが不正です。")},
        {fileerr::DeviceIO, QStringLiteral("デバイス I/O エラーです。")},
        {fileerr::BadRecordNumber, QStringLiteral("レコード長が一致しません。")},
        {fileerr::DiskFull, QStringLiteral("ディスクの空き容量が不足しています。")},
        {fileerr::DeviceUnavailable, QStringLiteral("デバイスが準備されていません。")},
        {fileerr::PermissionDenied, QStringLiteral("書き込みできません。")},
        {fileerr::DiskNotReady, QStringLiteral("ディスクが準備されていません。")},
        {fileerr::PathFileAccess, QStringLiteral("パス/ファイル アクセス エラーです。")},
        {fileerr::PathNotFound, QStringLiteral("パスが見つかりません。")},
    };
    // A number without a text of its own, 0 included, gets the general message.
    const auto it = texts.find(number);
    return it != texts.end() ? it->second : QStringLiteral("アプリケーション定義またはオブジェクト定義のエラーです。");
}

namespace {

// Reads errno as the last call left it, so it must come straight after the failed call, before
// anything else can change it.
int lastError(const QString& path) { return fileErrorOf(errno, path); }

int readHead(const QString& path, QByteArray& head)
{
    head.clear();
    const auto found = findExisting(path);
    if (!found)
        return fileErrorOf(ENOENT, path);
    // Opening a folder read-only would succeed and only the read would fail, so a folder is
    // reported here as a file not found.
    if (QFileInfo(*found).isDir())
        return fileerr::FileNotFound;
    const QByteArray name = QFile::encodeName(*found);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return lastError(path);
    head.resize(256);
    const ssize_t got = ::read(fd, head.data(), static_cast<size_t>(head.size()));
    // The error is taken before the close, which may set errno itself.
    const int error = got < 0 ? lastError(path) : 0;
    ::close(fd);
    // The buffer is cut to what was read: a 10-byte file gives 10 bytes, an empty or failed read
    // none.
    head.resize(got < 0 ? 0 : static_cast<int>(got));
    return error;
}

int probeWrite(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // An existing file at this path is emptied by O_TRUNC and deleted by the unlink below, so the
    // path must name one whose content is not needed.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return lastError(path);
    // Some file systems report a failed write only at the close, so its result counts as part of
    // the probe.
    if (::close(fd) != 0)
        return lastError(path);
    return ::unlink(name.constData()) == 0 ? 0 : lastError(path);
}

int removeFile(const QString& path)
{
    return ::unlink(QFile::encodeName(path).constData()) == 0 ? 0 : lastError(path);
}

int removeFolder(const QString& path)
{
    // rmdir removes only an empty folder; one with entries stays and gives an error.
    return ::rmdir(QFile::encodeName(path).constData()) == 0 ? 0 : lastError(path);
}

} // namespace

FileOps realFileOps()
{
    return {readHead, probeWrite, removeFile, removeFolder};
}

} // namespace fs
