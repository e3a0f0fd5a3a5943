#include "shell/meet_file.h"

#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "shell/sqlite_connection.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace shell {
namespace {

using Mode = SqliteConnection::Mode;

bool soundDatabase(SqliteConnection& db, QString& error)
{
    const auto check = db.firstRow(QStringLiteral("PRAGMA quick_check"));
    if (check && (*check)[0].toString() == QStringLiteral("ok"))
        return true;
    error = check ? (*check)[0].toString() : db.error();
    return false;
}

} // namespace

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
    return folder.filePath(QStringLiteral("Swim.MDB"));
}

bool compactDatabase(const QString& path, QString& error)
{
    try {
        dao::compactInPlace(path);
        return true;
    } catch (const dao::DaoError& e) {
        error = e.text();
        return false;
    }
}

bool snapshotDatabase(const QString& source, const QString& target, QString& error)
{
    QFile::remove(target);
    SqliteConnection db(source, Mode::ReadOnly);
    if (!db.isOpen() || !db.exec(QStringLiteral("VACUUM INTO ?"), {target})) {
        error = db.error();
        QFile::remove(target);
        return false;
    }
    return true;
}

QString testOpenDatabase(const QString& path)
{
    SqliteConnection db(path, Mode::ReadOnly);
    QString error = db.error();
    if (db.isOpen() && !soundDatabase(db, error))
        return error;
    return db.isOpen() ? QString() : error;
}

bool replaceDatabase(const QString& replacement, const QString& target, QString& error)
{
    // Held exclusively until the rename is done: nobody else has the old file open.
    std::shared_ptr<dao::Database> lock;
    try {
        if (QFile::exists(target))
            lock = dao::Database::open(target, true);
    } catch (const dao::DaoError& e) {
        error = e.text();
        return false;
    }
    if (std::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(target).constData()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace shell
