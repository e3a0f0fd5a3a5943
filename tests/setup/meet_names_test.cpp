/*
 * Checks the meet period and meet-name helpers with fixed strings, without a database or a window.
 * In the period table a pair passes when both days are written as yyyy/mm/dd, exist in the
 * calendar and do not run backwards. Box texts are compared with stored values as they stand, so a
 * stored day in another spelling counts as a change.
 */
#include "setup/meet_names.h"

#include <gtest/gtest.h>

using namespace setup;

TEST(MeetPeriod, Check)
{
    struct Case {
        const char* first;
        const char* last;
        bool valid;
    } cases[] = {
        {"2026/08/01", "2026/08/01", true},  {"2026/08/01", "2026/08/03", true},
        {"2026/08/03", "2026/08/01", false}, {"2026/8/1", "2026/08/03", false},
        {"2026/02/30", "2026/03/01", false}, {"", "", false},
        {"2026/08/01", "", false},
    };
    // The streamed texts name the failing row, since all seven share this one source line.
    for (const Case& c : cases)
        EXPECT_EQ(periodValid(QString::fromUtf8(c.first), QString::fromUtf8(c.last)), c.valid) << c.first << c.last;
}

TEST(MeetPeriod, ShownFormAndChangeDetection)
{
    EXPECT_EQ(meetNameShown(QStringLiteral("2004/8/1"), 3), QStringLiteral("2004/08/01"));
    EXPECT_EQ(meetNameShown(QVariant(), 0), QString());
    EXPECT_EQ(meetNameShown(QStringLiteral("   "), 0), QString());

    // Index 3 holds the one day stored without leading zeros, so it alone makes the first
    // comparison differ.
    std::array<QVariant, 6> stored{QStringLiteral("大会"), QString(), QString(), QStringLiteral("2004/8/1"),
                                   QStringLiteral("2004/08/02"), QString()};
    MeetNameTexts boxes{QStringLiteral("大会"), QString(), QString(), QStringLiteral("2004/08/01"),
                        QStringLiteral("2004/08/02"), QString()};
    EXPECT_TRUE(meetNamesChanged(boxes, stored)); // the day shown in its normal form
    stored[3] = QStringLiteral("2004/08/01");
    EXPECT_FALSE(meetNamesChanged(boxes, stored));
    stored[5] = QVariant();
    EXPECT_TRUE(meetNamesChanged(boxes, stored)); // null never equals
}
