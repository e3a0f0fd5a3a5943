#pragma once
// The rows the two sides of a benchmark leave, read through a plain connection and compared
// round by round.

#include "large_meet.h"

#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <vector>

namespace bench {

// Every row the queries give on the database at `path`, in their order, each row one text of
// its fields with their types.
inline QStringList rowsOf(const QString& path, std::initializer_list<const char*> queries)
{
    sqlite3* db = openPlain(path);
    QStringList rows;
    for (const char* sql : queries) {
        sqlite3_stmt* read = prepare(db, sql);
        while (sqlite3_step(read) == SQLITE_ROW) {
            QString row;
            for (int c = 0; c < sqlite3_column_count(read); ++c)
                row += QString::number(sqlite3_column_type(read, c)) + QLatin1Char(':') +
                       QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read, c)),
                                         sqlite3_column_bytes(read, c)) +
                       QLatin1Char('|');
            rows << row;
        }
        sqlite3_finalize(read);
    }
    sqlite3_close(db);
    return rows;
}

// How many rows differ between the two sides' rows of each round; the first that differs is
// shown on the error output.
inline int differingRows(const std::vector<QStringList>& ours, const std::vector<QStringList>& plain)
{
    int differing = 0;
    for (size_t round = 0; round < std::max(ours.size(), plain.size()); ++round) {
        const QStringList mine = round < ours.size() ? ours[round] : QStringList();
        const QStringList theirs = round < plain.size() ? plain[round] : QStringList();
        for (qsizetype k = 0; k < std::max(mine.size(), theirs.size()); ++k)
            if (mine.value(k) != theirs.value(k) && differing++ == 0)
                std::fprintf(stderr, "round %zu, row %lld differs:\n  ours  %s\n  plain %s\n", round + 1,
                             static_cast<long long>(k), mine.value(k).toUtf8().constData(),
                             theirs.value(k).toUtf8().constData());
    }
    return differing;
}

} // namespace bench
