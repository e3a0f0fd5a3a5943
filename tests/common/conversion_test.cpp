/*
 * Pins the conversion helpers down through tables of inputs and expected results, run by loops
 * that name the failing row. Most helpers are plain functions of their arguments, so rows can be
 * added or reordered freely. FNC_NumCharCheck and FNC_RangeCheck also write back into the string
 * they are given, so their calls are written out one after another and the string is checked
 * between them.
 */
#include "common/conversion.h"
#include "test_text.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cmath>

namespace {

QString sp(int n)
{
    return QString(n, QLatin1Char(' '));
}

TEST(FieldConv, ConvertsEachKindWithBlankAndFailureResults)
{
    // What n means depends on kind. For kind 1 it is the fallback: null with n 8 gives 8, and
    // 40000, beyond 16 bits, gives 9 when n is 9. For kinds 2 and 4 it is a width: kind 2 pads or
    // cuts on the right, with a kana counting as two, so あいう in 3 becomes あ and one blank; kind 4
    // aligns right and gives only blanks when 1234 does not fit in 3.
    const struct {
        QVariant value;
        int kind;
        int n;
        QVariant expected;
    } cases[] = {
        {QVariant(), 1, 0, 0},
        {sp(2), 1, 0, 0},
        {12, 1, 0, 12},
        {qlonglong(-12), 1, 0, -12},
        {qlonglong(40000), 1, 9, 9},
        {QVariant(QMetaType::fromType<qlonglong>()), 1, 5, 0}, // null, typed: its value 0
        {u("12"), 1, 0, 12},
        {u(" 12 "), 1, 0, 12},
        {u("40000"), 1, 0, 0},
        {u("abc"), 1, 0, 0},
        {QVariant(), 1, 8, 8},
        {2.5, 1, 0, 2},  // half to even
        {u("3.5"), 1, 0, 4},
        {QVariant(), 2, 4, sp(4)},
        {u("AB"), 2, 4, u("AB") + sp(2)},
        {u("ABCDEF"), 2, 4, u("ABCD")},
        {u("あいう"), 2, 4, u("あい")},
        {u("あいう"), 2, 3, u("あ") + sp(1)},
        {u(" A"), 2, 3, u(" A ")},
        {QVariant(), 3, 0, true},
        {sp(2), 3, 0, true},
        {0, 3, 0, false},
        {QString(), 3, 0, true},
        {u(" a "), 3, 0, false},
        {QVariant(QMetaType::fromType<QString>()), 3, 0, true}, // null, typed
        {QVariant(QMetaType::fromType<int>()), 3, 0, true},
        {qint64(0), 3, 0, false},
        {0.0, 3, 0, false},
        {QVariant(QDate()), 3, 0, true},
        {7, 4, 3, sp(2) + u("7")},
        {1234, 4, 3, sp(3)},
        {QVariant(), 4, 3, sp(3)},
        {3, 5, 0, 3},
        {u("abc"), 5, 0, QVariant()},
        {QVariant(), 5, 0, QVariant()},
        {QVariant(), 6, 0, QString()},
        {sp(2), 6, 0, QString()},
        {u("AB "), 6, 0, u("AB ")},
        {12, 6, 0, 12},
        {u("x"), 7, 0, QVariant()},
    };
    for (const auto& c : cases) {
        const QVariant got = FNC_FieldConv(c.value, c.kind, c.n);
        // A null variant and an empty string both read as empty text, so nullness is compared
        // separately; it is what tells the null of kind 5 from the empty string of kind 6.
        EXPECT_EQ(got.isNull(), c.expected.isNull()) << c.value.toString().toStdString() << " kind " << c.kind;
        EXPECT_EQ(got.toString(), c.expected.toString())
            << c.value.toString().toStdString() << " kind " << c.kind;
    }
    // The loop compares texts, where the number 12 and the string "12" look alike; this shows that
    // kind 6 keeps the integer type.
    EXPECT_EQ(FNC_FieldConv(12, 6, 0).typeId(), QMetaType::Int);
}

TEST(StrToNumber, CutsTimesAndDecimalsAndNeverFails)
{
    // The text is cut at the first colon or point, then trimmed, and what is left must be a whole
    // number within 16 bits. So "1.5:30" gives 1, "x1:30" gives 0 and "40000:00" gives 0. A
    // full-width blank is not trimmed away.
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"1:02.34", 1}, {"25.34", 25}, {"12.7", 12}, {"-5", -5},  {"", 0},
        {"40000", 0},   {" 7 ", 7},    {"+3", 3},    {"abc", 0},  {"-", 0},
        {"1e3", 0},     {"３", 0},     {"32767", 32767}, {"-32768", -32768},
        {"32768", 0},   {"-32769", 0}, {"007", 7},   {"-0", 0},   {"+", 0},
        {"2010 ", 2010}, {"123456789012345678901", 0}, {"5-", 0},
        {" 1:02.30 ", 1}, {"     .   ", 0}, {" :30", 0}, {"1.5:30", 1}, {"+2:00", 2}, {"-1.5", -1},
        {"40000:00", 0}, {"1 :30", 1},  {"x1:30", 0}, {"7\n", 7},  {"1\n:30", 1}, {"   ", 0}, {":", 0}, {" .5", 0},
        // right-aligned fields: runs of blanks of every length before the number
        {"    12", 12}, {"       1:02.33", 1}, {"        -7", -7}, {"         ", 0}, {"        :15", 0},
        {"    　5", 0}, {"     x", 0}, {"    +3 ", 3}, {"            ", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FNC_StrToInt(u(c.text)), c.expected) << c.text;
    EXPECT_EQ(FNC_StrToLng(u("40000")), 40000);
    // Written as a subtraction because 2147483648 does not fit an int before the minus sign is
    // applied.
    EXPECT_EQ(FNC_StrToLng(u("-2147483648")), -2147483647 - 1);
    EXPECT_EQ(FNC_StrToLng(u("2147483648")), 0);
    EXPECT_EQ(FNC_StrToLng(u("1:30.00")), 1);
    EXPECT_FLOAT_EQ(FNC_StrToSng(u(" 12.5")), 12.5f);
    // No cut at the colon here, unlike the integer conversions: the whole text must be a number.
    EXPECT_FLOAT_EQ(FNC_StrToSng(u("1:02")), 0.0f);
    // Rounded to four decimals: 12345.6 becomes 12346, hence 1.2346.
    EXPECT_DOUBLE_EQ(FNC_StrToCur(u("1.23456")), 1.2346);
    EXPECT_DOUBLE_EQ(FNC_StrToCur(u("x")), 0.0);
}

