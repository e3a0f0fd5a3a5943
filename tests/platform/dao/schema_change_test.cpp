// A table recordset opened outside a transaction takes the schema its connection knew at its
// word; another connection's change of schema made since is found by the recordset's first
// statement, which then sees the table as it is now, inside a procedure or outside. Its own
// connection's change, inside a level, is found as well.
#include "dao_fixture.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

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

QString foundByIw(dao::Recordset& t)
{
    t.setIndex(QStringLiteral("iw"));
    t.seek(QStringLiteral("="), QStringLiteral("w1"));
    return t.noMatch() ? QStringLiteral("no match") : t.field(QStringLiteral("k")).toString();
}

QString foundByPrimaryKey(dao::Recordset& t)
{
    t.setIndex(QStringLiteral("PrimaryKey"));
    t.seek(QStringLiteral("="), 1);
    return t.noMatch() ? QStringLiteral("no match") : t.field(QStringLiteral("v")).toString();
}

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
    {"a column and an index over it added, the index chosen",
     "ALTER TABLE t ADD COLUMN w TEXT; UPDATE t SET w = 'w' || k; CREATE INDEX iw ON t (w);", foundByIw,
     QStringLiteral("1")},
    {"the table dropped, its primary key chosen", "DROP TABLE t;", foundByPrimaryKey, QStringLiteral("error 3078")},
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

namespace {

// What a table shows: EOF, the first row's fields by name, then the last row's.
QString shown(dao::Recordset& t)
{
    QString seen = QStringLiteral("eof %1").arg(t.eof());
    if (t.eof())
        return seen;
    seen += QStringLiteral(", first %1 %2").arg(t.field(QStringLiteral("k")).toString(), t.field(QStringLiteral("v")).toString());
    t.moveLast();
    return seen + QStringLiteral(", last %1 %2").arg(t.field(QStringLiteral("k")).toString(), t.field(QStringLiteral("v")).toString());
}

QString shownOrError(const std::function<QString()>& look)
{
    QString seen;
    const int error = errorOf([&] { seen = look(); });
    return error != 0 ? QStringLiteral("error %1").arg(error) : seen;
}

} // namespace

// The connection's own change of schema inside a level, made after a table was opened outside it
// and left unread (its procedure's body failed before the first row was needed) or with its first
// row read: the table then shows what a table opened afresh inside the level shows.
TEST_F(DaoTest, ATableOpenBeforeALevelSeesTheSchemaItsOwnConnectionChangedInside)
{
    struct OwnChange {
        const char* name;
        const char* before; // another terminal's change, made before the level begins
        const char* script; // this connection's change inside the level: a statement, else a script
        bool statement = false;
    } changes[] = {
        {"an index made", "", "CREATE INDEX ix2 ON t (v, k)", true},
        {"an index made by a script", "", "CREATE INDEX ix2 ON t (v, k);"},
        {"an index made here after another terminal made one", "CREATE INDEX ix3 ON t (k, v);", "CREATE INDEX ix2 ON t (v, k);"},
        {"the table made again with its columns reordered", "",
         "CREATE TABLE t2 (v TEXT, x TEXT, k INTEGER PRIMARY KEY); INSERT INTO t2 SELECT v, 'X', k FROM t;"
         "DROP TABLE t; ALTER TABLE t2 RENAME TO t;"},
        {"a column added in front by the table made again", "",
         "CREATE TABLE t2 (x INTEGER, k INTEGER PRIMARY KEY, v TEXT); INSERT INTO t2 SELECT 10, k, v FROM t;"
         "DROP TABLE t; ALTER TABLE t2 RENAME TO t;"},
    };
    for (const OwnChange& change : changes) {
        for (const bool firstRowRead : {false, true}) {
            SCOPED_TRACE(std::string(change.name) + (firstRowRead ? ", its first row read" : ", left unread"));
            makeDatabase(QString::fromUtf8(kMeet))->close();
            auto db = dao::Database::open(path());
            (void)db->openRecordset(QStringLiteral("t"), dao::RecordsetType::Table).eof(); // known here
            dao::Recordset t;
            try {
                dao::FirstRowsReadLate procedure;
                t = db->openRecordset(QStringLiteral("t"), dao::RecordsetType::Table);
                if (firstRowRead) {
                    ASSERT_EQ(t.field(QStringLiteral("k")).toInt(), 1);
                }
                throw std::runtime_error("the procedure's body failed");
            } catch (const std::runtime_error&) {
            }
            if (*change.before != '\0')
                dao::Database::open(path())->executeScript(QString::fromUtf8(change.before));
            dao::Transaction level(*db);
            ASSERT_EQ(errorOf([&] {
                          if (change.statement)
                              db->execute(QString::fromUtf8(change.script));
                          else
                              db->executeScript(QString::fromUtf8(change.script));
                      }),
                      0);
            const QString fresh = shownOrError([&] {
                auto opened = db->openRecordset(QStringLiteral("t"), dao::RecordsetType::Table);
                return shown(opened);
            });
            EXPECT_EQ(shownOrError([&] { return shown(t); }).toStdString(), fresh.toStdString());
            EXPECT_EQ(db->transactionLevel(), 1);
            level.rollback();
            t.close();
            db->close();
            QFile::remove(path());
        }
    }
}
