/*
 * Checks the calculations behind the settings and the rows a new meet starts with, without opening
 * a database. The settings functions get plain values and return slots, lane texts, remark lines,
 * lane counts, ages or list positions. The initial functions return rows of column entries, which
 * the tests read by position, so the order of rows and columns is part of what is checked.
 */
#include "common/initial_rows.h"
#include "test_text.h"
#include "common/settings_values.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsValues, RecordLineSlots)
{
    struct Case { QVariant stored; short slot; };
    // Negative values map to their amount and positive ones to 10 more, so -10 to -1 use slots 10
    // to 1 and 1 to 10 use 11 to 20. Null, zero and text that is no number give 0.
    const Case cases[] = {{-3, 3}, {4, 14}, {QVariant(), 0}, {0, 0}, {-10, 10}, {10, 20}, {u("abc"), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(settings::recordLineSlot(c.stored), c.slot) << c.stored.toString().toStdString();
}

TEST(SettingsValues, LaneStringsByCourse)
{
    std::array<std::optional<settings::LaneBoxRow>, 10> none;
    EXPECT_EQ(settings::laneStrings(none).laneOrder, u("1234567890"));
    EXPECT_EQ(settings::laneStrings(none).seedingUse, u("1111111111"));

    std::array<std::optional<settings::LaneBoxRow>, 10> rows;
    for (int i = 0; i < 10; ++i)
        rows[i] = settings::LaneBoxRow{(i + 1) % 10, -1};
    rows[2]->usedBySeeding = 0;
    rows[4]->usedBySeeding = QVariant();
    rows[0]->box = 7;
    // A missing row falls back to its own position: the sixth digit stays 6 and its seeding flag
    // 1. A flag of 0 or null gives 2, here at places 3 and 5.
    rows[5].reset();
    const auto strings = settings::laneStrings(rows);
    EXPECT_EQ(strings.laneOrder, u("7234567890"));
    EXPECT_EQ(strings.seedingUse, u("1121211111"));
}

TEST(SettingsValues, PointSettingsCode)
{
    EXPECT_EQ(settings::pointSettingsCode(4, 3), u("43"));
    EXPECT_EQ(settings::pointSettingsCode(1, 1), u("11"));
    // Each part gives one digit, the last one: 12 contributes 2, which keeps the code at two
    // characters.
    EXPECT_EQ(settings::pointSettingsCode(12, 3), u("23"));
}

TEST(SettingsValues, RemarksLines)
{
    const QString crlf = u("ABC\r\nDEF");
    EXPECT_EQ(settings::remarksLine(crlf, 1), u("ABC"));
    EXPECT_EQ(settings::remarksLine(crlf, 2), u("DEF"));
    EXPECT_EQ(settings::remarksLine(crlf, 3), QString());
    EXPECT_EQ(settings::remarksLine(crlf, 5), QString());

    QString long120;
    // Changing letters make a shifted cut visible, which a run of one letter would hide: the lines
    // begin with a, y and w.
    for (int i = 0; i < 120; ++i)
        long120 += QChar(u'a' + i % 26);
    EXPECT_EQ(settings::remarksLine(long120, 1), long120.mid(0, 50));
    EXPECT_EQ(settings::remarksLine(long120, 2), long120.mid(50, 50));
    EXPECT_EQ(settings::remarksLine(long120, 3), long120.mid(100));
    EXPECT_EQ(settings::remarksLine(long120, 4), QString());

    const QString lateBreak = QString(51, QLatin1Char('x')) + u("\r\nY");
    EXPECT_EQ(settings::remarksLine(lateBreak, 1), QString(50, QLatin1Char('x')));
    // Double-byte characters count two bytes: 25 of them fill a line.
    EXPECT_EQ(settings::remarksLine(QString(30, QChar(u'あ')), 2), QString(5, QChar(u'あ')));
    // A double-byte character that would run past byte 50 begins the next line whole.
    const QString offByOne = u("x") + QString(30, QChar(u'あ'));
    EXPECT_EQ(settings::remarksLine(offByOne, 1), u("x") + QString(24, QChar(u'あ')));
    EXPECT_EQ(settings::remarksLine(offByOne, 2), QString(6, QChar(u'あ')));
}

TEST(SettingsValues, LanesInUse)
{
    // The three numbers are the lanes of the preliminaries, timed finals and finals, in that
    // order. A timed final takes the larger of the first two, so 10 and 8 give 10. Mode 2 gives 8
    // from 8, 7 and 10, and mode 3 gives the largest, 10.
    EXPECT_EQ(settings::lanesInUse(1, u(" 決勝 "), 8, 9, 6), 6);
    EXPECT_EQ(settings::lanesInUse(1, u("スイムオフ"), 8, 9, 6), 8);
    EXPECT_EQ(settings::lanesInUse(1, u("タイム決勝"), 8, 9, 6), 9);
    EXPECT_EQ(settings::lanesInUse(1, u("タイム決勝"), 10, 8, 6), 10) << "seeded over the preliminary lanes";
    EXPECT_EQ(settings::lanesInUse(1, u("準決勝"), 8, 10, 6), 10);
    EXPECT_EQ(settings::lanesInUse(2, QString(), 8, 7, 10), 8);
    EXPECT_EQ(settings::lanesInUse(3, QString(), 8, 7, 10), 10);
    EXPECT_EQ(settings::lanesInUse(4, QString(), 8, 7, 10), 0);
}

TEST(SettingsValues, AgeSchoolAndPages)
{
    EXPECT_EQ(settings::ageOn(u("2000/05/20"), u("2010/05/20")), 10);
    // The day before the birthday still counts as the lower age.
    EXPECT_EQ(settings::ageOn(u("2000/05/20"), u("2010/05/19")), 9);
    QString school = u(" 中学 ");
    EXPECT_EQ(settings::schoolAbbreviation(school, 2), u("中 2"));
    // The argument is trimmed in place, so the caller's text changes along with the returned
    // abbreviation.
    EXPECT_EQ(school, u("中学"));
    QString other = u("一般");
    EXPECT_EQ(settings::schoolAbbreviation(other, 3), u("3"));
    EXPECT_EQ(settings::pageDownTop(0, 10, 25), 10);
    // Paging down stops at the last full page: 25 rows less 10 give top row 15, not 20. A list
    // shorter than a page stays at 0, and paging up never goes below 0.
    EXPECT_EQ(settings::pageDownTop(10, 10, 25), 15);
    EXPECT_EQ(settings::pageDownTop(0, 10, 8), 0);
    EXPECT_EQ(settings::pageUpTop(5, 10), 0);
    EXPECT_EQ(settings::pageUpTop(25, 10), 15);
}

TEST(InitialRows, MeetNameAndRecordNames)
{
    // A name of blanks only counts as missing and is replaced by one built from the meet number.
    // The auto copy keeps the row alive after the temporary list is gone.
    const auto settingsRow = initial::meetSettingsRows(false, u("   "), u("07")).at(0);
    EXPECT_EQ(settingsRow.at(0).second.toString(), u("(新規大会No.07)"));
    EXPECT_EQ(settingsRow.size(), 26u);
    EXPECT_EQ(initial::meetSettingsRows(true, u("春季大会"), u("07")).at(0).at(0).second.toString(), u("春季大会"));

    const auto general = initial::recordNameRows(false);
    ASSERT_EQ(general.size(), 10u);
    EXPECT_EQ(general[5][2].second.toString(), u("大会"));
    EXPECT_EQ(general[5][3].second.toString(), u("GR"));

    const auto withClasses = initial::recordNameRows(true);
    // The 10 general rows are followed by 99 more, so the last index is 108 and carries number 99.
    // The name 大会 then stands in that row instead of general row 5.
    ASSERT_EQ(withClasses.size(), 109u);
    EXPECT_EQ(withClasses[5][2].second.toString(), QString());
    EXPECT_EQ(withClasses[108][0].second.toInt(), 99);
    EXPECT_EQ(withClasses[108][2].second.toString(), u("大会"));

    const auto lanes = initial::laneBoxRows();
    ASSERT_EQ(lanes.size(), 10u);
    EXPECT_EQ(lanes[9][1].second.toInt(), 0);
    EXPECT_EQ(lanes[2][1].second.toInt(), 3);
}

} // namespace
