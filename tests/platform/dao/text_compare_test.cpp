#include "dao_fixture.h"

#include "platform/dao/jet_text.h"
#include "platform/dao/recordset.h"

using dao::RecordsetType;

TEST(JetText, ComparesAsTheEngine)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {" 5", " 5   ", 0},          // trailing blanks do not count
        {"abc", "ABC", 0},           // case-insensitive
        {"abc ", "ABD", -1},
        {"", "   ", 0},
        {"A", "ｱ", -1},              // single-byte katakana after ASCII
        {"ｱ", "あ", 1},              // byte B1 after lead byte 82
        {"あ", "ア", -1},            // hiragana 82A0 before katakana 8341
        {"ア", "亜", -1},            // katakana before kanji 889F
        {"亜", "唖", -1},
        {"亜", "ｱ", -1},             // lead 88 before B1
        {"ｱ", "漢", 1},              // lead 8A before B1
        {"Ａ", "あ", -1},            // full-width letters 8260 before hiragana
        {"山田", "山田太郎", -1},
    };
    for (const Case& c : cases) {
        const int r = dao::jet::compareText(u(c.a), u(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
        const int r8 = dao::jet::compareUtf8(c.a, c.b);
        EXPECT_EQ((r8 > 0) - (r8 < 0), c.sign) << c.a << " / " << c.b;
    }
}

// Each case through the text comparison and through SQL, where the registered LIKE takes
// SQLite's UTF-8 texts.
TEST_F(DaoTest, LikeUsesTheEngineWildcards)
{
    struct Case {
        const char* value;
        const char* pattern;
        bool match;
    } cases[] = {
        {" 1A", " 1*", true},
        {" 2A", " 1*", false},
        {"予選", "予選*", true},
        {"タイム決勝", "予選*", false},
        {"自由形", "自由形*", true},
        {" 100m", "*100m*", true},
        {" 1500m", "*100m*", false},
        {"abc", "A?C", true}, // ASCII letters in either case
        {"ac", "a?c", false},
        {"ａｂｃ", "ABC", false}, // full-width letters are other characters
        {"ＡＢＣ", "ａｂｃ", false},
        {"ｱｲ", "アイ", false}, // half-width kana are other characters
        {"山田太郎", "山?太郎", true}, // ? is one character, a kanji too
        {"山田太郎", "*太?", true},
        {"a1", "a#", true},
        {"ax", "a#", false},
        {"a１", "a#", true}, // a full-width digit is a digit
        {"b", "[abc]", true},
        {"B", "[abc]", true},
        {"d", "[!abc]", true},
        {"a", "[!abc]", false},
        {"m", "[a-z]", true},
        {"M", "[a-z]", true},
        {"イ", "[ア-ウ]", true},
        {"エ", "[ア-ウ]", false},
        {"]", "[]]", true},
        {"[a", "[a", true}, // a bracket never closed is itself
        {"50m", "*m", true},
        {"x%y", "x%y", true}, // SQL's own wildcards are plain characters
        {"x_y", "x_y", true},
        {"xzy", "x_y", false},
        {"abcabd", "*ab?", true}, // the last '*' backtracks
        {"", "*", true},
        {"", "", true},
        {"a", "", false},
        {"𠮷野", "?野", false}, // a character beyond the BMP is two units
        {"𠮷野", "??野", true},
        {"𠮷野", "𠮷*", true},
    };
    auto db = makeDatabase(u("CREATE TABLE t (a INTEGER);"));
    for (const Case& c : cases) {
        EXPECT_EQ(dao::jet::like(u(c.value), u(c.pattern)), c.match) << c.value << " LIKE " << c.pattern;
        auto rs = db->openRecordset(u("SELECT ? LIKE ?"), RecordsetType::Snapshot, 0, {u(c.value), u(c.pattern)});
        EXPECT_EQ(rs.field(0), QVariant(qlonglong(c.match ? 1 : 0))) << c.value << " LIKE " << c.pattern << " in SQL";
    }
    // Bytes that are not UTF-8 compare as Qt reads them; a null on either side is null.
    auto rs = db->openRecordset(u("SELECT CAST(X'FF41' AS TEXT) LIKE '?A', CAST(X'FF41' AS TEXT) LIKE 'A',"
                                  " NULL LIKE '*', 'a' LIKE NULL"),
                                RecordsetType::Snapshot);
    EXPECT_EQ(rs.field(0), QVariant(qlonglong(1)));
    EXPECT_EQ(rs.field(1), QVariant(qlonglong(0)));
    EXPECT_TRUE(rs.field(2).isNull());
    EXPECT_TRUE(rs.field(3).isNull());
}

TEST_F(DaoTest, TheJettextCollationServesSqlAndIndexes)
{
    auto db = makeDatabase(u(R"(
CREATE TABLE 所属 (所属番号 INTEGER PRIMARY KEY, 所属名称 TEXT COLLATE JETTEXT);
CREATE INDEX 所属_名称 ON 所属 (所属名称);
INSERT INTO 所属 VALUES (1, ' 5    '), (2, 'abc'), (3, '亜'), (4, 'あ'), (5, 'ア'), (6, 'ｱ');
)"));
    auto rs = db->openRecordset(u("SELECT 所属番号 FROM 所属 WHERE 所属名称 = ?"), RecordsetType::Snapshot, 0, {u(" 5")});
    EXPECT_EQ(rs.recordCount(), 1);
    rs = db->openRecordset(u("SELECT 所属番号 FROM 所属 WHERE 所属名称 = 'ABC'"), RecordsetType::Snapshot);
    EXPECT_EQ(rs.recordCount(), 1);
    rs = db->openRecordset(u("SELECT 所属番号 FROM 所属 ORDER BY 所属名称"), RecordsetType::Snapshot);
    QList<int> order;
    for (; !rs.eof(); rs.moveNext())
        order << rs.field(0).toInt();
    EXPECT_EQ(order, (QList<int>{1, 2, 4, 5, 3, 6}));
    auto table = db->openRecordset(u("所属"), RecordsetType::Table);
    table.setIndex(u("名称"));
    table.seek(QStringLiteral("="), u("ＡＢＣ")); // full-width letters are other characters
    EXPECT_TRUE(table.noMatch());
    table.seek(QStringLiteral("="), u("Abc"));
    EXPECT_EQ(table.field(u("所属番号")).toInt(), 2);
}
