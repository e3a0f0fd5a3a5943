/*
 * Checks the conversion between points held as whole tenths and their stored blank-padded texts,
 * and the choice of the SWPSET mark field for a settings code.
 */
#include "points/point_text.h"

#include <gtest/gtest.h>

namespace {

using namespace points;

TEST(PointText, SubtotalAndTotalTexts)
{
    // Texts are right-aligned to six characters, so 125 becomes two blanks and 12.5. Zero and
    // negative sums give an empty text.
    const struct {
        int tenths;
        const char* text;
    } cases[] = {
        {125, "  12.5"}, {5, "   0.5"}, {10, "   1.0"}, {0, ""}, {-30, ""}, {99999, "9999.9"}, {1000, " 100.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pointText(c.tenths), QString::fromUtf8(c.text)) << c.tenths;
}

TEST(PointText, ReadsStoredTextsAsTenths)
{
    // Hundredths are rounded: 1.05 is 10.5 tenths and reads as 11. Empty or unreadable text counts
    // as 0.
    const struct {
        const char* text;
        int tenths;
    } cases[] = {
        {"  12.5", 125}, {"   0.0", 0}, {"", 0}, {"abc", 0}, {" 9.5", 95}, {"12.0", 120}, {"   1.05", 11},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pointTenths(QString::fromUtf8(c.text)), c.tenths) << c.text;
}

TEST(PointText, SystemValuesCarryOneBlankBelowTen)
{
    EXPECT_EQ(systemValueText(0), QStringLiteral(" 0.0"));
    EXPECT_EQ(systemValueText(95), QStringLiteral(" 9.5"));
    EXPECT_EQ(systemValueText(120), QStringLiteral("12.0"));
    EXPECT_EQ(systemValueText(999), QStringLiteral("99.9"));
}

TEST(PointText, MarkFieldPerSettingsCode)
{
    // Three fields per first digit, starting at FLDC: 43 lies 3 * 3 + 2 = 11 letters after C,
    // which is N. A second digit of 4 has no field.
    EXPECT_EQ(markField(QStringLiteral("11")), QStringLiteral("FLDC"));
    EXPECT_EQ(markField(QStringLiteral("13")), QStringLiteral("FLDE"));
    EXPECT_EQ(markField(QStringLiteral("21")), QStringLiteral("FLDF"));
    EXPECT_EQ(markField(QStringLiteral("43")), QStringLiteral("FLDN"));
    EXPECT_TRUE(markField(QStringLiteral("14")).isEmpty());
    EXPECT_TRUE(markField(QString()).isEmpty());
}

} // namespace
