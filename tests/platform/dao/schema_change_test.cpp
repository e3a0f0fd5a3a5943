// A table recordset opened outside a transaction takes the schema its connection knew at its
// word; another connection's change of schema made since is found by the recordset's first
// statement, which then sees the table as it is now, inside a procedure or outside.
#include "dao_fixture.h"

#include <QStringList>

#include <optional>

namespace {

const char* const kMeet = "CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT);"
                          "INSERT INTO t VALUES (1, 'd'), (2, 'c'), (3, 'b'), (4, 'a');"
                          "CREATE INDEX ix ON t (v);";

struct SchemaChange {
    const char* name;
    const char* script; // run by another terminal after this one came to know the table
    // What this terminal then does with the table, and what it should see.
    std::function<QString(dao::Recordset&)> use;
    QString seen;
};

QString firstRowsW(dao::Recordset& t) { return t.field(QStringLiteral("w")).toString(); }

QString lastRowsW(dao::Recordset& t)
{
    t.moveLast();
    return t.field(QStringLiteral("w")).toString();
}

QString foundByIx(dao::Recordset& t, const char* comparison)
{
    t.setIndex(QStringLiteral("ix"));
    t.seek(QString::fromLatin1(comparison), 3);
    return t.noMatch() ? QStringLiteral("no match") : t.field(QStringLiteral("k")).toString();
}
QString equalByIx(dao::Recordset& t) { return foundByIx(t, "="); }
QString atOrAfterByIx(dao::Recordset& t) { return foundByIx(t, ">="); }

QString firstRowsZ(dao::Recordset& t) { return t.field(QStringLiteral("z")).toString(); }

QString anyField(dao::Recordset& t) { return t.field(0).toString(); }

const SchemaChange kChanges[] = {
    {"a column added", "ALTER TABLE t ADD COLUMN w TEXT; UPDATE t SET w = 'w' || k;", firstRowsW, QStringLiteral("w1")},
    {"a column added, rows read", "ALTER TABLE t ADD COLUMN w TEXT; UPDATE t SET w = 'w' || k;", lastRowsW,
     QStringLiteral("w4")},
    {"the index made again over another column, sought equal", "DROP INDEX ix; CREATE INDEX ix ON t (k);", equalByIx,
     QStringLiteral("3")},
    {"the index made again over another column, sought at or after", "DROP INDEX ix; CREATE INDEX ix ON t (k);",
     atOrAfterByIx, QStringLiteral("3")},
    {"the table made again", "DROP TABLE t; CREATE TABLE t (z TEXT); INSERT INTO t VALUES ('z');", firstRowsZ,
     QStringLiteral("z")},
    {"the table dropped", "DROP TABLE t;", anyField, QStringLiteral("error 3078")},
};

} // namespace

TEST_F(DaoTest, ATableOpenSeesAChangeOfSchemaMadeElsewhereSinceItsConnectionLastLooked)
{
    for (const SchemaChange& change : kChanges) {
        for (const bool inProcedure : {false, true}) {
            SCOPED_TRACE(std::string(change.name) + (inProcedure ? ", inside a procedure" : ", outside"));
            makeDatabase(QString::fromUtf8(kMeet))->close();
            auto db = dao::Database::open(path());
            {
                // Known here: the table, its columns and the index.
                auto t = db->openRecordset(QStringLiteral("t"), dao::RecordsetType::Table);
                t.setIndex(QStringLiteral("ix"));
                t.seek(QStringLiteral("="), QStringLiteral("b"));
                ASSERT_EQ(t.field(QStringLiteral("k")).toInt(), 3);
            }
            dao::Database::open(path())->executeScript(QString::fromUtf8(change.script));
            std::optional<dao::FirstRowsReadLate> procedure;
            if (inProcedure)
                procedure.emplace();
            QString seen;
            const int error = errorOf([&] {
                auto t = db->openRecordset(QStringLiteral("t"), dao::RecordsetType::Table);
                seen = change.use(t);
            });
            EXPECT_EQ((error != 0 ? QStringLiteral("error %1").arg(error) : seen).toStdString(), change.seen.toStdString());
            procedure.reset();
            db->close();
            QFile::remove(path());
        }
    }
}
