/*
 * Checks the translation of Jet SQL first as plain text, then by running Jet statements through a
 * database and reading the rows back. The remaining tests cover whole files: a script that fails
 * partway, and compaction into a new file or in place. They share the fixture's path(), which
 * without an argument names the main database, and errorOf(), which turns a refusal into a number
 * to compare.
 */
#include "dao_fixture.h"

#include "platform/dao/jet_sql.h"
#include "platform/dao/recordset.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

using dao::RecordsetType;

TEST(JetSql, TranslatesTheEngineForms)
{
    // Each rewrite is paired with text it must leave alone: the bare True becomes -1 while [True]
    // and 'True' stay, and the full-width digit turns to ASCII in a name but not inside a literal.
    // Spaces around a dropped word remain, hence the double blank after DELETE.
    struct Case {
        const char* jet;
        const char* sqlite;
    } cases[] = {
        {"UPDATE エントリー SET 不参加 = False", "UPDATE エントリー SET 不参加 = 0"},
        {"SELECT * FROM t WHERE f = True AND [True] = 'True'", "SELECT * FROM t WHERE f = -1 AND [True] = 'True'"},
        {"DELETE * FROM 記録マスター", "DELETE  FROM 記録マスター"},
        {"SELECT a & b FROM t", "SELECT a || b FROM t"},
        {"SELECT DISTINCTROW  a FROM t", "SELECT   a FROM t"},
        {"SELECT * FROM t WHERE 予決 = \"決勝\" AND k LIKE 'A&*'", "SELECT * FROM t WHERE 予決 = '決勝' AND k LIKE 'A&*'"},
        {"SELECT * FROM t WHERE d = #2024/05/01#", "SELECT * FROM t WHERE d = '2024/05/01'"},
        {"SELECT [所属名称１] FROM t WHERE (所属名称１カナ LIKE '１*')", "SELECT [所属名称1] FROM t WHERE (所属名称1カナ LIKE '１*')"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dao::jet::translateSql(u(c.jet)), u(c.sqlite)) << c.jet;
}

TEST_F(DaoTest, TheProgramsSqlRunsOnSqlite)
{
    auto db = makeDatabase(u(R"(
CREATE TABLE 選手マスター (選手番号 INTEGER PRIMARY KEY, 氏名 TEXT COLLATE JETTEXT);
CREATE TABLE エントリー (選手番号 INTEGER, 種目 TEXT COLLATE JETTEXT, 不参加 BOOLEAN);
CREATE TABLE 記録マスター (競技番号 INTEGER, 新記録印刷マーク TEXT COLLATE JETTEXT, 記録 TEXT);
INSERT INTO 選手マスター VALUES (1, '山田'), (2, '佐藤');
INSERT INTO エントリー VALUES (1, '自由形', -1), (1, 'メドレーリレー', 0), (3, '背泳ぎ', 0);
INSERT INTO 記録マスター VALUES (1, '   ', ' 12'), (1, '大会', '3.5'), (2, NULL, 'x');
)"));
    // The medley relay row is filtered out, leaving entries 1 and 3. Entry 3 has no row in 選手マスター,
    // so the right join keeps it with a null 氏名, and the ordering puts it last.
    auto rs = db->openRecordset(
        u("SELECT エントリー.選手番号, 氏名 FROM 選手マスター RIGHT JOIN エントリー ON 選手マスター.選手番号 = "
          "エントリー.選手番号 WHERE 種目 NOT LIKE 'リレー*' AND 種目 NOT LIKE 'メドレーリレー*' ORDER BY エントリー.選手番号;"),
        RecordsetType::Snapshot);
    ASSERT_EQ(rs.recordCount(), 2);
    rs.moveLast();
    EXPECT_EQ(rs.field(u("エントリー.選手番号")).toInt(), 3);
    EXPECT_TRUE(rs.field(u("氏名")).isNull());

    rs = db->openRecordset(u("SELECT count(*) AS n FROM 記録マスター WHERE (新記録印刷マーク Is Not Null) And "
                             "(新記録印刷マーク<>Space(30))"),
                           RecordsetType::Snapshot);
    EXPECT_EQ(rs.field(u("n")).toInt(), 1); // three blanks equal thirty
    // Leading blanks are skipped and text without a number counts as zero: 12 + 3.5 + 0 = 15.5.
    rs = db->openRecordset(u("SELECT sum(val(記録)) AS s FROM 記録マスター"), RecordsetType::Snapshot);
    EXPECT_DOUBLE_EQ(rs.field(u("s")).toDouble(), 15.5);

    db->execute(u("UPDATE エントリー SET 不参加 = False"));
    db->execute(u("DELETE * FROM 記録マスター WHERE 競技番号 = ?"), {1});
    // The UPDATE before touched three rows, so 2 can only be the count of this DELETE.
    EXPECT_EQ(db->recordsAffected(), 2);
    rs = db->openRecordset(u("SELECT count(*) AS n FROM エントリー WHERE 不参加 = True"), RecordsetType::Snapshot);
    EXPECT_EQ(rs.field(u("n")).toInt(), 0);

    // A value from input is bound, never pasted: it stays one value.
    db->execute(u("INSERT INTO 選手マスター (選手番号, 氏名) VALUES (?, ?)"), {9, u("x'); DROP TABLE エントリー; --")});
    rs = db->openRecordset(u("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = 9"), RecordsetType::Snapshot);
    EXPECT_EQ(rs.field(0).toString(), u("x'); DROP TABLE エントリー; --"));
}

TEST_F(DaoTest, ScriptFileBuildsADatabaseInOneTransaction)
{
    const QString script = path(QStringLiteral("schema.sql"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("CREATE TABLE a (n INTEGER);\nINSERT INTO a VALUES (1);\nINSERT INTO nowhere VALUES (2);\n");
    file.close();
    auto db = dao::Database::create(path());
    EXPECT_EQ(errorOf([&] { db->executeScriptFile(script); }), dao::err::NoSuchTable);
    // The script's first statement had created this table; its absence shows that the failure in
    // the third undid the earlier ones too.
    EXPECT_EQ(errorOf([&] { db->openRecordset(QStringLiteral("a")); }), dao::err::NoSuchTable);
    EXPECT_EQ(errorOf([&] { db->executeScriptFile(path(QStringLiteral("missing.sql"))); }), dao::err::FileNotFound);
}

TEST_F(DaoTest, CompactionKeepsTheDataAndNeedsTheFileAlone)
{
    // Fills 2000 rows of 100 digits each, indexed as well, then keeps ten, so that compaction has
    // space to give back.
    auto db = makeDatabase(u("CREATE TABLE t (n INTEGER, s TEXT COLLATE JETTEXT); CREATE INDEX t_s ON t (s);"
                             "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 2000)"
                             " INSERT INTO t SELECT i, printf('%0100d', i) FROM c; DELETE FROM t WHERE n > 10;"));
    // The test's own open handle counts as another user, so both forms of compaction are refused
    // until db is closed.
    EXPECT_EQ(errorOf([&] { dao::compactDatabase(path(), path(QStringLiteral("SwimTmp.mdb"))); }),
              dao::err::DbOpenedByOthers);
    EXPECT_EQ(errorOf([&] { dao::compactInPlace(path()); }), dao::err::DbOpenedByOthers);
    db->close();
    const qint64 before = QFileInfo(path()).size();
    dao::compactDatabase(path(), path(QStringLiteral("SwimTmp.mdb")));
    EXPECT_LT(QFileInfo(path(QStringLiteral("SwimTmp.mdb"))).size(), before);
    // The copy made just above is still there, and an existing target is refused rather than
    // overwritten.
    EXPECT_EQ(errorOf([&] { dao::compactDatabase(path(), path(QStringLiteral("SwimTmp.mdb"))); }),
              dao::err::DatabaseExists);
    dao::compactInPlace(path());
    EXPECT_LT(QFileInfo(path()).size(), before);
    auto again = dao::Database::open(path());
    auto rs = again->openRecordset(u("SELECT count(*) AS n FROM t"), RecordsetType::Snapshot);
    EXPECT_EQ(rs.field(u("n")).toInt(), 10);
}

TEST_F(DaoTest, CompactionRefusesACopyThatFailsItsIntegrityCheck)
{
    // An index whose entries do not match its table: the copy carries the damage over.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &raw), SQLITE_OK);
    // Only the stored definition of the index changes, from n to m. Its entries still hold 1 and
    // 3, where the new definition calls for 2 and 4.
    ASSERT_EQ(sqlite3_exec(raw,
                           "CREATE TABLE t (n INTEGER, m INTEGER); CREATE INDEX i ON t (n);"
                           "INSERT INTO t VALUES (1, 2), (3, 4); PRAGMA writable_schema = ON;"
                           "UPDATE sqlite_master SET sql = 'CREATE INDEX i ON t (m)' WHERE name = 'i';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    const auto bytes = [&] {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    EXPECT_EQ(errorOf([&] { dao::compactDatabase(path(), path(QStringLiteral("SwimTmp.mdb"))); }), dao::err::Corrupt);
    // The refused copy must not stay behind under the target name.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("SwimTmp.mdb"))));
    EXPECT_EQ(errorOf([&] { dao::compactInPlace(path()); }), dao::err::Corrupt);
    EXPECT_EQ(bytes(), before); // the database itself is left as it was
}
