/*
 * Checks the plain functions behind the meet list, with no window or database. Meet records become
 * sorted text lines, the lines are read back into a table of numbers, and that table finds the
 * line to select. Separate checks cover the typed number, the stricter rule for deletion and the
 * bytes of the list file.
 */
#include "shell/meet_list.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

// Numbers are brought to two characters: "5" becomes "05" and "abc" keeps its last two, "bc". That
// one reads back as 0 and sorts last.
TEST(MeetList, LinesCarryTwoDigitNumbersNamesAndMarksInNumberOrder)
{
    const std::vector<MeetRecord> meets = {
        {QStringLiteral("abc"), MeetStatus::Named, QStringLiteral("文字の大会")},
        {QStringLiteral("5"), MeetStatus::Named, QStringLiteral(" 県大会 ")},
        {QStringLiteral("01"), MeetStatus::Unregistered, {}},
        {QStringLiteral("12"), MeetStatus::Maintenance, {}},
        {QStringLiteral("07"), MeetStatus::Damaged, {}},
    };
    const QStringList lines = meetListLines(meets);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("01 (大会名１が未登録)"));
    EXPECT_EQ(lines[1], QStringLiteral("05  県大会 ")); // the name as stored
    EXPECT_EQ(lines[2], QStringLiteral("07 (大会データが読めないため使用できません)"));
    EXPECT_EQ(lines[3], QStringLiteral("12 (現在ある端末でデータの保守中につき使用できません)"));
    EXPECT_EQ(lines[4], QStringLiteral("bc 文字の大会"));

    const std::vector<int> numbers = meetNumberTable(lines);
    EXPECT_EQ(numbers, (std::vector<int>{1, 5, 7, 12, 0}));
    EXPECT_EQ(lineOfNumber(numbers, 12), 3);
    EXPECT_EQ(lineOfNumber(numbers, 6), -1);
}

TEST(MeetList, SelectsTheMeetChosenLastOrTheFirst)
{
    const std::vector<int> numbers = {1, 5, 7};
    EXPECT_EQ(lineToSelect(numbers, 7), 2);
    EXPECT_EQ(lineToSelect(numbers, 9), 0);
    EXPECT_EQ(lineToSelect(numbers, 0), 0);
    EXPECT_EQ(lineToSelect({}, 5), -1);
    // "bc" reads as 0 and is never chosen again as the last meet
    EXPECT_EQ(lineToSelect({1, 0}, 0), 0);
}

TEST(MeetList, NumberBoxAcceptsOnlyOneToNinetyNine)
{
    struct Case {
        const char* box;
        std::optional<int> number;
    };
    const Case cases[] = {{" 1", 1},          {"05", 5},           {"99", 99},
                          {"0", std::nullopt}, {"100", std::nullopt}, {"", std::nullopt},
                          {"ab", std::nullopt}, {".", std::nullopt}, {"..", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(meetNumberOfBox(QString::fromUtf8(c.box)), c.number) << c.box;
    EXPECT_EQ(meetFolderName(5), QStringLiteral("05"));
    EXPECT_EQ(newMeetName(5), QStringLiteral("(新規大会No.5)"));
}

// Stricter than the number box: " 1" is accepted there, but here "5" and " 5" are refused, since
// the text becomes a folder name.
TEST(MeetList, DeletionTouchesOnlyTwoDigitMeetFolders)
{
    const char* refused[] = {".", "..", " 5", "5", "00", "bc", "../x", "1/", ""};
    for (const char* box : refused)
        EXPECT_FALSE(deletionFolderOfBox(QString::fromUtf8(box))) << box;
    EXPECT_EQ(deletionFolderOfBox(QStringLiteral("05")), QStringLiteral("05"));
}

TEST(MeetList, ListFileQuotesEveryLineInCodePage932)
{
    // Quotes inside a name are not doubled, and the last line also ends in CRLF.
    const QByteArray content =
        meetListFileContent({QStringLiteral("01 大会\"A\""), QStringLiteral("02 (大会名１が未登録)")});
    EXPECT_TRUE(content.startsWith(QByteArray("\"01 \x91\xe5\x89\xef\"A\"\"\r\n")));
    EXPECT_TRUE(content.endsWith(QByteArray("\x93\x6f\x98\x5e)\"\r\n")));
}

} // namespace
} // namespace shell
