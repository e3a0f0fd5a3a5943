/*
 * Runs the recordset's find methods over small tables and checks which row becomes current. The
 * first test compares each criteria string with a hit written down by hand, covering nulls,
 * wildcards, joined values and errors. The second has no expected rows of its own: it opens one
 * query as a dynaset and as a snapshot, moves both to the same start, runs the same find and
 * requires the same answer. Position matters throughout, since findNext and findPrevious go on
 * from the current row, so the loops set it before each find.
 */
#include "dao_fixture.h"

#include "platform/dao/recordset.h"

using dao::RecordsetType;

TEST_F(DaoTest, FindFirstEvaluatesTheEngineCriteria)
{
    auto db = makeDatabase(u(R"(
CREATE TABLE 新記録名称 (記録区分番号 INTEGER, 記録名称番号 INTEGER, 記録名称 TEXT COLLATE JETTEXT, キー TEXT, FLDA INTEGER);
INSERT INTO 新記録名称 VALUES (0, 1, '世界', ' 1A', 1), (0, 2, '日本', ' 2B', 0), (1, 1, '大会', ' 1C', 0),
                              (0, 3, NULL, 'CP1', NULL);
)"));
    auto rs = db->openRecordset(u("新記録名称"), RecordsetType::Dynaset);
    // In the & cases the operands are joined before the comparison: the row (0, 1) gives 01 and
    // the row (1, 1) gives 11. In the first NOT case the row with a null name yields null for all
    // three comparisons, and NOT null is still no hit, while the other rows yield false.
    struct Case {
        const char* criteria;
        int expectedRow; // 記録名称 of the hit, or -1 for no match
        const char* name;
    } cases[] = {
        {"記録名称番号 = 2", 2, "日本"},
        {"FLDA = 0", 2, "日本"},
        {"キー LIKE ' 1*'", 1, "世界"},
        {"記録区分番号 = 1 AND 記録名称番号 = 1", 1, "大会"},
        {"記録区分番号 & 記録名称番号 = 01", 1, "世界"},
        {"記録区分番号 & 記録名称番号 = 11", 1, "大会"},
        {"記録名称 = '日本   '", 2, "日本"},
        {"記録名称 Is Null", 3, ""},
        {"(記録名称番号 = 9) OR (キー LIKE 'CP*')", 3, ""},
        {"記録名称番号 = 7", -1, ""},
        {"記録名称番号 > 2", 3, ""},
        {"記録名称番号 < 2 AND 記録区分番号 <> 0", 1, "大会"},
        // A comparison with a null is neither true nor false, under NOT, AND and OR alike.
        {"NOT (記録名称 = '世界' OR 記録名称 = '日本' OR 記録名称 = '大会')", -1, ""},
        {"記録名称 <> '世界' AND FLDA Is Null", -1, ""},
        {"FLDA Is Null AND NOT 記録名称 = '世界'", -1, ""},
        {"記録名称 = '無い' OR FLDA Is Null", 3, ""},
        {"NOT 記録名称 Is Null AND FLDA = 0", 2, "日本"},
    };
    for (const Case& c : cases) {
        // Starting from the last row shows that findFirst searches from the top and not from where
        // the previous case ended.
        rs.moveLast();
        rs.findFirst(u(c.criteria));
        EXPECT_EQ(rs.noMatch(), c.expectedRow < 0) << c.criteria;
        if (c.expectedRow >= 0) {
            // The number 1 occurs in two rows, 世界 and 大会, so the name is checked as well to tell
            // them apart.
            EXPECT_EQ(rs.field(u("記録名称番号")).toInt(), c.expectedRow) << c.criteria;
            EXPECT_EQ(rs.field(u("記録名称")).toString(), u(c.name)) << c.criteria;
        }
    }
    rs.findFirst(u("キー LIKE ' *'"));
    rs.findNext(u("キー LIKE ' *'"));
    EXPECT_EQ(rs.field(u("キー")).toString(), u(" 2B"));
    // The search starts after the current row " 2B", so " 1A", which also has number 1, is passed
    // over and " 1C" is the hit. Looking for number 2 from there finds nothing, as that row lies
    // behind.
    rs.findNext(u("記録名称番号 = 1"));
    EXPECT_EQ(rs.field(u("キー")).toString(), u(" 1C"));
    rs.findNext(u("記録名称番号 = 2"));
    EXPECT_TRUE(rs.noMatch());
    EXPECT_EQ(rs.field(u("キー")).toString(), u(" 1C")); // no match leaves the row current
    EXPECT_EQ(errorOf([&] { rs.findFirst(u("無い = 1")); }), dao::err::UnknownName);
    EXPECT_EQ(errorOf([&] { rs.findFirst(u("記録名称番号 = = 1")); }), dao::err::SyntaxError);
}

// Criteria that an index of the table can answer find the same rows, in the recordset's
// own order, as the evaluation of every row of a snapshot.
TEST_F(DaoTest, FindThroughAnIndexAgreesWithEvaluatingEveryRow)
{
    auto db = makeDatabase(u(R"(
CREATE TABLE エントリー (種目 TEXT COLLATE JETTEXT, 選手番号 INTEGER, タイム TEXT COLLATE JETTEXT, 組 INTEGER);
CREATE INDEX 選手番号 ON エントリー (選手番号);
CREATE INDEX 種目 ON エントリー (種目, 組);
INSERT INTO エントリー VALUES ('自由形', 3, '   30.00', 1), ('平泳ぎ', 1, '   40.00', 2), ('自由形', 1, '   31.00', 2),
                              ('背泳ぎ', 2, '   35.00', 1), ('自由形  ', 3, '   29.00', 3), ('自由形', 5, NULL, 1);
)"));
    // This order differs from that of storage and of the indexes. For 種目 = '自由形' the first hit
    // must be the time 31.00, although 30.00 was inserted earlier and has the lower 組.
    const QString sql = u("SELECT * FROM エントリー ORDER BY タイム DESC, 組");
    auto indexed = db->openRecordset(sql, RecordsetType::Dynaset);
    auto scanned = db->openRecordset(sql, RecordsetType::Snapshot);
    db->execute(u("INSERT INTO エントリー VALUES ('自由形', 3, '   20.00', 1)")); // not in either recordset
    // The list holds a value no row has (4), an OR over two columns and a text literal compared
    // with an integer column.
    const char* criteria[] = {"選手番号 = 3", "選手番号 = 1 AND 組 = 2", "種目 = '自由形'", "種目 = '自由形' AND 選手番号 = 3",
                              "選手番号 = 4", "種目 = '自由形' OR 選手番号 = 2", "選手番号 = '3'"};
    // Time and 組 together are different for each of the six rows, so equal strings mean the same
    // row. After a failed find only "none" is compared, not the row left current.
    auto where = [](dao::Recordset& rs) {
        return rs.noMatch() ? u("none") : rs.field(u("タイム")).toString() + rs.field(u("組")).toString();
    };
    using Find = void (dao::Recordset::*)(const QString&);
    const Find finds[] = {&dao::Recordset::findFirst, &dao::Recordset::findNext, &dao::Recordset::findPrevious,
                          &dao::Recordset::findLast};
    for (const char* c : criteria) {
        // Zero, two and five moves from the first of six rows start the find at the top, in the
        // middle and on the last row.
        for (const int start : {0, 2, 5}) {
            for (const Find find : finds) {
                for (dao::Recordset* rs : {&indexed, &scanned}) {
                    rs->moveFirst();
                    for (int i = 0; i < start; ++i)
                        rs->moveNext();
                    (rs->*find)(u(c));
                }
                EXPECT_EQ(where(indexed), where(scanned)) << c << " from " << start;
            }
        }
    }
    indexed.findFirst(u("選手番号 = 3"));
    indexed.deleteRecord();
    // The same find must now pass over the deleted row, which had the time 30.00, and stop at the
    // next one for 選手番号 3.
    indexed.findFirst(u("選手番号 = 3"));
    EXPECT_EQ(indexed.field(u("タイム")).toString(), u("   29.00"));
}
