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