TEST(StrToNumber, TakesOnlyPlainDecimals)
{
    const struct {
        const char* text;
        float expected;
    } cases[] = {
        {"1.", 1.0f},   {".5", 0.5f},  {"-.5", -0.5f}, {"+2.25", 2.25f}, {"7\n", 7.0f},
        {".", 0.0f},    {"+", 0.0f},   {"1.2.3", 0.0f}, {"1 2", 0.0f},  {"--1", 0.0f},
        {"１.５", 0.0f}, {"1,5", 0.0f}, {"0x1A", 0.0f}, {"inf", 0.0f},  {"1.5a", 0.0f},
        {"  12.34 ", 12.34f}, {" 0.00", 0.0f}, {"-0", 0.0f}, {"65.43", 65.43f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(FNC_StrToSng(u(c.text)), c.expected) << c.text;
    // Short decimals are worked out without the full parse: the value must be the one it gives.
    for (const char* text : {"0.1", "0.3", "1234.56", "-98.7654321", "99999999999999.9", "0.000000000000001",
                             "123456789012345.6", "1.0000000000000001", "00000000000000000000.5"}) {
        const QString t = u(text);
        // Compared without tolerance: -98.7654321 scales to -987654.321, rounds to -987654 and
        // must give exactly -98.7654.
        EXPECT_EQ(FNC_StrToCur(t), std::nearbyint(t.toDouble() * 10000.0) / 10000.0) << text;
        EXPECT_EQ(FNC_StrToSng(t), static_cast<float>(t.toDouble())) << text;
    }
}

TEST(NumberChecks, IntCheckNumCharCheckAndRangeCheck)
{
    // Mode 1 wants a value above zero and refuses 40000, mode 0 also takes zero, and mode -1 takes
    // negatives and 40000. An unknown mode or a null value gives false.
    const struct {
        QVariant value;
        int mode;
        bool expected;
    } intCases[] = {
        {u("0"), 1, false}, {u("5"), 1, true},      {u("1.0"), 1, false}, {u("abc"), 1, false},
        {u("40000"), 1, false}, {u("-3"), -1, true}, {u("40000"), -1, true}, {u("0"), 0, true},
        {u("-1"), 0, false}, {5, 2, false},          {QVariant(), -1, false},
    };
    for (const auto& c : intCases)
        EXPECT_EQ(FNC_IntCheck(c.value, c.mode), c.expected) << c.value.toString().toStdString() << c.mode;

    QString allowed;
    EXPECT_TRUE(FNC_NumCharCheck(u("123"), allowed));
    // An empty list of extra characters comes back holding a single NUL character, so the caller's
    // string is changed by the call.
    EXPECT_EQ(allowed, QString(QChar(u'\0')));
    EXPECT_FALSE(FNC_NumCharCheck(u("1 2"), allowed));
    EXPECT_TRUE(FNC_NumCharCheck(QString(), allowed));
    QString blank = sp(1);
    EXPECT_TRUE(FNC_NumCharCheck(u("1 2"), blank));

    // Blank text counts as in range and comes back empty; otherwise the trimmed text is written
    // back.
    QString text = sp(3);
    EXPECT_TRUE(FNC_RangeCheck(text, 0, 59));
    EXPECT_TRUE(text.isEmpty());
    text = u(" 59 ");
    EXPECT_TRUE(FNC_RangeCheck(text, 0, 59));
    EXPECT_EQ(text, u("59"));
    text = u("60");
    EXPECT_FALSE(FNC_RangeCheck(text, 0, 59));
    text = u("x");
    EXPECT_FALSE(FNC_RangeCheck(text, 0, 59));
}

TEST(Dates, DateCheckAndFourDigitYears)
{
    EXPECT_TRUE(FNC_DateCheck(u("2026/02/03")));
    EXPECT_TRUE(FNC_DateCheck(u("2024/02/29")));
    EXPECT_FALSE(FNC_DateCheck(u("2026/2/3")));
    EXPECT_FALSE(FNC_DateCheck(u("2026/02/30")));
    EXPECT_FALSE(FNC_DateCheck(u("2025/02/29")));
    EXPECT_FALSE(FNC_DateCheck(u("2026-02-03")));

    // The year lands in the 2000s unless that would pass the reference year: with 2026, "26" gives
    // 2026 and "27" gives 1927.
    const struct {
        const char* yy;
        const char* expected;
    } cases[] = {{"26", "2026"}, {"27", "1927"}, {"00", "2000"}, {"5", "2005"}, {"", "2000"}, {"99", "1999"}};
    for (const auto& c : cases)
        EXPECT_EQ(FNC_Year4Digit(u(c.yy), 2026), u(c.expected)) << c.yy;
    EXPECT_EQ(FNC_Year4Digit(u("00"), 2000), u("2000"));
    EXPECT_EQ(FNC_Year4Digit(u("01"), 2000), u("1901"));
}

TEST(Small, Max3AndSwap)
{
    EXPECT_EQ(FNC_Max3(3, -1, 7), 7);
    // All negative, so a maximum that started from zero would fail.
    EXPECT_EQ(FNC_Max3(-4, -2, -9), -2);
    std::int32_t a = 1, b = 2;
    SUB_Swap(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

} // namespace
