#pragma once
// Work files that are not databases yet (or folders of them) kept apart between processes
// with the same lock file a database has beside it: a process claims the path while it
// works there, and whatever nobody claims was left by a process that stopped.

#include <QString>

#include <functional>
#include <memory>

namespace dao {

namespace detail {
class LockFile;
}

// Holds the lock file of `path` as a shared open does, for the object's lifetime. The path
// need not exist. Throws 3006 while another removes it, 3051 where no lock file can be made.
class PathClaim {
public:
    explicit PathClaim(const QString& path);
    ~PathClaim();
    PathClaim(const PathClaim&) = delete;
    PathClaim& operator=(const PathClaim&) = delete;

private:
    std::unique_ptr<detail::LockFile> lock_;
};

// Runs `remove` while holding the lock file of `path` exclusively, and deletes the lock file
// when it returns true. False, without running it, while anybody has the path open or claimed.
bool removeIfUnclaimed(const QString& path, const std::function<bool()>& remove);

} // namespace dao
