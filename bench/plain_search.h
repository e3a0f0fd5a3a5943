#pragma once
// The swimmer search on plain SQLite, for the benchmarks' baselines: the search's own
// statement, run with the program's collation and LIKE, and each row as the line builder
// takes it.
#include "plain_sqlite.h"
#include "swimmers/swimmer_search.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

namespace bench {

// The search's statement for one sex and a typed text, prepared and bound.
inline sqlite3_stmt* preparePlainSearch(sqlite3* db, int item, int sex, const QString& typed)
{
    const QString pattern = swimmers::searchPattern(item, typed).pattern;
    const auto statement = swimmers::searchStatement(item, sex, pattern, 1);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, statement.sql.toUtf8().constData(), -1, &s, nullptr);
    sqlite3_bind_int(s, 1, statement.params.at(0).toInt());
    const QByteArray like = statement.params.at(1).toString().toUtf8();
    sqlite3_bind_text(s, 2, like.constData(), static_cast<int>(like.size()), SQLITE_TRANSIENT);
    return s;
}

inline QString plainText(sqlite3_stmt* s, int c)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
}

// The current row of the search's statement.
inline swimmers::SearchRow plainSearchRow(sqlite3_stmt* s)
{
    swimmers::SearchRow r;
    r.number = sqlite3_column_int(s, 0);
    r.name = plainText(s, 1);
    r.kana = plainText(s, 2);
    r.school = plainText(s, 3);
    r.grade = sqlite3_column_int(s, 4);
    r.birthDate = plainText(s, 5);
    r.federationCode = plainText(s, 6);
    r.searchCode = plainText(s, 7);
    r.organisation = sqlite3_column_int(s, 8);
    r.newFederationCode = plainText(s, 9);
    r.affiliation = plainText(s, 10);
    r.affiliationKana = plainText(s, 11);
    return r;
}

} // namespace bench
