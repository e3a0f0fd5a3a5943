#pragma once
// A plain SQLite connection to a meet, for the benchmarks' baselines and for reading what
// either side left.

#include "platform/dao/sql_functions.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

// Plain SQLite on the meet, the columns' collation as a plain byte comparison so that it can
// read them.
inline sqlite3* openPlain(const QString& path)
{
    sqlite3* plain = nullptr;
    sqlite3_open(path.toUtf8().constData(), &plain);
    sqlite3_create_collation(plain, "JETTEXT", SQLITE_UTF8, nullptr,
                             [](void*, int la, const void* a, int lb, const void* b) {
                                 const int c = std::memcmp(a, b, static_cast<size_t>(std::min(la, lb)));
                                 return c != 0 ? c : la - lb;
                             });
    return plain;
}

// Plain SQLite on the meet with the program's collation and LIKE: for a plain side whose
// statements compare or match texts as the program's do.
inline sqlite3* openPlainWithJetFunctions(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    dao::detail::registerJetFunctions(db);
    return db;
}

// Runs statements on a plain connection; a failure ends the benchmark with its message.
inline void runPlain(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        std::exit(1);
    }
}

// Prepares a statement on a plain connection; a failure ends the benchmark with its message.
inline sqlite3_stmt* prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    return statement;
}

// A column as the database layer hands it over: null, a whole number, a real, bytes or a text.
inline QVariant columnValue(sqlite3_stmt* s, int c)
{
    switch (sqlite3_column_type(s, c)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(s, c)));
    case SQLITE_FLOAT:
        return sqlite3_column_double(s, c);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(s, c)), sqlite3_column_bytes(s, c));
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
    }
}

// Binds a value as the database layer binds it: null, a yes/no as -1 or 0, a whole number, a
// real, bytes, or else its text.
inline void bindValue(sqlite3_stmt* s, int at, const QVariant& value)
{
    if (value.isNull()) {
        sqlite3_bind_null(s, at);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int(s, at, value.toBool() ? -1 : 0);
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        sqlite3_bind_int64(s, at, value.toLongLong());
        return;
    case QMetaType::Double:
        sqlite3_bind_double(s, at, value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(s, at, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(s, at, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    }
}

} // namespace bench
