// The benchmarks' compare of the rows two sides leave: multisets of typed rows, so that a row
// stored twice, NULL for '', a BLOB for a text, a field's end moved by a '|' inside a text and
// two texts whose bytes differ (UTF-8 or not) each count as a difference, and the order the
// rows were written in does not.

#include "rows_compared.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// A side's table as it left it.
QString sideWith(const QTemporaryDir& dir, const char* name, const char* rows)
{
    const QString path = dir.filePath(QString::fromUtf8(name));
    sqlite3* db = bench::openPlain(path);
    bench::runPlain(db, "CREATE TABLE t (n INTEGER, name TEXT COLLATE JETTEXT, time TEXT)");
    bench::runPlain(db, rows);
    sqlite3_close(db);
    return path;
}

int differingBetween(const char* ours, const char* plain)
{
    QTemporaryDir dir;
    const char* query = "SELECT * FROM t";
    return bench::differingRows(
        std::vector<QStringList>{bench::rowsOf(sideWith(dir, "ours.db", ours), {query})},
        std::vector<QStringList>{bench::rowsOf(sideWith(dir, "plain.db", plain), {query})});
}

constexpr const char* kOurs = "INSERT INTO t VALUES (1, '山田', ' 1:05.00 '), (2, '', NULL), (3, 'abc', '')";

struct Planted {
    const char* what;
    const char* plain;
    int differing;
    const char* ours = kOurs;
};

TEST(RowsCompared, countsEachPlantedDifferenceAndPassesTheSameRowsInAnotherOrder)
{
    const Planted cases[] = {
        {"the same rows written in another order",
         "INSERT INTO t VALUES (3, 'abc', ''), (1, '山田', ' 1:05.00 '), (2, '', NULL)", 0},
        {"a row stored twice",
         "INSERT INTO t VALUES (1, '山田', ' 1:05.00 '), (2, '', NULL), (3, 'abc', ''), (3, 'abc', '')", 1},
        {"NULL for ''", "INSERT INTO t VALUES (1, '山田', ' 1:05.00 '), (2, '', NULL), (3, 'abc', NULL)", 2},
        {"'' for NULL", "INSERT INTO t VALUES (1, '山田', ' 1:05.00 '), (2, '', ''), (3, 'abc', '')", 2},
        {"a BLOB of the text's bytes for the text",
         "INSERT INTO t VALUES (1, CAST('山田' AS BLOB), ' 1:05.00 '), (2, '', NULL), (3, 'abc', '')", 2},
        {"a row missing", "INSERT INTO t VALUES (1, '山田', ' 1:05.00 '), (2, '', NULL)", 1},
        {"a '|' and what follows it moved from one text into the next", "INSERT INTO t VALUES (4, 'x', 'y|3:z')", 2,
         "INSERT INTO t VALUES (4, 'x|3:y', 'z')"},
        {"two texts whose bytes are not UTF-8", "INSERT INTO t VALUES (5, CAST(X'FE' AS TEXT), '')", 2,
         "INSERT INTO t VALUES (5, CAST(X'FF' AS TEXT), '')"},
        {"the same text whose bytes are not UTF-8", "INSERT INTO t VALUES (5, CAST(X'FF' AS TEXT), '')", 0,
         "INSERT INTO t VALUES (5, CAST(X'FF' AS TEXT), '')"},
        {"a text that is not UTF-8 and the hex of its bytes", "INSERT INTO t VALUES (5, 'ff', '')", 2,
         "INSERT INTO t VALUES (5, CAST(X'FF' AS TEXT), '')"},
    };
    for (const Planted& c : cases)
        EXPECT_EQ(differingBetween(c.ours, c.plain), c.differing) << c.what;
}

TEST(RowsCompared, keepsTheRowsOfEachQueryApart)
{
    QTemporaryDir dir;
    const QString path = sideWith(dir, "side.db", "INSERT INTO t VALUES (1, 'a', 'b')");
    const QStringList once = bench::rowsOf(path, {"SELECT * FROM t", "SELECT 2, 'a', 'b'"});
    const QStringList twice = bench::rowsOf(path, {"SELECT * FROM t", "SELECT * FROM t"});
    EXPECT_EQ(bench::differingRows(once, twice), 2);
}

TEST(RowsCompared, comparesTheOrderOfRowsKeptInOrder)
{
    const QStringList written{QStringLiteral("a"), QStringLiteral("b")};
    const QStringList swapped{QStringLiteral("b"), QStringLiteral("a")};
    EXPECT_EQ(bench::differingRows(written, swapped), 0);
    EXPECT_EQ(bench::differingRows(bench::inOrder(written), bench::inOrder(swapped)), 4);
}

TEST(RowsCompared, readsEveryTableOfADatabaseWithItsSchema)
{
    QTemporaryDir dir;
    const QString meet = sideWith(dir, "meet.db", kOurs);
    const QString copy = dir.filePath(QStringLiteral("copy.db"));
    sqlite3* db = bench::openPlain(meet);
    bench::runPlain(db, QStringLiteral("VACUUM INTO '%1'").arg(copy).toUtf8().constData());
    sqlite3_close(db);
    EXPECT_EQ(bench::differingRows(bench::everyRowOf(meet), bench::everyRowOf(copy)), 0);

    db = bench::openPlain(copy);
    bench::runPlain(db, "CREATE INDEX byName ON t (name); UPDATE t SET time = NULL WHERE n = 3");
    sqlite3_close(db);
    // The new index's schema row, and the changed row on both sides.
    EXPECT_EQ(bench::differingRows(bench::everyRowOf(meet), bench::everyRowOf(copy)), 3);
}

// A value a side made in memory reads as the same value stored and read back from a table,
// and keeps its type apart from the others' as a stored field does.
TEST(RowsCompared, typesAValueMadeInMemoryAsTheSameValueStored)
{
    QTemporaryDir dir;
    sqlite3* db = bench::openPlain(dir.filePath(QStringLiteral("values.db")));
    const auto stored = [db](const char* literal) {
        sqlite3_stmt* read = bench::prepare(db, (QByteArray("SELECT ") + literal).constData());
        sqlite3_step(read);
        const QString field = bench::typedField(read, 0);
        sqlite3_finalize(read);
        return field;
    };
    const struct {
        QVariant made;
        const char* literal;
    } same[] = {
        {QVariant(), "NULL"},
        {QVariant(short(-3)), "-3"},
        {QVariant(7LL), "7"},
        {QVariant(2.5), "2.5"},
        {QVariant(QStringLiteral("競技No.:  1|2")), "'競技No.:  1|2'"},
        {QVariant(QString()), "''"},
        {QVariant(QByteArray("ab")), "X'6162'"},
    };
    for (const auto& c : same)
        EXPECT_EQ(bench::typedValue(c.made), stored(c.literal)) << c.literal;
    const struct {
        QVariant made;
        const char* literal;
    } apart[] = {
        {QVariant(QString()), "NULL"},
        {QVariant(), "''"},
        {QVariant(1), "'1'"},
        {QVariant(QStringLiteral("ab")), "X'6162'"},
        {QVariant(1.0), "1"},
    };
    for (const auto& c : apart)
        EXPECT_NE(bench::typedValue(c.made), stored(c.literal)) << c.literal;
    sqlite3_close(db);
    EXPECT_NE(bench::typedRow(QStringLiteral("a"), {1, QStringLiteral("b")}),
              bench::typedRow(QStringLiteral("a"), {QStringLiteral("1"), QStringLiteral("b")}));
}

} // namespace
