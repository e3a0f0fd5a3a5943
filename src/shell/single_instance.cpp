#include "shell/single_instance.h"

#include <QDir>
#include <QStandardPaths>

namespace shell {

QString instanceLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/zu-main-program.lock");
}

bool SingleInstance::acquire(const QString& lockPath)
{
    auto lock = std::make_unique<QLockFile>(lockPath);
    // A lock left by a crashed copy is stale as soon as its process is gone.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    lock_ = std::move(lock);
    return true;
}

SingleInstance& programInstance()
{
    static SingleInstance instance;
    return instance;
}

} // namespace shell
