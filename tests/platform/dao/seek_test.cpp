/*
 * Checks how a table recordset seeks and walks by a chosen index, and how it keeps up with changes
 * to rows and schema. A test builds a fresh database from the shared script, opens a table, picks
 * an index, and then seeks or moves and reads fields of the row it lands on. The index has to be
 * chosen before the first seek. Several cases run the same steps with the rows read beforehand and
 * with the rows still unread, since both must give the same answer. The last tests bring in a
 * second connection or a transaction to alter the schema between opens.
 */
#include "dao_fixture.h"

#include "platform/dao/recordset.h"

using dao::RecordsetType;

namespace {

// ProcMgr's rows go in as 5, 2, 9, out of key order, so a walk in index order can be told from one
// in the order of insertion.
const char* kRecords = R"(
CREATE TABLE 新記録 (
  記録区分番号 INTEGER, 記録名称番号 INTEGER, 性別 INTEGER, 種目 TEXT COLLATE JETTEXT,
  距離 TEXT COLLATE JETTEXT, 記録 TEXT,
  PRIMARY KEY (記録区分番号, 記録名称番号, 性別, 種目, 距離)
);
INSERT INTO 新記録 VALUES
  (0, 1, 1, '自由形', '  50m', '   22.00'),
  (0, 1, 1, '自由形', ' 100m', '   48.00'),
  (0, 2, 1, '自由形', '  50m', '   23.00'),
  (3, 1, 2, '背泳ぎ', ' 100m', ' 1:00.00');
CREATE TABLE ProcMgr (DBNO INTEGER, PTYPE INTEGER, PCOUNT INTEGER, RSV INTEGER);
CREATE INDEX DBNO ON ProcMgr (DBNO);
INSERT INTO ProcMgr VALUES (5, 1, 1, 0), (2, 1, 2, 0), (9, 2, 1, 0);
)";

} // namespace

TEST_F(DaoTest, SeekOnThePrimaryKeyWithSeveralFields)
{
    auto db = makeDatabase(u(kRecords));
    auto rs = db->openRecordset(u("新記録"), RecordsetType::Table);
    rs.setIndex(QStringLiteral("PrimaryKey"));
    rs.seek(QStringLiteral("="), {0, 1, 1, u("自由形"), u(" 100m")});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.field(u("記録")).toString(), u("   48.00"));
    rs.seek(QStringLiteral("="), {0, 1, 1, u("自由形"), u(" 100m   ")}); // trailing blanks do not count
    EXPECT_FALSE(rs.noMatch());
    rs.seek(QStringLiteral("="), {0, 1, 1, u("自由形"), u(" 200m")});
    EXPECT_TRUE(rs.noMatch());
    // Only the first of the five key fields is given, so the seek matches on that leading field
    // alone; a single row has 3 there.
    rs.seek(QStringLiteral("="), QVariant(QStringLiteral("3"))); // a key given as text finds the number
    EXPECT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.field(u("種目")).toString(), u("背泳ぎ"));
}

TEST_F(DaoTest, SeekComparisonsOnANamedIndex)
{
    auto db = makeDatabase(u(kRecords));
    auto rs = db->openRecordset(u("ProcMgr"), RecordsetType::Table);
    rs.setIndex(QStringLiteral("DBNO"));
    // The keys present are 2, 5 and 9. The greater-than forms land on the nearest key above and
    // the less-than forms on the nearest below: "<=" 8 falls between 5 and 9 and finds 5, while
    // ">" 9 has nothing left and does not match.
    struct Case {
        const char* op;
        int key;
        int expected; // 0 = no match
    } cases[] = {{"=", 5, 5}, {"=", 4, 0}, {">=", 3, 5}, {">", 5, 9}, {">", 9, 0},
                 {"<", 5, 2}, {"<", 2, 0}, {"<=", 5, 5}, {"<=", 8, 5}, {">=", 10, 0}};
    for (const Case& c : cases) {
        rs.seek(QString::fromUtf8(c.op), c.key);
        EXPECT_EQ(rs.noMatch(), c.expected == 0) << c.op << c.key;
        if (c.expected != 0) {
            EXPECT_EQ(rs.field(QStringLiteral("DBNO")).toInt(), c.expected) << c.op << c.key;
        }
    }
    // In the order of insertion the first row would be 5.
    rs.moveFirst(); // index order
    EXPECT_EQ(rs.field(QStringLiteral("DBNO")).toInt(), 2);
}

