/*
 * Opens an existing SQLite file and runs single statements on it. exec and firstRow both prepare,
 * bind and step, with a local Statement finalizing on every exit path. Failures go through fail,
 * which keeps the message and whether a lock caused it, so that the caller can decide on a retry.
 * A null db_ marks a connection that did not open, and both methods then return at once.
 */
#include "shell/sqlite_connection.h"

#include <QFile>

#include <sqlite3.h>

namespace shell {
namespace {

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    // Finalizing a null statement is a no-op, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(stmt); }
};

int bindAll(sqlite3_stmt* stmt, const std::vector<QVariant>& params)
{
    // SQLite numbers parameters from 1, while the result columns in firstRow count from 0.
    int index = 1;
    for (const QVariant& v : params) {
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt, index);
        } else if (v.typeId() == QMetaType::QString) {
            const QByteArray utf8 = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes; utf8 is destroyed at the end of this
            // block, before the statement is stepped.
            rc = sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
        }
        if (rc != SQLITE_OK)
            return rc;
        ++index;
    }
    return SQLITE_OK;
}

QVariant columnValue(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i))));
    }
}

} // namespace

SqliteConnection::SqliteConnection(const QString& path, Mode mode)
{
    if (!QFile::exists(path)) {
        error_ = QStringLiteral("file not found: %1").arg(path);
        return;
    }
    // Neither mode includes the create flag, so a file that vanishes after the check above is not
    // made anew.
    const int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails. The message is read from it
        // first, then it is closed.
        fail(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    // Meet files live in shared folders: rollback journal, and a lock is never waited for
    // here (callers retry with their own back-off).
    sqlite3_busy_timeout(db_, 0);
    sqlite3_extended_result_codes(db_, 1);
    // An open succeeds on any file; reading the schema proves it is a database.
    if (!exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        // error_ and busy_ keep what exec recorded, so a locked file shows as not open but busy.
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

SqliteConnection::~SqliteConnection()
{
    if (db_ != nullptr)
        sqlite3_close(db_);
}

bool SqliteConnection::fail(int code)
{
    // Extended codes carry the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517
    // & 0xFF gives 5, SQLITE_BUSY.
    busy_ = (code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED;
    error_ = db_ != nullptr ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(code));
    return false;
}

bool SqliteConnection::exec(const QString& sql, const std::vector<QVariant>& params)
{
    if (db_ == nullptr)
        return false;
    Statement s;
    const QByteArray utf8 = sql.toUtf8();
    // Only the first statement in the text is compiled, as no tail pointer is taken.
    int rc = sqlite3_prepare_v2(db_, utf8.constData(), static_cast<int>(utf8.size()), &s.stmt, nullptr);
    if (rc == SQLITE_OK)
        rc = bindAll(s.stmt, params);
    if (rc != SQLITE_OK)
        return fail(rc);
    // Rows are discarded, but stepping must go on to SQLITE_DONE for the statement to complete.
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        return fail(rc);
    // error_ is left alone, so an old message may remain after a success; the return value is what
    // counts.
    busy_ = false;
    return true;
}

std::optional<std::vector<QVariant>> SqliteConnection::firstRow(const QString& sql, const std::vector<QVariant>& params)
{
    if (db_ == nullptr)
        return std::nullopt;
    Statement s;
    const QByteArray utf8 = sql.toUtf8();
    int rc = sqlite3_prepare_v2(db_, utf8.constData(), static_cast<int>(utf8.size()), &s.stmt, nullptr);
    if (rc == SQLITE_OK)
        rc = bindAll(s.stmt, params);
    if (rc != SQLITE_OK) {
        fail(rc);
        return std::nullopt;
    }
    rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_DONE) {
        busy_ = false;
        // The cleared message tells a query without rows from a failed one, as both return an
        // empty optional.
        error_.clear();
        return std::nullopt;
    }
    if (rc != SQLITE_ROW) {
        fail(rc);
        return std::nullopt;
    }
    std::vector<QVariant> row;
    for (int i = 0; i < sqlite3_column_count(s.stmt); ++i)
        row.push_back(columnValue(s.stmt, i));
    return row;
}

} // namespace shell
