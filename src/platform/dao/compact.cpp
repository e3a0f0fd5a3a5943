// Compaction: VACUUM INTO a new file, check the copy, and (in place) put it where the
// database was while the database is held exclusively.

#include "platform/dao/connection.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/sql_functions.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dao {
namespace {

// The copy is a new file nobody else knows of yet: SQLite's journal syncs on it buy
// nothing, so they are off; the caller syncs the finished copy once where it must last.
void vacuumInto(detail::Connection& source, const QString& target)
{
    QString name = QFileInfo(target).absoluteFilePath();
    name.replace(QLatin1Char('\''), QStringLiteral("''"));
    source.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    source.exec(QStringLiteral("VACUUM INTO '") + name + QLatin1Char('\''));
}

// Writes the file's data through to the disk: it is about to replace a database.
void syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fdatasync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced) {
        QFile::remove(path);
        throw DaoError(err::DiskError, path);
    }
}

// The copy must be a sound database before anything relies on it.
void verify(const QString& path)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    if (ok) {
        detail::registerJetFunctions(db);
        sqlite3_stmt* s = nullptr;
        ok = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK
             && sqlite3_step(s) == SQLITE_ROW
             && QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == QStringLiteral("ok");
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    if (!ok) {
        QFile::remove(path);
        throw DaoError(err::Corrupt, path);
    }
}

} // namespace

void compactDatabase(const QString& source, const QString& target)
{
    if (QFileInfo::exists(target))
        throw DaoError(err::DatabaseExists, target);
    detail::Connection conn(source, true, false, false);
    vacuumInto(conn, target);
    verify(target);
    syncFile(target);
}

QString compactionWorkPath(const QString& path) { return QFileInfo(path).absoluteFilePath() + QStringLiteral(".compact"); }

void keepFileAccess(const QString& model, const QString& file)
{
    struct stat original {};
    const QByteArray target = QFile::encodeName(file);
    if (::stat(QFile::encodeName(model).constData(), &original) != 0)
        return;
    // Only a privileged user may give a file away; the group alone is the next best.
    if (::chown(target.constData(), original.st_uid, original.st_gid) != 0
        && ::chown(target.constData(), static_cast<uid_t>(-1), original.st_gid) != 0) {
        // not a member of that group: the mode still says who may write
    }
    if (::chmod(target.constData(), original.st_mode & 07777) != 0) {
        // a file system without modes: nothing to keep
    }
}

void compactInPlace(const QString& path)
{
    detail::Connection conn(path, true, false, false);
    const QString work = compactionWorkPath(conn.path());
    QFile::remove(work);
    vacuumInto(conn, work);
    verify(work);
    keepFileAccess(conn.path(), work);
    syncFile(work);
    conn.closeKeepingLocks();
    if (std::rename(work.toLocal8Bit().constData(), conn.path().toLocal8Bit().constData()) != 0) {
        QFile::remove(work);
        throw DaoError(err::DiskError, path);
    }
}

} // namespace dao
