/*
 * Checks the text and value rules of the registers and the team screen without a database. The
 * register functions turn typed names into stored fields and list lines whose widths are counted
 * in bytes, with two for a full-width character. The team functions turn one screen input into
 * values for registering or for placing, build list rows and work out the paging. The expected
 * texts are spelled out blank by blank, since the padding is part of the result.
 */
#include "teams/register_text.h"
#include "teams/team_rules.h"

#include "test_text.h"

#include <gtest/gtest.h>

using namespace teams;

TEST(RegisterText, OrganisationNamesAreStoredInFixedWidths)
{
    const std::tuple<const char*, const char*> names[] = {
        {"東京水泳協会", "東京水泳協会"},       // seven full-width characters → six
        {"大阪市", "大阪市      "},             // three characters + six blanks
        {"", "            "},
        {"ab東京水泳協会", "ab東京水泳協"},     // the sixth full-width character would cross byte 12
        {"a東京水泳協会", "a東京水泳協 "},      // ... and becomes a blank
    };
    for (const auto& [typed, stored] : names)
        EXPECT_EQ(organisationStoredName(u(typed)), u(stored)) << typed;
    // The reading is 20 bytes wide: 13 half-width characters get seven blanks, and the longer text
    // loses what follows its twentieth.
    EXPECT_EQ(organisationStoredReading(u("ｵｵｻｶｼｽｲｴｲﾚﾝﾒｲ")), u("ｵｵｻｶｼｽｲｴｲﾚﾝﾒｲ       "));
    EXPECT_EQ(organisationStoredReading(u("ｵｵｻｶｼｽｲｴｲﾚﾝﾒｲｱﾀﾗｼｲｺﾄﾊﾞ")), u("ｵｵｻｶｼｽｲｴｲﾚﾝﾒｲｱﾀﾗｼｲｺﾄ"));
}

TEST(RegisterText, ListLines)
{
    // The number takes four columns and two blanks follow. The name field is 16 bytes, so 東京 gets
    // 12 blanks, and two more separate it from the reading.
    EXPECT_EQ(affiliationLine(12, u("東京"), u("ﾄｳｷｮｳ")), u("  12  東京") + QString(14, QLatin1Char(' ')) + u("ﾄｳｷｮｳ"));
    // Null name and reading become blanks, so the columns keep their places.
    EXPECT_EQ(affiliationLine(1000, QVariant(), QVariant()), u("1000                    "));
    // Here the number has three columns and the name is cut to eight bytes, 東京水泳.
    EXPECT_EQ(organisationLine(7, u("東京水泳協会"), u("ﾄｳｷｮｳ")), u("  7  東京水泳ﾄｳｷｮｳ       "));
}

TEST(TeamRules, StoredValuesByStrokeDistanceSexAndTime)
{
    // Index 0 means nothing chosen. Registering writes stroke and distance only when both are
    // chosen, and a time only when the sex is chosen as well. Placing writes what the boxes hold
    // and keeps the typed time. With both, a final 0 becomes # and a missing time 99:99.99.
    struct Case {
        const char* name;
        int stroke, distance, sex;
        const char* time;
        bool eventWritten;       // register
        const char* registered;  // register's entry time
        const char* placed;      // placement's entry time
    };
    const Case cases[] = {
        {"all chosen, a time", 1, 2, 1, " 1:02.35", true, " 1:02.35 ", " 1:02.35 "},
        {"last digit 0 gets the mark", 1, 2, 1, " 1:02.30", true, " 1:02.3# ", " 1:02.3# "},
        {"all chosen, no time", 2, 1, 2, "", true, "99:99.99 ", "99:99.99 "},
        {"distance empty", 1, 0, 1, " 1:02.35", false, "", " 1:02.35 "},
        {"stroke empty", 0, 2, 1, " 1:02.35", false, "", " 1:02.35 "},
        {"sex empty", 1, 2, 0, " 1:02.35", true, "", " 1:02.35 "},
    };
    const QString strokes[] = {QString(), u("リレー        "), u("メドレーリレー")};
    const QString distances[] = {QString(), u(" 100m"), u(" 200m")};
    for (const Case& c : cases) {
        TeamInput input;
        input.affiliationBox = u("  12");
        input.name = u("東京Ａ");
        input.strokeIndex = c.stroke;
        input.stroke = strokes[c.stroke];
        input.distanceIndex = c.distance;
        input.distance = distances[c.distance];
        input.sexIndex = c.sex;
        input.time = u(c.time);
        const TeamValues registered = registerValues(input);
        EXPECT_EQ(registered.affiliation, 12) << c.name;
        EXPECT_EQ(registered.stroke.has_value(), c.eventWritten) << c.name;
        EXPECT_EQ(registered.distance.has_value(), c.eventWritten) << c.name;
        EXPECT_EQ(registered.entryTime, u(c.registered)) << c.name;
        const TeamValues placed = placementValues(input);
        // The ? stands for a stroke that was not set, so it cannot pass for an empty one.
        EXPECT_EQ(placed.stroke.value_or(u("?")), strokes[c.stroke]) << c.name;
        EXPECT_EQ(placed.entryTime, u(c.placed)) << c.name;
    }
}

TEST(TeamRules, RowText)
{
    TeamRowSource team{5, 0, u("東京Ａ"), u("ﾄｳｷｮｳA"), u("中学"), u("メドレーリレー"), u(" 200m"), 2, u(" 2:10.3# "),
                       u("東京都"), std::nullopt};
    const QString row = teamRowText(team);
    EXPECT_TRUE(row.startsWith(u("   5      東京Ａ"))) << row.toStdString();
    // The stroke appears shortened in half-width kana, and the # of the stored time is shown as 0
    // again.
    EXPECT_TRUE(row.endsWith(u("ﾒﾄﾞﾚｰﾘﾚｰ  200m 女子   2:10.30 "))) << row.toStdString();
    team.stroke = u("リレー        ");
    team.entryTime = u("99:99.99 ");
    team.sex = 1;
    // The stored 99:99.99 means no time and is shown as blanks.
    EXPECT_TRUE(teamRowText(team).endsWith(u("ﾘﾚｰ") + QString(7, QLatin1Char(' ')) + u("200m 男子") + QString(11, QLatin1Char(' '))))
        << teamRowText(team).toStdString();
    EXPECT_TRUE(teamRowText(team).contains(u("東京都 中学"))) << teamRowText(team).toStdString();
}

TEST(TeamRules, PagingTwentyTeams)
{
    const int max = teamScrollMax(20);
    // The last page starts at 20 - 8 + 1 = 13, so it is still full.
    ASSERT_EQ(max, 13);
    int value = 1;
    // Paging moves by eight within 1 and 13: 9 + 8 = 17 stops at 13, and 5 - 8 stops at 1.
    const std::pair<bool, int> steps[] = {{true, 9}, {true, 13}, {true, 13}, {false, 5}, {false, 1}, {false, 1}};
    for (const auto& [down, expected] : steps) {
        value = down ? teamPageDown(value, max) : teamPageUp(value);
        EXPECT_EQ(value, expected);
    }
    EXPECT_EQ(teamPageDown(1, teamScrollMax(8)), 1); // one page only
    // Showing a team off the page: the 12th heads its page, the 13th and later the last page.
    const std::pair<int, int> shown[] = {{3, 1}, {8, 1}, {9, 9}, {12, 12}, {13, 13}, {14, 13}, {20, 13}};
    for (const auto& [ordinal, top] : shown)
        EXPECT_EQ(teamTopFor(ordinal, 20, max), top) << ordinal;
}
