/*
 * Checks how the text of a layout file becomes records and how those records reach the shared
 * field arrays. The parser is tested on text alone, including its stopping rules and its limit of
 * 99 records, and the name check on short strings. The reading tests then go through a real file
 * in a temporary folder: they first fill row 1 of the global arrays with old values, call the
 * loader, and look for fields that were filled, reset or left over.
 */
#include "common/swgene.h"
#include "live/den_layout.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Plain counterpart of a parsed record, with C strings so that the case table stays short.
struct Expected {
    short flag;
    const char* position;
    short width;
    const char* text;
};

TEST(DenLayout, ParsesItemsByTheFileRules)
{
    const struct {
        const char* name;
        const char* text;
        std::vector<Expected> records;
    } cases[] = {
        {"one record a line", "0,\"0101\",3,\"ev\"\r\n1,\"0502\",10,\"name\"\r\n",
         {{0, "0101", 3, "ev"}, {1, "0502", 10, "name"}}},
        {"quoted text holds commas", "0,\"0101\",3,\"a,b\"\r\n", {{0, "0101", 3, "a,b"}}},
        {"leading blanks and unquoted items", "  0 ,  0203 , 4 , x y\n", {{0, "0203", 4, "x y"}}},
        {"items over several lines", "0\r\n\"0101\"\r\n3\r\n\"t\"\r\n", {{0, "0101", 3, "t"}}},
        {"cut record is not stored", "0,\"0101\",3,\"a\"\r\n0,\"0102\",", {{0, "0101", 3, "a"}}},
        {"flag that is no number ends the reading", "0,\"0101\",3,\"a\"\r\nx,\"0102\",3,\"b\"\r\n",
         {{0, "0101", 3, "a"}}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        const auto got = live::parseDenLayout(QString::fromUtf8(c.text));
        // The sizes must agree before the loop, because it indexes both lists by the same i.
        ASSERT_EQ(got.size(), c.records.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].flag, c.records[i].flag) << c.name;
            EXPECT_EQ(got[i].position, QString::fromUtf8(c.records[i].position)) << c.name;
            EXPECT_EQ(got[i].width, c.records[i].width) << c.name;
            EXPECT_EQ(got[i].text, QString::fromUtf8(c.records[i].text)) << c.name;
        }
    }
}

TEST(DenLayout, StopsAtNinetyNineRecords)
{
    QString text;
    // Each record carries its own number as width, so a last width of 99 proves that the first 99
    // were kept and the other 21 dropped.
    for (int n = 1; n <= 120; ++n)
        text += QStringLiteral("0,\"0101\",%1,\"\"\r\n").arg(n);
    const auto got = live::parseDenLayout(text);
    ASSERT_EQ(got.size(), 99u);
    EXPECT_EQ(got.back().width, 99);
}

TEST(DenLayout, LayoutNamesAreTwoDigitsAndALetter)
{
    // A lower-case letter is accepted as well.
    for (const char* good : {"17H", "11F", "13l"})
        EXPECT_TRUE(live::isDenLayoutName(QString::fromUtf8(good))) << good;
    // The full-width digits count as digits in Unicode, so this case fails a check that asks only
    // for a digit and not for 0 to 9.
    for (const char* bad : {"", "17", "17HH", "../", "1.F", "１７H", "A7H", "17/"})
        EXPECT_FALSE(live::isDenLayoutName(QString::fromUtf8(bad))) << bad;
}

class DenLayoutRead : public testing::Test {
protected:
    void SetUp() override
    {
        // Flag 0 marks a placed field, so an entry the loader forgets to reset would show up as
        // placed with the old text.
        for (int n = 1; n <= 99; ++n) { // leftovers of an earlier load
            swgene::gDenFlg[1][n] = 0;
            swgene::gDenPos[1][n] = QStringLiteral("9999");
            swgene::gDenWidth[1][n] = 7;
            swgene::gDenText[1][n] = QStringLiteral("old");
        }
    }
    QTemporaryDir dir;
};

TEST_F(DenLayoutRead, ShortFileFillsItsFieldsAndLeavesTheRestUnplaced)
{
    QFile f(dir.filePath(QStringLiteral("DEN17H.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Position and width both follow n: record 40 is written as "0040" with width 40.
    for (int n = 1; n <= 40; ++n)
        f.write(QStringLiteral("0,\"%1\",%2,\"項目\"\r\n").arg(n, 4, 10, QChar(u'0')).arg(n).toUtf8());
    // Closed before the loader opens it, so that the buffered bytes are in the file.
    f.close();

    live::SUB_DenLayoutRead(f.fileName(), 1);
    EXPECT_EQ(swgene::gDenFlg[1][40], 0);
    EXPECT_EQ(swgene::gDenPos[1][40], QStringLiteral("0040"));
    EXPECT_EQ(swgene::gDenWidth[1][40], 40);
    EXPECT_EQ(swgene::gDenText[1][40], QStringLiteral("項目"));
    // Field 41 is the first one the file does not reach. It gets flag 1, and its old text is gone.
    EXPECT_EQ(swgene::gDenFlg[1][41], 1);
    EXPECT_EQ(swgene::gDenPos[1][99], QString());
    EXPECT_EQ(swgene::gDenWidth[1][99], 0);
    EXPECT_EQ(swgene::gDenText[1][41], QString());
}

TEST_F(DenLayoutRead, MissingFileLeavesEveryFieldUnplacedAndIsNotCreated)
{
    const QString path = dir.filePath(QStringLiteral("DEN99Z.ini"));
    live::SUB_DenLayoutRead(path, 1);
    for (int n : {1, 50, 99}) {
        EXPECT_EQ(swgene::gDenFlg[1][n], 1) << n;
        EXPECT_EQ(swgene::gDenWidth[1][n], 0) << n;
        EXPECT_TRUE(swgene::gDenPos[1][n].isEmpty()) << n;
    }
    // Opening for reading must not leave an empty file behind.
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
