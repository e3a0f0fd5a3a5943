#pragma once
// Free and total bytes of the file system that holds a path.

#include <QString>

#include <cstdint>
#include <optional>

namespace fs {

struct DiskSpace {
    std::uint64_t freeBytes = 0;  // available to this user
    std::uint64_t totalBytes = 0;
};

// The file system of path, or of its folder when path itself does not exist yet;
// nullopt for an empty path or one that cannot be queried.
std::optional<DiskSpace> diskSpace(const QString& path);

} // namespace fs
