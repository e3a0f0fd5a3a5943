#include "platform/sjis/cp932.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp932, RoundTripsWindowsOnlyCharacters)
{
    // ～ (U+FF5E), － (U+FF0D) and ① exist only in CP932, not in plain Shift-JIS.
    const QString text = QStringLiteral("～－①ｶﾞ漢字");
    const QByteArray bytes = sjis::toCp932(text);
    EXPECT_EQ(bytes, QByteArray("\x81\x60\x81\x7c\x87\x40\xb6\xde\x8a\xbf\x8e\x9a"));
    EXPECT_EQ(sjis::fromCp932(bytes), text);
}

TEST(Cp932, UnencodableCharacterBecomesQuestionMark)
{
    EXPECT_EQ(sjis::toCp932(QStringLiteral("a\U0001F600b")), QByteArray("a?b"));
    EXPECT_FALSE(sjis::isCp932Encodable(QStringLiteral("\u00e9")));
    EXPECT_TRUE(sjis::isCp932Encodable(QStringLiteral("男子")));
}

} // namespace

TEST(Cp932, DecodesEachCharacterToOneUnitAndEachBadByteToAReplacement)
{
    struct Case {
        const char* bytes;
        QString text;
    };
    const QString bad(QChar(0xFFFD));
    const Case cases[] = {
        {"\xb6\xde\xbc\xad", QStringLiteral("ｶﾞｼｭ")},                  // half-width katakana, one byte each
        {"\\~\x81\x40", QStringLiteral("\\~\u3000")},                    // CP932 keeps backslash and tilde
        {"\xf0\x40\xf9\xfc", QStringLiteral("\uE000\uE757")},            // user-defined area to private use
        {"a\x80" "b", QStringLiteral("a") + bad + QStringLiteral("b")},   // byte with no character
        {"\x81\x7f" "c", bad + QStringLiteral("\x7f" "c")},              // bad second byte: only the first replaced
        {"x\x81", QStringLiteral("x") + bad},                            // file ending inside a character
        {"\xa0\xfd\xff", bad + bad + bad},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sjis::fromCp932(QByteArray(c.bytes)), c.text) << c.bytes;
}

TEST(Cp932, CharactersOutsideTheBasicPlaneBecomeOneQuestionMarkEach)
{
    EXPECT_EQ(sjis::toCp932(QStringLiteral("\U00020B9F\U0001F3CA")), QByteArray("??"));
    EXPECT_EQ(sjis::fromCp932(sjis::toCp932(QStringLiteral("𠮟る"))), QStringLiteral("?る"));
}

// What a box keeps is what any file gives back: the characters CP932 writes with another's
// code become that other, ¥ and ‾ their full-width forms; everything else stays as it is.
TEST(Cp932, TextIsKeptAsCp932GivesItBack)
{
    const QString oneWay = QStringLiteral("〜‖−—¢£¬¥‾");
    const QString given = QStringLiteral("～∥－―￠￡￢￥￣");
    EXPECT_EQ(sjis::asCp932GivesBack(oneWay), given);
    EXPECT_EQ(sjis::fromCp932(sjis::toCp932(given)), given);
    for (const QString& same : {QStringLiteral("山田 ﾀﾛｳ ①㈱﨑\\~"), QStringLiteral("\U00020BB7é")})
        EXPECT_EQ(sjis::asCp932GivesBack(same), same);
}
