/*
 * Builds databases from SQL and runs single scripts or queries on existing ones. The build
 * functions hand their work to buildWith as a callback, which fills a temporary file and swaps it
 * in only on success. Database errors do not leave these functions as exceptions: they come back
 * as a message, or as a null value from queryValue.
 */
#include "tools/schema_script.h"

#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace schema {
namespace {

QString describe(const dao::DaoError& error)
{
    return QStringLiteral("%1 (%2)").arg(error.text()).arg(error.number());
}

// Builds `target` by running `fill` on a new database under a temporary name beside it,
// then puts it in place. The temporary name has a lock file of its own, which goes too.
QString buildWith(const QString& target, const std::function<void(dao::Database&)>& fill)
{
    // For a target meet.mdb the work file is .building-meet.mdb and its lock .building-meet.ldb.
    // Both sit in the target's folder, so the final rename stays within one directory.
    const QFileInfo info(target);
    QDir().mkpath(info.absolutePath());
    const QString partial = info.dir().filePath(QStringLiteral(".building-") + info.fileName());
    const QString partialLock = info.dir().filePath(QStringLiteral(".building-") + info.completeBaseName()
                                                    + QStringLiteral(".ldb"));
    // A file left by an interrupted build would otherwise stand in the way of the new one.
    QFile::remove(partial);
    QString message;
    try {
        const auto db = dao::Database::create(partial);
        fill(*db);
        // Closed before the rename, since an open file cannot be renamed on Windows.
        db->close();
    } catch (const dao::DaoError& error) {
        message = describe(error);
    }
    if (message.isEmpty()) {
        // QFile::rename does not overwrite, so the old target has to go first. It is reached only
        // after a successful fill; a failed script leaves the existing database untouched.
        QFile::remove(target);
        if (!QFile::rename(partial, target))
            message = QStringLiteral("cannot rename %1 to %2").arg(partial, target);
    }
    // After a successful rename this finds nothing; after a failure it clears the partial build.
    QFile::remove(partial);
    QFile::remove(partialLock);
    return message;
}

} // namespace

QString buildDatabaseFromFiles(const QString& target, const QStringList& scriptFiles)
{
    return buildDatabaseFromFiles(target, scriptFiles, [](dao::Database&) {});
}

QString buildDatabaseFromFiles(const QString& target, const QStringList& scriptFiles,
                               const std::function<void(dao::Database&)>& fill)
{
    return buildWith(target, [&](dao::Database& db) {
        for (const QString& file : scriptFiles)
            db.executeScriptFile(file);
        // Runs after the last script, so fill can rely on the tables the scripts created.
        fill(db);
    });
}

QString buildDatabase(const QString& target, const QString& sql)
{
    return buildWith(target, [&](dao::Database& db) { db.executeScript(sql); });
}

QString runScript(const QString& target, const QString& sql)
{
    try {
        dao::Database::open(target)->executeScript(sql);
        return {};
    } catch (const dao::DaoError& error) {
        return describe(error);
    }
}

QVariant queryValue(const QString& target, const QString& sql)
{
    try {
        const auto db = dao::Database::open(target, false, true);
        const dao::Recordset rs = db->openRecordset(sql, dao::RecordsetType::Snapshot);
        // Null also stands for a stored null and for a failed query, so a caller cannot tell the
        // three apart.
        return rs.eof() ? QVariant() : rs.field(0);
    } catch (const dao::DaoError&) {
        return {};
    }
}

QString readScriptFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace schema
