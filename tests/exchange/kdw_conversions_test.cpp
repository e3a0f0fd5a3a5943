/*
 * Checks the conversions of text fields into numbers, dates, stored times and messages against
 * tables of input and expected text. Each test calls one or two functions directly, with no
 * fixture or shared state. Padding blanks are part of the expected values.
 */
#include "exchange/kdw_conversions.h"

#include "test_text.h"

#include <gtest/gtest.h>

using namespace exchange;

TEST(KdwConversions, TrimLngReadsBlanksAndNonNumbersAsZero)
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A number too large for an int
    // gives 0, as do full-width digits.
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {" 12 ", 12}, {"", 0}, {"   ", 0}, {"1a", 0}, {"-7", -7}, {"+3", 3},
        {"2.5", 2}, {"3.5", 4}, {"0.4", 0}, {"99999999999", 0}, {"1 2", 0}, {"００", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FNC_TrimLng(u(c.text)), c.expected) << c.text;
}

TEST(KdwConversions, BirthYearBelowThisYearsDigitsIsThisCentury)
{
    // The year is passed in, so the clock plays no part. With 2026, 25 is below 26 and gives 2025,
    // while 26 is not and gives 1926.
    const struct {
        const char* yymmdd;
        int year;
        const char* expected;
    } cases[] = {
        {"260314", 2026, "1926/03/14"}, {"250101", 2026, "2025/01/01"},
        {"000229", 2026, "2000/02/29"}, {"991231", 2026, "1999/12/31"},
        {"0 0 0 ", 2026, "2000/00/00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FNC_KdwDateConv(u(c.yymmdd), c.year), u(c.expected)) << c.yymmdd;
}

TEST(KdwConversions, EntryTimesBecomeStoredTimes)
{
    // A hundredths digit of 0 is stored as # and a blank one as &; the marks + and - give the same
    // two. Unusable or zero times become 99:99.99.
    const struct {
        int stroke;
        const char* time;
        const char* expected;
    } cases[] = {
        {1, "01:05.32", " 1:05.32 "},
        {1, "  :25.30", "   25.3# "},
        {1, "  :25.3 ", "   25.3& "},
        {1, "12:00.10", "12:00.1# "},
        {1, "00:00.05", "    0.05 "},
        {1, "99:99.99", "99:99.99 "},
        {1, "  :  .  ", "99:99.99 "},
        {1, "00:00.00", "99:99.99 "},
        {6, "12:99.00", "99:99.99 "},
        {7, "01:05.32", "99:99.99 "},
        {2, "59:59.99", "59:59.99 "},
        {1, "   32.0+", "   32.0# "}, // as the qualifier export writes the marks
        {1, "   32.0-", "   32.0& "},
        {1, " 1:05.3+", " 1:05.3# "},
        {1, "   32.0x", "99:99.99 "},
        {1, "  :00.0+", "99:99.99 "},
        {1, "-1:05.3+", "99:99.99 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FNC_KdwTimeConv(c.stroke, u(c.time)), u(c.expected)) << c.time;
}

TEST(KdwConversions, MessageTemplatesTakeArgumentsInOrder)
{
    EXPECT_EQ(FNC_MsgFormat(u("%(Err=%)"), {u("ロックされています"), signedText(3260)}), u("ロックされています(Err= 3260)"));
    EXPECT_EQ(FNC_MsgFormat(u("ファイルが見つかりません。$[%]"), {u("/x/Swcomp.txt")}),
              u("ファイルが見つかりません。\r\n[/x/Swcomp.txt]"));
    // A placeholder with no argument left becomes empty.
    EXPECT_EQ(FNC_MsgFormat(u("[%%] %"), {u("2"), u("4")}), u("[24] "));
    EXPECT_EQ(signedText(-5), u("-5"));
}
