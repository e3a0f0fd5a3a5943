#pragma once
// The rows the two sides of a benchmark leave, read through a plain connection and compared
// round by round as multisets: each row counts as often as it occurs, in whatever order the
// sides wrote it, and each field keeps its storage type, so that NULL is not '' and a BLOB is
// not the text of its bytes. Where the order is part of what a side leaves (a list as shown,
// a print table as printed), `inOrder` makes each row carry its place.

#include "plain_sqlite.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <vector>

namespace bench {

// A field as "type:length:value", the value's length counted so that no value can run into the next field.
inline QString typedText(const QString& kind, const QString& value)
{
    return kind + QLatin1Char(':') + QString::number(value.size()) + QLatin1Char(':') + value;
}

// One field as its storage type, its length and its value ("type:length:value"): the type is
// read before the value, for reading a value as text would convert it (a BLOB or a number
// would then report itself as text); the length keeps the field apart from the next whatever
// its value holds, a '|' included. A text is its bytes: shown decoded where they are UTF-8
// that decodes back to the same bytes, else in hex under its own type ("3x"), so that two
// texts that are not UTF-8 differ as their bytes do.
inline QString typedField(sqlite3_stmt* read, int column)
{
    const int type = sqlite3_column_type(read, column);
    QString kind = QString::number(type);
    QString value;
    switch (type) {
    case SQLITE_INTEGER:
        value = QString::number(sqlite3_column_int64(read, column));
        break;
    case SQLITE_FLOAT:
        value = QString::number(sqlite3_column_double(read, column), 'g', 17);
        break;
    case SQLITE_TEXT: {
        const QByteArray bytes(reinterpret_cast<const char*>(sqlite3_column_text(read, column)),
                               sqlite3_column_bytes(read, column));
        value = QString::fromUtf8(bytes);
        if (value.toUtf8() != bytes) {
            kind += QLatin1Char('x');
            value = QString::fromLatin1(bytes.toHex());
        }
        break;
    }
    case SQLITE_BLOB:
        value = QString::fromLatin1(QByteArray(static_cast<const char*>(sqlite3_column_blob(read, column)),
                                               sqlite3_column_bytes(read, column))
                                        .toHex());
        break;
    default: // SQLITE_NULL
        break;
    }
    return typedText(kind, value);
}

// A value a side made in memory, not a row it left in a table (a heading it worked out, a
// page's text), as the field SQLite would store it: NULL, a whole number, a real, bytes or a
// text, each under its storage type as typedField() writes it.
inline QString typedValue(const QVariant& value)
{
    if (value.isNull())
        return typedText(QString::number(SQLITE_NULL), {});
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return typedText(QString::number(SQLITE_INTEGER), QString::number(value.toLongLong()));
    case QMetaType::Float:
    case QMetaType::Double:
        return typedText(QString::number(SQLITE_FLOAT), QString::number(value.toDouble(), 'g', 17));
    case QMetaType::QByteArray:
        return typedText(QString::number(SQLITE_BLOB), QString::fromLatin1(value.toByteArray().toHex()));
    default:
        return typedText(QString::number(SQLITE_TEXT), value.toString());
    }
}

// Values made in memory as one row, under `label`, so that no row of a query stands for it.
inline QString typedRow(const QString& label, const QVariantList& values)
{
    QString row = label + QLatin1Char('#');
    for (const QVariant& value : values)
        row += typedValue(value) + QLatin1Char('|');
    return row;
}

// Every row the queries give on the database at `path`, each row one text of its fields
// ("type:length:value|" each), after the number of its query, so that no row of one query
// can stand for a row of another.
inline QStringList rowsOf(const QString& path, const QStringList& queries)
{
    sqlite3* db = openPlain(path);
    QStringList rows;
    for (qsizetype q = 0; q < queries.size(); ++q) {
        sqlite3_stmt* read = prepare(db, queries[q].toUtf8().constData());
        while (sqlite3_step(read) == SQLITE_ROW) {
            QString row = QString::number(q) + QLatin1Char('#');
            for (int c = 0; c < sqlite3_column_count(read); ++c)
                row += typedField(read, c) + QLatin1Char('|');
            rows << row;
        }
        sqlite3_finalize(read);
    }
    sqlite3_close(db);
    return rows;
}

inline QStringList rowsOf(const QString& path, std::initializer_list<const char*> queries)
{
    QStringList texts;
    for (const char* sql : queries)
        texts << QString::fromUtf8(sql);
    return rowsOf(path, texts);
}

// Every row of every table of the database at `path`, and its schema.
inline QStringList everyRowOf(const QString& path)
{
    QStringList queries{QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_schema")};
    sqlite3* db = openPlain(path);
    sqlite3_stmt* tables = prepare(db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");
    while (sqlite3_step(tables) == SQLITE_ROW) {
        const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0)));
        queries << QStringLiteral("SELECT * FROM \"%1\"").arg(QString(table).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
    }
    sqlite3_finalize(tables);
    sqlite3_close(db);
    return rowsOf(path, queries);
}

// The rows with their places: for rows whose order is part of what they are.
inline QStringList inOrder(QStringList rows)
{
    for (qsizetype k = 0; k < rows.size(); ++k)
        rows[k].prepend(QString::number(k) + QLatin1Char('@'));
    return rows;
}

inline std::vector<QStringList> inOrder(std::vector<QStringList> rounds)
{
    for (QStringList& rows : rounds)
        rows = inOrder(std::move(rows));
    return rounds;
}

// How many rows the two sides' rows of one round do not share, counted with their
// multiplicity (a row one side left twice and the other once counts once); the first few
// are shown on the error output.
inline int differingRows(QStringList ours, QStringList plain, size_t round = 0)
{
    std::sort(ours.begin(), ours.end());
    std::sort(plain.begin(), plain.end());
    int differing = 0;
    const auto show = [&](const char* side, const QString& row) {
        if (differing++ < 3)
            std::fprintf(stderr, "round %zu, a row only %s left: %s\n", round + 1, side,
                         row.toUtf8().constData());
    };
    qsizetype o = 0, p = 0;
    while (o < ours.size() || p < plain.size()) {
        if (p == plain.size() || (o < ours.size() && ours[o] < plain[p]))
            show("ours", ours[o++]);
        else if (o == ours.size() || plain[p] < ours[o])
            show("the plain side", plain[p++]);
        else
            ++o, ++p;
    }
    return differing;
}

// The differing rows of every round.
inline int differingRows(const std::vector<QStringList>& ours, const std::vector<QStringList>& plain)
{
    int differing = 0;
    for (size_t round = 0; round < std::max(ours.size(), plain.size()); ++round)
        differing += differingRows(round < ours.size() ? ours[round] : QStringList(),
                                   round < plain.size() ? plain[round] : QStringList(), round);
    return differing;
}

} // namespace bench
