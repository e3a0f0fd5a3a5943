/*
 * Writes text and numbers into 256-byte records at positions counted from 1, then takes whole
 * records through a file. Text is cut and padded by CP932 bytes, numbers are stored little-endian
 * at whatever position is given, and a read stops at the requested record count or at the last
 * complete record.
 */
#include "transfer/transfer_record.h"

#include "platform/sjis/cp932.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using transfer::TransferRecord;

TEST(TransferRecordTest, TextFieldsAreCp932BytesCutWithoutSplittingACharacter)
{
    struct Case {
        const char* text;
        int width;
        QByteArray expected;
    };
    const Case cases[] = {
        {"AB", 4, "AB  "},
        {"水泳", 4, QByteArray("\x90\x85\x89\x6a", 4)},
        {"水泳", 3, QByteArray("\x90\x85 ", 3)},      // the second character would cross the end
        {"ｽｲﾑ大会", 4, QByteArray("\xbd\xb2\xd1 ", 4)}, // half-width kana take one byte
        {"", 2, "  "},
    };
    for (const Case& c : cases) {
        // Filled with # so that a write outside the field would change a neighbouring byte.
        TransferRecord record('#');
        record.setText(10, c.width, QString::fromUtf8(c.text));
        EXPECT_EQ(record.bytes(10, c.width), c.expected) << c.text;
        EXPECT_EQ(record.bytes(9, 1), "#") << c.text;
        EXPECT_EQ(record.bytes(10 + c.width, 1), "#") << c.text;
    }
}

TEST(TransferRecordTest, NumbersAreLittleEndianAndUnaligned)
{
    TransferRecord record(' ');
    record.setInt16(3, 2004);
    record.setInt16(5, -2);
    record.setFloat(7, 25.0f);
    // 2004 is 0x07D4 and is stored as D4 07, -2 as FE FF, and 25.0f, 0x41C80000, as 00 00 C8 41.
    EXPECT_EQ(record.bytes(3, 8), QByteArray("\xd4\x07\xfe\xff\x00\x00\xc8\x41", 8));
    EXPECT_EQ(record.int16(3), 2004);
    EXPECT_EQ(record.int16(5), -2);
    EXPECT_FLOAT_EQ(record.float32(7), 25.0f);
    // A two-byte number at position 256 would need byte 257.
    EXPECT_THROW(record.setInt16(256, 1), std::out_of_range);
}

TEST(TransferRecordTest, FilesHoldWholeRecordsOnlyAndAMissingFileNone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MCLASD.DAT"));
    TransferRecord first(' ');
    first.setText(1, 4, QStringLiteral("ABCD"));
    ASSERT_TRUE(transfer::writeRecordFile(path, {first, TransferRecord('x'), TransferRecord('y')}));
    EXPECT_EQ(QFileInfo(path).size(), 768);

    QFile file(path);
    // 700 bytes hold two records, 512 bytes, and 188 bytes of a third, which the reader drops.
    ASSERT_TRUE(file.resize(700)); // the third record is cut short
    const auto records = transfer::readRecordFile(path, 60);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].data(), first.data());
    EXPECT_EQ(records[1].data(), QByteArray(256, 'x'));

    EXPECT_EQ(transfer::readRecordFile(path, 1).size(), 1u);
    EXPECT_TRUE(transfer::readRecordFile(dir.filePath(QStringLiteral("NONE.DAT")), 60).empty());
}

} // namespace
