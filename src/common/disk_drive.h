#pragma once
// Free and total bytes and the medium kind of the place a path lies on, for the screens
// that write files to a medium.

#include <QString>

#include <cstdint>

// Free bytes available on the path's file system; 0 for an empty path or when it cannot
// be queried.
std::int64_t FNC_DiskFreeBytes(const QString& path);

// Total bytes of that file system; 0 likewise.
std::int64_t FNC_DiskTotalBytes(const QString& path);

// "DRIVE_REMOVABLE", "DRIVE_FIXED", "DRIVE_REMOTE", "DRIVE_CDROM", "DRIVE_RAMDISK",
// "DRIVE_NOT_EXIST" (nothing at that path, also for an empty path) or "DRIVE_UNKNOWN".
QString FNC_DriveTypeText(const QString& path);
