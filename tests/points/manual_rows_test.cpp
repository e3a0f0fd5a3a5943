/*
 * Checks the fixed-width text rows that hold hand-typed points, each figure in its own
 * six-character column. sampleRow builds a filled row, an edit function changes it in place, and
 * columns reads five figures back as one string. An edit works by difference: the change in the
 * typed figure is added to the totals that the grouping and the division flag select.
 */
#include "points/manual_rows.h"

#include "common/byte_text.h"

#include <gtest/gtest.h>

namespace {

using points::ManualSettings;

// A row of code " 5", subtotal 5.0, sex total 12.0, overall 20.0, class sex 7.0, class overall 9.0.
QString sampleRow()
{
    QString row = points::blankManualRow();
    SUB_ByteMidSet(row, points::kCodeAt, QStringLiteral(" 5"));
    SUB_ByteMidSet(row, points::kSubtotalAt, QStringLiteral("   5.0"));
    SUB_ByteMidSet(row, points::kSexTotalAt, QStringLiteral("  12.0"));
    SUB_ByteMidSet(row, points::kOverallAt, QStringLiteral("  20.0"));
    SUB_ByteMidSet(row, points::kClassSexAt, QStringLiteral("   7.0"));
    SUB_ByteMidSet(row, points::kClassOverallAt, QStringLiteral("   9.0"));
    return row;
}

// subtotal | sex | overall | class sex | class overall
QString columns(const QString& row)
{
    // Values keep their padding, so a blank column shows as six spaces between the bars.
    QStringList parts;
    for (int at : {points::kSubtotalAt, points::kSexTotalAt, points::kOverallAt, points::kClassSexAt, points::kClassOverallAt})
        parts << points::rowValue(row, at);
    return parts.join(QLatin1Char('|'));
}

TEST(ManualPointText, RightAlignedWithOneDecimalAndZeroShown)
{
    // The argument counts tenths, and 99999 is the largest that fits six characters.
    EXPECT_EQ(points::manualPointText(120), QStringLiteral("  12.0"));
    EXPECT_EQ(points::manualPointText(125), QStringLiteral("  12.5"));
    EXPECT_EQ(points::manualPointText(5), QStringLiteral("   0.5"));
    EXPECT_EQ(points::manualPointText(0), QStringLiteral("   0.0"));
    EXPECT_EQ(points::manualPointText(12345), QStringLiteral("1234.5"));
    EXPECT_EQ(points::manualPointText(99999), QStringLiteral("9999.9"));
}

// Subtotal 5.0 to 8.0 is a change of +3.0. Grouping 3 adds it to the sex and overall totals, 1 to
// the overall only, 2 to the sex only; the class columns follow the same choice if division is
// true. A sex total typed as 2.0 is a change of -10.0, so class sex 7.0 would become -3.0 and goes
// blank.
TEST(ManualRowEdits, CarryIntoTheColumnsTheGroupingAndClassesKeep)
{
    enum Edit { Subtotal, Sex, Overall };
    const struct {
        Edit edit;
        short grouping;
        bool division;
        const char* typed;
        const char* expected;
    } cases[] = {
        {Subtotal, 3, true, "8.0", "   8.0|  15.0|  23.0|  10.0|  12.0"},
        {Subtotal, 3, false, "8.0", "   8.0|  15.0|  23.0|   7.0|   9.0"},
        {Subtotal, 1, true, "8.0", "   8.0|  12.0|  23.0|   7.0|  12.0"},
        {Subtotal, 2, true, "8.0", "   8.0|  15.0|  20.0|  10.0|   9.0"},
        {Subtotal, 3, true, "0.7", "   0.7|   7.7|  15.7|   2.7|   4.7"},
        // Below zero leaves a total blank; a blank box counts 0 and blanks the subtotal.
        {Subtotal, 3, true, "", "      |   7.0|  15.0|   2.0|   4.0"},
        {Sex, 3, true, "2.0", "   5.0|   2.0|  20.0|      |   9.0"},
        {Sex, 1, true, "2.0", "   5.0|   2.0|  20.0|   7.0|   9.0"},
        {Overall, 3, true, "30.5", "   5.0|  12.0|  30.5|   7.0|  19.5"},
        {Overall, 2, true, "30.5", "   5.0|  12.0|  30.5|   7.0|   9.0"},
    };
    for (const auto& c : cases) {
        // The edits write into the row they get, so a reused row would take its differences from
        // the previous case.
        QString row = sampleRow();
        const ManualSettings settings{QStringLiteral("31"), 3, c.grouping, c.division};
        const QString typed = QString::fromUtf8(c.typed);
        const bool applied = c.edit == Subtotal ? points::SUB_SubtotalChange(row, typed, settings)
                             : c.edit == Sex    ? points::SUB_SexTotalChange(row, typed, settings)
                                                : points::SUB_OverallTotalChange(row, typed, settings);
        EXPECT_TRUE(applied);
        EXPECT_EQ(columns(row), QString::fromUtf8(c.expected)) << c.edit << " grouping " << c.grouping << " " << c.typed;
        EXPECT_EQ(FNC_ByteLen(row), points::kManualRowBytes);
    }
}

TEST(ManualRowEdits, ACarriedTotalPast9999IsRefusedAndTheRowKept)
{
    QString row = sampleRow();
    SUB_ByteMidSet(row, points::kOverallAt, QStringLiteral("9998.0"));
    const QString before = row;
    // The change of +4.0 would make the overall 10002.0. The sex total, 16.0, would still fit, yet
    // one total out of range cancels the whole edit.
    EXPECT_FALSE(points::SUB_SubtotalChange(row, QStringLiteral("9.0"), {QStringLiteral("31"), 3, 3, false}));
    EXPECT_EQ(row, before);
}

TEST(ManualRowEdits, ListedRowsAreFoundByNumberOrBySearchCode)
{
    std::vector<QString> rows(2, points::blankManualRow());
    SUB_ByteMidSet(rows[0], 1, QStringLiteral("05"));
    SUB_ByteMidSet(rows[1], 1, QStringLiteral("O'Neil"));
    // With 1 as last argument codes compare as numbers, so 5 finds 05; with 4 they compare as
    // whole texts, ignoring case and trailing blanks.
    EXPECT_EQ(points::findListedRow(rows, QStringLiteral("5"), 1), 0);
    EXPECT_EQ(points::findListedRow(rows, QStringLiteral("05"), 1), 0);
    EXPECT_EQ(points::findListedRow(rows, QStringLiteral("6"), 1), -1);
    EXPECT_EQ(points::findListedRow(rows, QStringLiteral("O'Neil  "), 4), 1);
    EXPECT_EQ(points::findListedRow(rows, QStringLiteral("o'NEIL"), 4), 1);
    EXPECT_EQ(points::findListedRow(rows, QStringLiteral("O'Nei"), 4), -1);
}

} // namespace
