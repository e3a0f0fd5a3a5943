/*
 * Checks the conversion between full-width and half-width text on QString values. Tables of UTF-8
 * pairs drive the round trips and the one-way cases, and single expectations cover marks, hiragana
 * and kanji. A last sweep over the 16-bit characters ties toHalfWidth to mayNarrowUtf8, which
 * judges raw UTF-8 bytes, and to byteWidth.
 */
#include "platform/sjis/width_conversion.h"
#include "platform/sjis/byte_width.h"

#include <gtest/gtest.h>

namespace {

// Both members are UTF-8. The narrowing cases use `full` as plain input, which may already be
// narrow, and `half` as the expected result.
struct Pair {
    const char* full;
    const char* half;
};

// Texts whose full-width and half-width forms convert into each other both ways.
const Pair kRoundTrips[] = {
    {"ＡＢＣ　ｘｙｚ　０９", "ABC xyz 09"},
    {"！＃＄％＆（）＝～｜", "!#$%&()=~|"},
    {"ガギグゲゴザジズゼゾダヂヅデド", "ｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞ"},
    {"バパビピブプベペボポヴ", "ﾊﾞﾊﾟﾋﾞﾋﾟﾌﾞﾌﾟﾍﾞﾍﾟﾎﾞﾎﾟｳﾞ"},
    {"ヤマダ　タロウ", "ﾔﾏﾀﾞ ﾀﾛｳ"},
    {"ッャュョァー。「」、・", "ｯｬｭｮｧｰ｡｢｣､･"},
};

TEST(WidthConversion, RoundTripsAsciiAndKatakana)
{
    // Lengths may differ between the forms: ガ narrows to the two characters ｶﾞ, which must join
    // again when widened.
    for (const Pair& p : kRoundTrips) {
        const QString full = QString::fromUtf8(p.full);
        const QString half = QString::fromUtf8(p.half);
        EXPECT_EQ(sjis::toHalfWidth(full), half) << p.full;
        EXPECT_EQ(sjis::toFullWidth(half), full) << p.half;
    }
}

TEST(WidthConversion, MarksWithoutAVoicedFormStayApart)
{
    // ﾏﾞ has no combined form: both marks widen separately; ﾟ after ｶ likewise.
    EXPECT_EQ(sjis::toFullWidth(QStringLiteral("ﾏﾞｶﾟﾞ")), QStringLiteral("マ゛カ゜゛"));
    EXPECT_EQ(sjis::toHalfWidth(QStringLiteral("マ゛")), QStringLiteral("ﾏﾞ"));
}

TEST(WidthConversion, LeavesHiraganaAndKanjiAlone)
{
    EXPECT_EQ(sjis::toHalfWidth(QStringLiteral("がっこう漢字")), QStringLiteral("がっこう漢字"));
    EXPECT_EQ(sjis::toFullWidth(QStringLiteral("がっこう漢字")), QStringLiteral("がっこう漢字"));
    EXPECT_EQ(sjis::toHalfWidth(QStringLiteral("ヵヶ")), QStringLiteral("ヵヶ"));
    EXPECT_EQ(sjis::toHalfWidth(QStringLiteral(" 1:02.5\t\x7f")), QStringLiteral(" 1:02.5\t\x7f"));
    // Only the ３ changes; the control character U+0080 before it stays.
    EXPECT_EQ(sjis::toHalfWidth(QStringLiteral("12\u0080３")), QStringLiteral("12\u00803"));
}

TEST(WidthConversion, NarrowsOnlyTheWiderCharactersAmongNarrowOnes)
{
    const Pair cases[] = {
        {"ﾔﾏﾀﾞ 漢字", "ﾔﾏﾀﾞ 漢字"},               // nothing wider
        {"ﾔﾏﾀﾞ　ﾀﾛｳ", "ﾔﾏﾀﾞ ﾀﾛｳ"},               // a wider blank among half-width kana
        {"山田ヤマダＡ", "山田ﾔﾏﾀﾞA"},           // wider characters after kanji
        {"\u2fff\u3000\u30ff\u3100", "\u2fff \u30ff\u3100"}, // the edges of the kana block
        {"\uff00！～\uff5f", "\uff00!~\uff5f"}, // the edges of full-width ASCII
    };
    for (const Pair& c : cases)
        EXPECT_EQ(sjis::toHalfWidth(QString::fromUtf8(c.full)), QString::fromUtf8(c.half)) << c.full;
}

TEST(WidthConversion, EveryCharacterThatNarrowsIsSeenInItsUtf8)
{
    // The counter is wider than 16 bits, so it can pass 0xFFFF and end the loop.
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        // A lone surrogate has no UTF-8 form to test.
        if (QChar::isSurrogate(c))
            continue;
        const QString text = u'A' + QString(QChar(static_cast<char16_t>(c))) + u'B';
        if (sjis::toHalfWidth(text) != text) {
            EXPECT_TRUE(sjis::mayNarrowUtf8(text.toUtf8())) << std::hex << static_cast<unsigned>(c);
            // A and B take one byte each, leaving two for the character between them.
            EXPECT_EQ(sjis::byteWidth(text), 4) << "every character that narrows takes two bytes: " << std::hex << static_cast<unsigned>(c);
        }
    }
    // The cut sequences must not count: EF BD begins both full-width ａ (EF BD 81) and half-width ｱ
    // (EF BD B1), so the third byte decides.
    for (const char* narrow : {"ABC", "ｻﾄｳ ﾊﾅｺ", "山田太郎", "\xE3", "A\xEF", "\xEF\xBD"})
        EXPECT_FALSE(sjis::mayNarrowUtf8(narrow)) << narrow;
}

} // namespace
