#include "tools/schema_script.h"

#include "platform/sjis/cp932.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace schema {
namespace {

// Text columns are declared with the collation the database layer registers on every
// connection; building a file only needs an equivalent comparison (the template's text
// indexes are empty, so no stored order depends on it).
int jetTextCompare(void*, int lenA, const void* a, int lenB, const void* b)
{
    auto prepare = [](const void* data, int len) {
        QString text = QString::fromUtf8(static_cast<const char*>(data), len);
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return sjis::toCp932(text.toUpper());
    };
    const QByteArray left = prepare(a, lenA);
    const QByteArray right = prepare(b, lenB);
    const int n = std::min(left.size(), right.size());
    const int c = n > 0 ? std::memcmp(left.constData(), right.constData(), size_t(n)) : 0;
    if (c != 0)
        return c;
    return int(left.size()) - int(right.size());
}

QString execute(sqlite3* db, const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) == SQLITE_OK)
        return {};
    QString message = QString::fromUtf8(error ? error : "unknown error");
    sqlite3_free(error);
    return message;
}

QString runOn(const QString& file, const QString& sql, int openFlags)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, openFlags, nullptr) != SQLITE_OK) {
        QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return message;
    }
    sqlite3_create_collation(db, "JETTEXT", SQLITE_UTF8, nullptr, jetTextCompare);
    QString message = execute(db, QStringLiteral("BEGIN;\n") + sql + QStringLiteral("\n;COMMIT;"));
    if (!message.isEmpty())
        execute(db, QStringLiteral("ROLLBACK;"));
    sqlite3_close(db);
    return message;
}

} // namespace

QString buildDatabase(const QString& target, const QString& sql)
{
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QString message = runOn(partial, sql, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (message.isEmpty()) {
        QFile::remove(target);
        if (!QFile::rename(partial, target))
            message = QStringLiteral("cannot rename %1 to %2").arg(partial, target);
    }
    if (!message.isEmpty())
        QFile::remove(partial);
    return message;
}

QString runScript(const QString& target, const QString& sql)
{
    return runOn(target, sql, SQLITE_OPEN_READWRITE);
}

QVariant queryValue(const QString& target, const QString& sql)
{
    sqlite3* db = nullptr;
    QVariant value;
    if (sqlite3_open_v2(QFile::encodeName(target).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_create_collation(db, "JETTEXT", SQLITE_UTF8, nullptr, jetTextCompare);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW) {
            switch (sqlite3_column_type(statement, 0)) {
            case SQLITE_INTEGER: value = qint64(sqlite3_column_int64(statement, 0)); break;
            case SQLITE_FLOAT: value = sqlite3_column_double(statement, 0); break;
            case SQLITE_NULL: break;
            default:
                value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

QString readScriptFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace schema
