/*
 * Checks the functions that turn stored codes into printed texts and read codes back from typed
 * text. The tests walk tables whose rows give the arguments and the exact text or code expected,
 * blanks included. The reason texts also depend on the global swgene::gKyogiInfo[4], so their rows
 * set it through a scope object before the call and leave it empty afterwards.
 */
#include "common/swgene.h"
#include "test_text.h"
#include "common/vocabulary.h"
#include "platform/sjis/cp932.h"

#include <gtest/gtest.h>

namespace {

// The destructor empties the entry and does not restore an earlier value, so scopes must not be
// nested.
struct RelayScope {
    explicit RelayScope(const char* stroke) { swgene::gKyogiInfo[4] = QString::fromUtf8(stroke); }
    ~RelayScope() { swgene::gKyogiInfo[4].clear(); }
};

TEST(CodeText, DisplayTextsHaveTheirFixedWidths)
{
    struct Case { short kind, code; const char* text; };
    // An unlisted code still fills its column: kind 1 gives ten blanks, as wide in CP932 as five
    // full-width characters. Kind 4 keeps the "m" even then, and the unlisted kind 7 gives an
    // empty text.
    const Case cases[] = {
        {1, 1, "予選　　　"}, {1, 2, "タイム決勝"}, {1, 3, "Ｂ決勝　　"}, {1, 6, "スイムオフ"},
        {1, 7, "          "}, {1, 0, "          "},
        {2, 4, "バタフライ　　"}, {2, 5, "個人メドレー　"}, {2, 7, "メドレーリレー"}, {2, 8, "              "},
        {3, 3, "混合"}, {3, 4, "    "},
        {4, 0, "    m"}, {4, 1, "  25m"}, {4, 7, "1500m"}, {4, 8, " 300m"}, {4, 9, "    m"},
        {5, 1, "学童"}, {6, 1, "小学"}, {6, 4, "大学"}, {5, 5, "    "},
        {7, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FNC_CodeText(c.kind, c.code), u(c.text)) << c.kind << "/" << c.code;
    // Golden CP932 bytes: round and stroke entries are padded with full-width blanks.
    EXPECT_EQ(sjis::toCp932(FNC_CodeText(1, 1)), QByteArray("\x97\x5c\x91\x49\x81\x40\x81\x40\x81\x40"));
    EXPECT_EQ(sjis::toCp932(FNC_CodeText(2, 6)).size(), 14);
}

TEST(CodeTextEng, ReasonWordsFollowTheCurrentEventKind)
{
    struct Case { const char* stroke; short kind, code; const char* text; };
    // The same code changes meaning with the stroke: code 4 is "OP" when it is empty but "DQ" when
    // it is "6".
    const Case cases[] = {
        {"", 1, 4, "OP"}, {"", 1, 5, "  "}, {"1", 1, 3, "DF"}, {"abc", 1, 2, "DQ"},
        {"6", 1, 4, "DQ"}, {"6", 1, 5, "DQ"}, {"7", 1, 6, "DF"}, {"7", 1, 7, "OP"}, {"7", 1, 8, "  "},
        {"", 2, 1, "MEN  "}, {"", 2, 3, "     "}, {"", 3, 4, "BTFLY"}, {"", 3, 0, "     "},
        {"", 4, 0, "      "}, {"", 4, 6, "SW.OFF"}, {"", 4, 7, ""}, {"", 5, 1, ""},
    };
    for (const Case& c : cases) {
        // Built inside the loop so that each row's stroke is gone before the next row sets its
        // own.
        RelayScope scope(c.stroke);
        EXPECT_EQ(FNC_CodeTextEng(c.kind, c.code), u(c.text)) << c.stroke << " " << c.kind << "/" << c.code;
    }
}

TEST(JiyuText, ReasonTextsAreEightBytes)
{
    struct Case { const char* stroke; short code; const char* text; };
    // Eight bytes are four full-width characters, or two and four blanks.
    const Case cases[] = {
        {"1", 1, "棄権    "}, {"1", 2, "失格    "}, {"1", 3, "途中棄権"}, {"1", 4, "        "},
        {"6", 3, "失格    "}, {"6", 5, "失格    "}, {"6", 6, "途中棄権"}, {"7", 7, "        "},
        {"", 0, "        "},
    };
    for (const Case& c : cases) {
        RelayScope scope(c.stroke);
        EXPECT_EQ(FNC_JiyuText(c.code), u(c.text)) << c.stroke << "/" << c.code;
    }
}

TEST(TextCode, ReadsCodesByKeyCharacters)
{
    struct Case { short kind; const char* text; short code; };
    // Half-width kana and a half-width B are read like their full-width forms. A distance needs
    // its small "m": "150" and "100M" both give 0.
    const Case cases[] = {
        {1, "決勝", 5}, {1, "Ａ決勝", 4}, {1, "ﾀｲﾑ決勝", 2}, {1, "B決勝", 3}, {1, "   ", 0}, {1, "予選", 1},
        {2, "ﾒﾄﾞﾚｰﾘﾚｰ", 7}, {2, "個人メドレー", 5}, {2, "フリーリレー", 6}, {2, "ﾊﾞﾀﾌﾗｲ", 4},
        {3, "男子", 1}, {3, "女", 2}, {3, "その他", 3},
        {4, "1500m", 7}, {4, " 300m", 8}, {4, "100M", 0}, {4, "150", 0}, {4, "  25m", 1},
        {5, "学童", 1}, {5, "大学", 4}, {5, "高校", 3}, {5, "一般", 0}, {5, "小学", 1},
        {6, "晴のち雨", 1}, {6, "曇り", 3}, {6, "雪", 0},
        {7, "予選", 0}, {0, "予選", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FNC_TextCode(c.kind, u(c.text)), c.code) << c.kind << " " << c.text;
}

TEST(SeibetsuText, SexTexts)
{
    EXPECT_EQ(FNC_SeibetsuText(1), u("男子"));
    EXPECT_EQ(FNC_SeibetsuText(3), u("混合"));
    EXPECT_EQ(FNC_SeibetsuText(0), u("    "));
}

TEST(GakunenText, SchoolAndYearForms)
{
    struct Case { QVariant school, year; short style, mode; const char* text; };
    // Style 1 writes the year full-width, style 2 shortens the school and uses a half-width digit;
    // mode 2 drops the school. Year 12 keeps only its last digit, and 40000, beyond a 16-bit
    // short, leaves the school alone.
    const Case cases[] = {
        {u("中学"), 2, 1, 1, "中学２年"}, {u("中学"), 2, 2, 1, "中2"}, {u("中学"), 0, 1, 1, "中学"},
        {u("中学"), QVariant(), 2, 1, "中"}, {u("高校"), 0, 1, 2, ""}, {u("高校"), 3, 1, 2, "３年"},
        {u("高校"), 3, 2, 2, "3年"}, {QVariant(), 3, 1, 1, ""}, {u("  "), 3, 1, 1, ""},
        {u("大学"), 12, 1, 1, "大学２年"}, {u("中学"), u("2.0"), 1, 1, "中学２年"},
        {u("中学"), u("40000"), 1, 1, "中学"}, {u("中学"), 2, 3, 1, ""}, {u("中学"), 2, 1, 3, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FNC_GakunenText(c.school, c.year, c.style, c.mode), u(c.text)) << c.text;
}

} // namespace
