/*
 * Checks the value rules behind the settings screen without opening it: defaults for stored
 * fields, the touch-pad choice that a pool forces, the entries of the record-line lists and the
 * Paralympics flags read from ini text. The tests call free functions with literal input and share
 * no state.
 */
#include "setup/meet_settings.h"

#include <gtest/gtest.h>

using namespace setup;

TEST(MeetSettingsGroups, EmptyFieldsShowTheirDefaults)
{
    // Indexed by the numeric value of Group, so the order here must follow the enum.
    const int expected[kGroupCount] = {1, 1, 8, 8, 8, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int g = 0; g < kGroupCount; ++g)
        EXPECT_EQ(shownValue(static_cast<Group>(g), QVariant()), expected[g]) << g;
    EXPECT_EQ(shownValue(Group::LanesFinal, 10), 10);
    // 10 is kept, but 11 is not accepted for this group, so its default 8 comes back.
    EXPECT_EQ(shownValue(Group::LanesFinal, 11), 8);
    EXPECT_EQ(shownValue(Group::PrintedNumber, QStringLiteral(" ")), 1);
}

TEST(MeetSettingsGroups, PoolForcesTouchPads)
{
    const TouchPadForcing outdoorShort = touchPadsForPool(4);
    EXPECT_EQ(outdoorShort.selected, 4);
    EXPECT_EQ(outdoorShort.enabledFirst, 3);
    const TouchPadForcing indoorLong = touchPadsForPool(1);
    EXPECT_EQ(indoorLong.selected, 1);
    EXPECT_EQ(indoorLong.enabledLast, 2);
}

TEST(RecordLines, StopAtTheFirstBlankNameAndAddClassEntries)
{
    const std::vector<GeneralRecordName> names{{1, QStringLiteral("世界"), QStringLiteral("WR")},
                                               {2, QStringLiteral("日本"), QStringLiteral("JR")},
                                               {3, QStringLiteral("  "), QStringLiteral("X")},
                                               {4, QStringLiteral("大会"), QStringLiteral("GR")}};
    const auto plain = recordLineEntries(names, false);
    ASSERT_EQ(plain.size(), 3u);
    EXPECT_EQ(plain[0].code, 0);
    // The name's number is negated, which keeps general names apart from the class codes 1 to 10.
    EXPECT_EQ(plain[2].code, -2);
    EXPECT_EQ(plain[2].mark, QStringLiteral("JR"));
    const auto withClasses = recordLineEntries(names, true);
    // One blank entry, two names and ten classes make 13; name 4 is not reached because name 3 is
    // blank.
    ASSERT_EQ(withClasses.size(), 13u);
    EXPECT_EQ(withClasses[3].text, QStringLiteral("ｸﾗｽ対象  1"));
    EXPECT_EQ(withClasses[12].text, QStringLiteral("ｸﾗｽ対象 10"));
    EXPECT_EQ(withClasses[12].code, 10);
}

TEST(Paralympics, IniValues)
{
    EXPECT_FALSE(paralympicsFromIni(QString(), QString()).frameShown);
    const ParalympicsFlags on = paralympicsFromIni(QStringLiteral("True"), QStringLiteral("False"));
    EXPECT_TRUE(on.frameShown);
    EXPECT_FALSE(on.use);
    EXPECT_TRUE(paralympicsFromIni(QStringLiteral("false"), QStringLiteral("1")).use); // exact, case-sensitive
    EXPECT_EQ(iniFlagText(true), QStringLiteral("True"));
}
