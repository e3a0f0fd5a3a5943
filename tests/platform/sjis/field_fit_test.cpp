#include "platform/sjis/field_fit.h"

#include <gtest/gtest.h>

TEST(FieldFit, NamesTheFirstCharacterAOneLineFieldCannotCarry)
{
    struct Case {
        QString text;
        QString unfit;
    };
    const Case cases[] = {
        {QStringLiteral("齊田　髙﨑①㈱ｶﾞﾃｨﾑ"), {}},
        {QStringLiteral("A\u000bB"), QStringLiteral("\u000b")},           // a word processor's manual line break
        {QString::fromUtf16(u"A\u0000B", 3), QString(QChar(0))},
        {QStringLiteral("A\u007fB\tC"), QStringLiteral("\u007f")},
        {QStringLiteral("A\u0085B"), QStringLiteral("\u0085")},            // C1
        {QStringLiteral("A\u2028B"), QStringLiteral("\u2028")},
        {QStringLiteral("\U00020BB7田"), QStringLiteral("\U00020BB7")},   // no CP932 code, a surrogate pair
        {QStringLiteral("Café"), QStringLiteral("é")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sjis::firstUnfitCharacter(c.text), c.unfit) << c.text.toStdString();
}

TEST(FieldFit, NamesACharacterByItsCodeAndAControlByItsCodeAlone)
{
    EXPECT_EQ(sjis::nameOfCharacter(QStringLiteral("\U00020BB7")), QStringLiteral("「\U00020BB7」(U+20BB7)"));
    EXPECT_EQ(sjis::nameOfCharacter(QStringLiteral("\t")), QStringLiteral("(U+0009)"));
}

// Each character's answer is learnt once and kept: asked again, in another order and beside
// characters learnt before, the answers stay those of the first asking.
TEST(FieldFit, GivesTheSameAnswerWhenAskedAgain)
{
    const QString texts[] = {QStringLiteral("é"), QStringLiteral("齊é"), QStringLiteral("髙\u0085"), QStringLiteral("①é田")};
    const QString unfit[] = {QStringLiteral("é"), QStringLiteral("é"), QStringLiteral("\u0085"), QStringLiteral("é")};
    for (int round = 0; round < 2; ++round)
        for (int k = 3; k >= 0; --k)
            EXPECT_EQ(sjis::firstUnfitCharacter(texts[k]), unfit[k]) << "round " << round << " text " << k;
    EXPECT_EQ(sjis::firstUnfitCharacter(QStringLiteral("齊髙①")), QString());
}
