#pragma once
// File operations that answer with the run-time error numbers the screens handle, worked
// out from what the operating system reports: a write-protected medium or folder (70) is
// told apart from a medium that is not there (71), a failing device (57) and a missing file
// (53) or folder (76).

#include <QByteArray>
#include <QString>

#include <functional>

namespace fs {

namespace fileerr {
inline constexpr int FileNotFound = 53;
inline constexpr int BadFileMode = 54;
inline constexpr int DeviceIO = 57;
inline constexpr int BadRecordNumber = 59;
inline constexpr int DiskFull = 61;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int PermissionDenied = 70;
inline constexpr int DiskNotReady = 71;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
} // namespace fileerr

// The number for an errno value met at path (a missing file is 76 when its folder is
// missing too).
int fileErrorOf(int errnoValue, const QString& path);

// The program's text of such a number.
QString fileErrorText(int number);

// The operations, each answering 0 or the number. Tests replace them to meet errors that
// no medium of theirs can be made to give.
struct FileOps {
    // Reads the first bytes of a file, its name matched whatever its case.
    std::function<int(const QString& path, QByteArray& head)> readHead;
    // Creates the file, closes and deletes it again: the medium takes a file.
    std::function<int(const QString& path)> probeWrite;
    std::function<int(const QString& path)> removeFile;
    std::function<int(const QString& path)> removeFolder; // an empty one
};

FileOps realFileOps();

} // namespace fs
