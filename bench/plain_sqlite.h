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

} // namespace bench
