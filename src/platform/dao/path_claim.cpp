#include "platform/dao/path_claim.h"

#include "platform/dao/dao_error.h"
#include "platform/dao/lock_file.h"

#include <QFile>

namespace dao {

PathClaim::PathClaim(const QString& path) : lock_(std::make_unique<detail::LockFile>())
{
    lock_->lockDatabase(path, false, false);
}

PathClaim::~PathClaim() = default;

bool removeIfUnclaimed(const QString& path, const std::function<bool()>& remove)
{
    detail::LockFile lock;
    try {
        lock.lockDatabase(path, true, false);
    } catch (const DaoError&) {
        return false;
    }
    if (!remove())
        return false;
    // Deleted while still held: a claim that opened it meanwhile is refused, one that comes
    // later makes a new lock file.
    QFile::remove(detail::LockFile::pathFor(path));
    return true;
}

} // namespace dao