TEST_F(DaoTest, SeekFollowsRowsAddedAndIsRefusedElsewhere)
{
    auto db = makeDatabase(u(kRecords));
    auto rs = db->openRecordset(u("ProcMgr"), RecordsetType::Table);
    // No index has been chosen on this recordset yet, so the seek is refused.
    EXPECT_EQ(errorOf([&] { rs.seek(QStringLiteral("="), 1); }), dao::err::NoCurrentIndex);
    EXPECT_EQ(errorOf([&] { rs.setIndex(QStringLiteral("NOINDEX")); }), dao::err::NotAnIndex);
    rs.setIndex(QStringLiteral("DBNO"));
    rs.addNew();
    rs.setField(QStringLiteral("DBNO"), 7);
    rs.setField(QStringLiteral("PTYPE"), 3);
    rs.update();
    // The new key 7 lies between 5 and 9. Had the recordset missed the added row, this would land
    // on 5, whose PTYPE is 1, not 3.
    rs.seek(QStringLiteral("<"), 9);
    EXPECT_EQ(rs.field(QStringLiteral("PTYPE")).toInt(), 3);
    auto dyn = db->openRecordset(u("ProcMgr"), RecordsetType::Dynaset);
    EXPECT_EQ(errorOf([&] { dyn.seek(QStringLiteral("="), 1); }), dao::err::NotSupported);
}

// Added rows take their place in the index order: past the last row, before the first,
// in between, and after the rows with an equal key; the row current before the adds stays
// current (none on a table that was empty). Whether the rows were read before the adds or
// are read after them, from the table, the recordset must show the same.
TEST_F(DaoTest, AddedRowsTakeTheirPlaceInIndexOrder)
{
    struct Case {
        const char* name;
        const char* table;
        bool readFirst;
        const char* walked;
        const char* currentAfterAdds; // "" = at the end; unchecked where the index was set before any row was read
    } cases[] = {
        {"rows read first", "ProcMgr", true, "1/4 2/1 2/7 5/1 7/6 9/2 12/3 12/5", "2/1"},
        {"rows read after", "ProcMgr", false, "1/4 2/1 2/7 5/1 7/6 9/2 12/3 12/5", nullptr},
        {"empty table, rows read first", "Empty", true, "1/4 2/7 7/6 12/3 12/5", ""},
        {"empty table, rows read after", "Empty", false, "1/4 2/7 7/6 12/3 12/5", ""},
    };
    for (const Case& c : cases) {
        auto db = makeDatabase(u(kRecords) + u("CREATE TABLE Empty (DBNO INTEGER, PTYPE INTEGER);"
                                                 "CREATE INDEX EmptyDBNO ON Empty (DBNO);"),
                               QString::fromUtf8(c.name) + u(".mdb"));
        auto rs = db->openRecordset(u(c.table), RecordsetType::Table);
        // Empty's index was created as EmptyDBNO, because SQLite index names are unique across a
        // database and ProcMgr's index already has DBNO. It is chosen here without the table's
        // name in front.
        rs.setIndex(QStringLiteral("DBNO"));
        if (c.readFirst)
            (void)rs.recordCount();
        // Both 12s and the second 2 test equal keys: 12/5 must follow 12/3, and 2/7 must follow
        // the stored 2/1. 1/4 goes before the first row and 7/6 between 5 and 9.
        const int added[][2] = {{12, 3}, {1, 4}, {12, 5}, {7, 6}, {2, 7}};
        for (const auto& [dbno, ptype] : added) {
            rs.addNew();
            rs.setField(QStringLiteral("DBNO"), dbno);
            rs.setField(QStringLiteral("PTYPE"), ptype);
            rs.update();
        }
        const auto shown = [&] { return rs.field(u("DBNO")).toString() + u("/") + rs.field(u("PTYPE")).toString(); };
        if (c.currentAfterAdds != nullptr) {
            EXPECT_EQ(rs.eof() ? QString() : shown(), u(c.currentAfterAdds)) << c.name;
        }
        QStringList seen;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            seen << shown();
        EXPECT_EQ(seen.join(u(" ")), u(c.walked)) << c.name;
    }
}

