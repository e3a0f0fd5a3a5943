/*
 * Pins down the record array that fillKyogiInfo builds from a programme row and the fixed-width
 * lines that entryListLine prints, blanks included.
 */
#include "heats/current_event.h"

#include <gtest/gtest.h>

using namespace heats;

TEST(CurrentEvent, RecordOfAnEventRow)
{
    struct Case {
        const char* distance;
        const char* stroke;
        const char* round;
        int touchPad;
        const char* expected; // elements 1 2 3 4 5 7 8 9 12 14 joined by '|'
    };
    const std::vector<Case> cases = {
        {" 100m", "自由形", "予選", 3, " 12|1|3|1|1|4|4|8|2| 27"},
        {"  25m", "背泳ぎ", "タイム決勝", 1, " 12|1|1|2|2|4|1|7|2| 27"},
        {" 400m", "メドレーリレー", "決勝", 2, " 12|1|5|7|5|4|4|6|2| 27"},
        {"  50m", "平泳ぎ", "スイムオフ", 9, " 12|1|2|3|6|4|1|8|2| 27"},
    };
    for (const Case& c : cases) {
        ProgramRow row{12, 1, QString::fromUtf8(c.distance), QString::fromUtf8(c.stroke), QString::fromUtf8(c.round), 4, 2};
        std::array<QString, 21> info;
        // Element 6 is set beforehand because fillKyogiInfo must leave it untouched.
        info[6] = QStringLiteral("kept");
        // Element 9 is expected to be 7 for touchPad 1, 6 for 2, and 8 for both 3 and 9.
        fillKyogiInfo(info, row, 27, c.touchPad, {8, 7, 6});
        QStringList got;
        for (int i : {1, 2, 3, 4, 5, 7, 8, 9, 12, 14})
            got << info[static_cast<size_t>(i)];
        EXPECT_EQ(got.join(QLatin1Char('|')).toStdString(), c.expected) << c.distance << c.round;
        EXPECT_EQ(info[6], QStringLiteral("kept"));
    }
}

TEST(CurrentEvent, EntryListLines)
{
    // The name fills ten columns, a full-width character counting two, so four characters are
    // followed by two blanks and the separator.
    EXPECT_EQ(entryListLine(1, QStringLiteral("山田太郎"), 1, QStringLiteral("   21.00")),
              QStringLiteral("    1 山田太郎   (    1)    21.00"));
    // A sixth character is cut off, and a # in the time prints as 0.
    EXPECT_EQ(entryListLine(12, QStringLiteral("長谷川まどか"), 12345, QStringLiteral(" 1:02.3#")),
              QStringLiteral("   12 長谷川まど (12345)  1:02.30"));
    EXPECT_EQ(entryListLine(3, QString(), 7, QStringLiteral("99:99.99")), QStringLiteral("    3            (    7)         "));
}
