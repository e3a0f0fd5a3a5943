/*
 * Checks the conversions behind a certificate layout without opening a database or a window.
 * Literals go into the paper, list line, rank, name and flag functions, and the results are
 * compared directly, so the tests share no state and can run in any order. Bad input is covered as
 * closely as good input, because the functions answer it differently: some fall back to a default,
 * one returns an empty optional and one throws.
 */
#include "certificate/layout_format.h"
#include "platform/platform_error.h"

#include <gtest/gtest.h>

using namespace crs;

TEST(LayoutFormat, PaperTableConvertsBothWaysWithB4AsFallback)
{
    const QStringList texts = paperTexts();
    ASSERT_EQ(texts.size(), 6);
    // Paper codes start at 8, so code - 8 is the list index: code 8 is texts[0] and code 13 is
    // texts[5].
    for (short code = 8; code <= 13; ++code) {
        EXPECT_EQ(FNC_SheetText(code), texts[code - 8]);
        EXPECT_EQ(FNC_SheetCode(texts[code - 8]), code);
    }
    for (short code : {0, 7, 14, 99})
        EXPECT_EQ(FNC_SheetText(code), QStringLiteral("Ｂ４、250x354mm")) << code;
    EXPECT_EQ(FNC_SheetCode(QStringLiteral("A3、297x420mm")), 12); // half-width letter: not an entry
    EXPECT_EQ(FNC_SheetCode(QString()), 12);
}

TEST(LayoutFormat, ListLinesSplitAtTheFirstTab)
{
    struct Case {
        QString line;
        short number;
        QString name;
    } cases[] = {
        {QStringLiteral("12\tA\tB"), 12, QStringLiteral("A\tB")},
        {QStringLiteral("7\tabc"), 7, QStringLiteral("abc")},
        {QStringLiteral("\tabc"), 0, QStringLiteral("abc")},
        {QStringLiteral("7"), 7, QString()},
        {QString(), 0, QString()},
        {defaultLayoutLine(), 0, QStringLiteral("デフォルト")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FNC_ListNo(c.line), c.number) << c.line.toStdString();
        EXPECT_EQ(FNC_ListName(c.line), c.name) << c.line.toStdString();
    }
    // An empty number part reads as 0, but letters are refused, and so is 40000, which is above
    // the short maximum of 32767.
    EXPECT_THROW(FNC_ListNo(QStringLiteral("ALL")), platform::Error);
    EXPECT_THROW(FNC_ListNo(QStringLiteral("40000\tx")), platform::Error);
}

TEST(LayoutFormat, RankLimitsConvertBeforeAnythingIsWritten)
{
    PrintSettings s = defaultPrintSettings();
    s.ranks = {QStringLiteral(" 8 "), QStringLiteral("0"), QStringLiteral("9999"), QStringLiteral("3")};
    ASSERT_TRUE(rankLimits(s));
    EXPECT_EQ(*rankLimits(s), (std::array<short, 4>{8, 0, 9999, 3}));
    // One bad box is enough to fail the whole conversion; 99999 fails because it does not fit a
    // short.
    for (const char* bad : {"  ", "1a", "99999", ""}) {
        s.ranks[1] = QString::fromUtf8(bad);
        EXPECT_FALSE(rankLimits(s)) << bad;
    }
    // Boxes 1 and 3 are both empty, and the lower index is the one reported.
    s.ranks = {QStringLiteral("1"), QString(), QStringLiteral("1"), QString()};
    EXPECT_EQ(firstEmptyRankBox(s), 1);
    EXPECT_EQ(emptyRankBoxMessage(1), QStringLiteral("タイム決勝対象順位を入力してください"));
}

TEST(LayoutFormat, NamesUpToFiftyCharactersOfAnyWidth)
{
    EXPECT_EQ(checkLayoutName(QString()), NameVerdict::Cancelled);
    EXPECT_EQ(checkLayoutName(QString(50, u'a')), NameVerdict::Accepted);
    EXPECT_EQ(checkLayoutName(QString(51, u'a')), NameVerdict::TooLong);
    EXPECT_EQ(checkLayoutName(QString(50, u'あ')), NameVerdict::Accepted);
    EXPECT_EQ(checkLayoutName(QStringLiteral(" ")), NameVerdict::Accepted);
}

TEST(LayoutFormat, OnlyOneIsASetMark)
{
    for (short code : {2, 0, -1, 3})
        EXPECT_FALSE(FNC_FlagOn(code)) << code;
    EXPECT_TRUE(FNC_FlagOn(1));
}