// A Seek on a table whose rows were not read yet finds its row through the table's
// index; moving on from it must walk the same order as when every row was read.
TEST_F(DaoTest, SeekBeforeTheRowsAreReadWalksOnInIndexOrder)
{
    // The second rows for keys 5 and 2 make the full index order 2/1 2/4 5/1 5/3 9/2, so a walk
    // has to step through equal keys.
    auto db = makeDatabase(u(kRecords) + u("INSERT INTO ProcMgr VALUES (5, 3, 7, 0), (2, 4, 8, 0);"));
    auto walkFrom = [&](int key, bool readFirst) {
        auto rs = db->openRecordset(u("ProcMgr"), RecordsetType::Table);
        rs.setIndex(QStringLiteral("DBNO"));
        if (readFirst)
            (void)rs.recordCount();
        rs.seek(QStringLiteral("="), key);
        QStringList seen;
        if (!rs.noMatch())
            for (; !rs.eof(); rs.moveNext())
                seen << rs.field(u("DBNO")).toString() + u("/") + rs.field(u("PTYPE")).toString();
        return seen;
    };
    // Key 4 is absent, so both walks must come back empty.
    for (const int key : {2, 5, 9, 4})
        EXPECT_EQ(walkFrom(key, false), walkFrom(key, true)) << key;
    // Spelled out because the comparison above would also pass if both walks were wrong in the
    // same way.
    EXPECT_EQ(walkFrom(5, false), (QStringList{u("5/1"), u("5/3"), u("9/2")}));

    auto rs = db->openRecordset(u("ProcMgr"), RecordsetType::Table);
    rs.setIndex(QStringLiteral("DBNO"));
    rs.seek(QStringLiteral("="), 4);
    EXPECT_TRUE(rs.noMatch());
    EXPECT_TRUE(rs.eof());
    // Lands on the first of the two rows with key 2, whose PCOUNT is 2. After the edit, moving on
    // must reach its twin 2/4, and moving back must show the saved 0.
    rs.seek(QStringLiteral("="), 2);
    rs.edit();
    rs.setField(u("PCOUNT"), 0);
    rs.update();
    rs.moveNext();
    EXPECT_EQ(rs.field(u("PTYPE")).toInt(), 4);
    rs.movePrevious();
    EXPECT_EQ(rs.field(u("PCOUNT")).toInt(), 0);
}

TEST_F(DaoTest, TablesIndexesAndFieldsChangedByAnotherConnectionAreSeenAtTheNextOpen)
{
    auto db = makeDatabase(u(kRecords));
    // Opens a new recordset on each call, so every answer reflects the schema found at that open.
    auto seekPtype = [&](int key) {
        auto rs = db->openRecordset(u("ProcMgr"), RecordsetType::Table);
        rs.setIndex(QStringLiteral("DBNO"));
        rs.seek(QStringLiteral("="), key);
        return rs.noMatch() ? -1 : rs.field(u("PTYPE")).toInt();
    };
    EXPECT_EQ(seekPtype(5), 1);
    // This failed open comes first so that the later one shows a table once found missing is
    // looked for again.
    EXPECT_EQ(errorOf([&] { db->openRecordset(u("Later"), RecordsetType::Table); }), dao::err::NoSuchTable);

    auto other = dao::Database::open(path());
    other->executeScript(u("DROP INDEX DBNO; CREATE INDEX DBNO ON ProcMgr (PTYPE);"
                           "ALTER TABLE ProcMgr ADD COLUMN NOTE TEXT; UPDATE ProcMgr SET NOTE = 'n' || DBNO;"
                           "CREATE TABLE Later (A INTEGER);"));
    // Under the old index, key 2 would find the row with DBNO 2, whose PTYPE is 1.
    EXPECT_EQ(seekPtype(2), 2); // the index now orders by PTYPE
    auto rs = db->openRecordset(u("ProcMgr"), RecordsetType::Table);
    EXPECT_EQ(rs.field(u("NOTE")).toString(), u("n5"));
    EXPECT_EQ(errorOf([&] { db->openRecordset(u("Later"), RecordsetType::Table); }), 0);

    other->execute(u("DROP TABLE Later"));
    EXPECT_EQ(errorOf([&] { db->openRecordset(u("Later"), RecordsetType::Table); }), dao::err::NoSuchTable);
}

TEST_F(DaoTest, AnOpenInsideATransactionSeesItsSchemaAndLeavesTheTransactionAsItWas)
{
    auto db = makeDatabase(u(kRecords));
    (void)db->openRecordset(u("ProcMgr"), RecordsetType::Table);
    // Held in an optional so that it can be ended partway through the test.
    std::optional<dao::Transaction> transaction(std::in_place, *db);
    db->execute(u("DROP TABLE ProcMgr"));
    EXPECT_EQ(errorOf([&] { db->openRecordset(u("ProcMgr"), RecordsetType::Table); }), dao::err::NoSuchTable);
    EXPECT_EQ(db->transactionLevel(), 1);
    // Destroying the transaction without a commit undoes the DROP, so the open that follows finds
    // ProcMgr and its first row again.
    transaction.reset();
    auto rs = db->openRecordset(u("ProcMgr"), RecordsetType::Table);
    EXPECT_EQ(rs.field(u("DBNO")).toInt(), 5);
    // The open's reads ended with it: another connection writes at once.
    auto other = dao::Database::open(path());
    EXPECT_EQ(errorOf([&] { other->execute(u("UPDATE ProcMgr SET PCOUNT = 7")); }), 0);
}
