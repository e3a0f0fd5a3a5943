/*
 * Checks how record rows are spread over a fixed set of table files and gathered from them again.
 * Stroke and distance choose the file, while category, name number and sex choose an 8-byte slot
 * within its 256-byte record. Rows that have no file or slot are dropped without an error.
 * carriedRecords tells beforehand which rows will travel, and readRecordTableFile turns one file
 * back into rows.
 */
#include "transfer/record_tables.h"

#include <gtest/gtest.h>

namespace {

using transfer::TableRecord;

// Leading blanks in distance and time belong to the values, which come back with them.
TableRecord row(int category, int nameNumber, int sex, const char* stroke, const char* distance, const char* time)
{
    return {category, nameNumber, sex, QString::fromUtf8(stroke), QString::fromUtf8(distance), QString::fromUtf8(time)};
}

TEST(RecordTablesTest, EachRecordLandsInItsSlotByteForByte)
{
    // The first three rows share M20100.DAT: the digit after M stands for the stroke and the last
    // four for the distance.
    const auto files = transfer::recordTableFiles({
        row(0, 2, 2, "背泳ぎ", " 100m", " 1:02.3+"),
        row(7, 1, 1, "背泳ぎ", " 100m", " 1:05.00"),
        row(10, 1, 2, "背泳ぎ", " 100m", " 1:09.99"),
        row(0, 1, 3, "リレー", " 400m", " 3:40.00"),
        row(0, 7, 1, "背泳ぎ", " 100m", " 0:59.00"),    // record name 7 does not travel
        row(1, 2, 1, "背泳ぎ", " 100m", " 0:58.00"),    // nor a class record of name 2
        row(0, 1, 1, "自由形", " 300m", " 3:00.00"),    // nor a distance without a file
        row(101, 1, 1, "背泳ぎ", " 100m", " 1:00.00"),  // nor a standard time
    });
    // The number of files does not depend on the rows; a file that gets no row is still there, but
    // blank.
    ASSERT_EQ(files.size(), 28u);
    ASSERT_EQ(transfer::recordTableFileNames().front(), QStringLiteral("M10025.DAT"));
    // The slots start at multiples of 8: offset 96 is slot 12 counted from 0, 184 is slot 23, and
    // 248 is slot 31, the last one.
    QByteArray back100(256, ' ');
    back100.replace(96, 8, " 1:02.3+");
    back100.replace(184, 8, " 1:05.00");
    back100.replace(248, 8, " 1:09.99");
    EXPECT_EQ(files.at(QStringLiteral("M20100.DAT")).data(), back100);
    QByteArray relay400(256, ' ');
    relay400.replace(88, 8, " 3:40.00");
    EXPECT_EQ(files.at(QStringLiteral("M60400.DAT")).data(), relay400) << "a mixed relay travels as women";
    EXPECT_TRUE(files.at(QStringLiteral("M10400.DAT")).isBlank());
    EXPECT_EQ(files.count(QStringLiteral("M10300.DAT")), 0u);
}

TEST(RecordTablesTest, TheRowsCarriedHaveASlotAndOfRowsOnOneSlotTheLast)
{
    QStringList carried;
    // The time field carries a tag here instead of a time, so the result shows which rows were
    // kept and in what order.
    for (const TableRecord& r : transfer::carriedRecords({
             row(0, 1, 2, "リレー", " 400m", "women"),
             row(0, 7, 1, "リレー", " 400m", "name 7"),
             row(0, 1, 3, "リレー", " 400m", "mixed"), // on the women's slot, and later
             row(11, 1, 1, "リレー", " 400m", "class 11"),
             row(0, 1, 1, "自由形", " 300m", "300m"),
             row(5, 1, 1, "リレー", " 400m", "class 5"),
         }))
        carried << r.time;
    EXPECT_EQ(carried, (QStringList{QStringLiteral("mixed"), QStringLiteral("class 5")}));
}

TEST(RecordTablesTest, RecordsComeBackWithClassesOnlyUnderClassDivision)
{
    const auto files = transfer::recordTableFiles({
        row(0, 6, 1, "平泳ぎ", "  50m", "   31.20"),
        row(10, 1, 2, "平泳ぎ", "  50m", "   35.01"),
        row(3, 1, 1, "平泳ぎ", "  50m", "   33.33"),
    });
    const auto& record = files.at(QStringLiteral("M30050.DAT"));
    const auto plain = transfer::readRecordTableFile(QStringLiteral("M30050.DAT"), record, false);
    // The record holds all three rows, but without class division just the one of category 0 is
    // returned.
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].nameNumber, 6);
    EXPECT_EQ(plain[0].stroke, QStringLiteral("平泳ぎ"));
    EXPECT_EQ(plain[0].distance, QStringLiteral("  50m"));
    EXPECT_EQ(plain[0].time, QStringLiteral("   31.20"));

    const auto classes = transfer::readRecordTableFile(QStringLiteral("M30050.DAT"), record, true);
    ASSERT_EQ(classes.size(), 3u);
    // Class 3 comes before class 10 although it was given after it, so the order of the input is
    // not kept.
    EXPECT_EQ(classes[1].category, 3);
    EXPECT_EQ(classes[1].sex, 1);
    EXPECT_EQ(classes[2].category, 10);
    EXPECT_EQ(classes[2].sex, 2);
    EXPECT_EQ(classes[2].time, QStringLiteral("   35.01")) << "the slot ending at byte 256 comes back whole";

    // A file name that matches no table gives no rows, even with a filled record.
    EXPECT_TRUE(transfer::readRecordTableFile(QStringLiteral("M80100.DAT"), record, true).empty());
}

} // namespace
