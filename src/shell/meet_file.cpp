#include "shell/meet_file.h"

#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "shell/process_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace shell {

QString meetFolder(const QString& root, int meetNo)
{
    const QString base = root.endsWith(QLatin1Char('/')) || root.isEmpty() ? root : root + QLatin1Char('/');
    return base + QStringLiteral("%1").arg(meetNo, 2, 10, QLatin1Char('0'));
}

QString FNC_MeetMdbPath(const QString& root, int meetNo)
{
    const QDir folder(meetFolder(root, meetNo));
    for (const QString& name : folder.entryList(QDir::Files)) {
        if (name.compare(QStringLiteral("swim.mdb"), Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    }
    // A meet without a database yet gets the name meet selection creates, so a restored meet
    // and a created one look alike in the shared folder.
    return folder.filePath(QStringLiteral("swim.mdb"));
}

bool compactDatabase(const QString& path, QString& error)
{
    try {
        dao::compactInPlace(path);
        return true;
    } catch (const dao::DaoError& e) {
        error = dao::messageText(e);
        return false;
    }
}

namespace {

void copyInto(const QString& source, const QString& target, bool readOnly)
{
    // Through the database layer: its sharing rules hold and its text collation is known.
    auto db = dao::Database::open(source, false, readOnly);
    // A private copy, removed after use: not worth a sync.
    db->execute(QStringLiteral("PRAGMA synchronous=OFF"));
    db->execute(QStringLiteral("VACUUM INTO ?"), {target});
}

void takeSnapshot(const QString& source, const QString& target)
{
    try {
        copyInto(source, target, true);
    } catch (const dao::DaoError& e) {
        if (e.sqliteCode() != SQLITE_READONLY_ROLLBACK)
            throw;
        // The journal of a save whose terminal stopped halfway: only a shared open that may
        // write can roll it back.
        QFile::remove(target);
        copyInto(source, target, false);
    }
}

} // namespace

Snapshot snapshotDatabase(const QString& source, const QString& target, QString& error,
                          const std::function<bool(const QString& lockText)>& waitForLock)
{
    for (;;) {
        QFile::remove(target);
        try {
            takeSnapshot(source, target);
            return Snapshot::Taken;
        } catch (const dao::DaoError& e) {
            QFile::remove(target);
            if (!isLockContention(e.number())) {
                error = dao::messageText(e);
                return Snapshot::Failed;
            }
            if (!waitForLock(dao::messageText(e)))
                return Snapshot::Cancelled;
        }
    }
}

QString testOpenDatabase(const QString& path)
{
    try {
        auto db = dao::Database::open(path, false, true);
        auto check = db->openRecordset(QStringLiteral("SELECT quick_check FROM pragma_quick_check()"),
                                       dao::RecordsetType::Snapshot);
        const QString verdict = check.eof() ? QString() : check.field(0).toString();
        return verdict == QStringLiteral("ok") ? QString() : verdict;
    } catch (const dao::DaoError& e) {
        return dao::messageText(e);
    }
}

bool replaceDatabase(const QString& replacement, const QString& target, QString& error)
{
    // Held exclusively until the rename is done: nobody else has the old file open.
    std::shared_ptr<dao::Database> lock;
    try {
        if (QFile::exists(target))
            lock = dao::Database::open(target, true);
    } catch (const dao::DaoError& e) {
        error = dao::messageText(e);
        return false;
    }
    if (std::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(target).constData()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace shell
