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
    };
    for (const Case& c : cases) {
        rs.moveLast();
        rs.findFirst(u(c.criteria));
        EXPECT_EQ(rs.noMatch(), c.expectedRow < 0) << c.criteria;
        if (c.expectedRow >= 0) {
            EXPECT_EQ(rs.field(u("記録名称番号")).toInt(), c.expectedRow) << c.criteria;
            EXPECT_EQ(rs.field(u("記録名称")).toString(), u(c.name)) << c.criteria;
        }
    }
    rs.findFirst(u("キー LIKE ' *'"));
    rs.findNext(u("キー LIKE ' *'"));
    EXPECT_EQ(rs.field(u("キー")).toString(), u(" 2B"));
    rs.findNext(u("記録名称番号 = 1"));
    EXPECT_EQ(rs.field(u("キー")).toString(), u(" 1C"));
    rs.findNext(u("記録名称番号 = 2"));
    EXPECT_TRUE(rs.noMatch());
    EXPECT_EQ(rs.field(u("キー")).toString(), u(" 1C")); // no match leaves the row current
    EXPECT_EQ(errorOf([&] { rs.findFirst(u("無い = 1")); }), dao::err::UnknownName);
    EXPECT_EQ(errorOf([&] { rs.findFirst(u("記録名称番号 = = 1")); }), dao::err::SyntaxError);
}
