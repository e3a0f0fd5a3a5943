/*
 * Checks how member-body files are parsed and that the shipped file and the template meet agree.
 * Raw code page 932 bytes go through parseMemberBodies, which yields a number and a name padded to
 * six bytes for a line. The same parser then reads the file in the program folder, and its result
 * is compared with the table in the template database. The tests on that folder need the program's
 * files to be in place first.
 */
#include "setup/member_body.h"

#include "platform/sjis/cp932.h"
#include "tools/schema_script.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace setup;

TEST(MemberBodyFile, ParsesNumberAndSixByteName)
{
    QFile file(QStringLiteral(ZU_TEST_DATA_DIR "/setup/NEWNO.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<MemberBody> bodies = parseMemberBodies(file.readAll());
    ASSERT_EQ(bodies.size(), 4u);
    EXPECT_EQ(bodies[0].number, 1);
    EXPECT_EQ(bodies[0].name, QStringLiteral("北海道"));
    EXPECT_EQ(bodies[1].name, QStringLiteral("青森  ")); // a short name is padded
    EXPECT_EQ(bodies[2].number, 0);                       // "X3" is not a number
    EXPECT_EQ(bodies[3].name, QStringLiteral("宮城県"));   // bytes beyond 8 are ignored
}

TEST(MemberBodyFile, ItemRulesOfTheDelimitedLine)
{
    // A comma ends the item, quotes are dropped, a double-byte character crossing byte 8
    // becomes a blank, a line without CR and an empty line are taken as they come.
    const QByteArray bytes = sjis::toCp932(QStringLiteral("05山形,x\r\n\"06福島\"\r\n\r\n07Aあいう\n"));
    // The input has four line ends but gives three bodies, because the empty line yields none.
    const std::vector<MemberBody> bodies = parseMemberBodies(bytes);
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(bodies[0].name, QStringLiteral("山形  "));
    EXPECT_EQ(bodies[1].number, 6);
    // The digits take bytes 1 and 2, A byte 3, あ 4 and 5, い 6 and 7. The last character would need
    // bytes 8 and 9, so a blank fills byte 8.
    EXPECT_EQ(bodies[2].name, QStringLiteral("Aあい "));
    EXPECT_EQ(sjis::toCp932(bodies[2].name).size(), 6);
}

namespace {

const QString kProgramFolder = QStringLiteral(ZU_BINARY_DIR "/bin");

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(MemberBodyFile, ShippedBesideTheProgramInTheFileFormat)
{
    const QByteArray shipped = fileBytes(memberBodyFilePath(kProgramFolder, MemberBodyFile::New));
    EXPECT_EQ(shipped, fileBytes(QStringLiteral(ZU_SOURCE_DIR "/data/NEWNO.txt"))) << "installed byte for byte";
    EXPECT_FALSE(QFile::exists(memberBodyFilePath(kProgramFolder, MemberBodyFile::Old)));
    // If neither file could be read, the comparison above would hold for two empty arrays; this
    // assertion then stops the test.
    ASSERT_TRUE(shipped.endsWith("\r\n"));

    // Every line: the two-digit prefecture code in order, then a name of 2 to 6 bytes.
    QList<QByteArray> lines = shipped.split('\n');
    lines.removeLast(); // after the last CR LF
    ASSERT_EQ(lines.size(), 47);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        ASSERT_TRUE(lines[i].endsWith('\r')) << "line " << i + 1;
        const QByteArray line = lines[i].chopped(1);
        EXPECT_EQ(line.left(2), QByteArray::number(i + 1).rightJustified(2, '0'));
        EXPECT_GE(line.size(), 2 + 2);
        EXPECT_LE(line.size(), 2 + 6) << line.toHex().toStdString();
        // The parser ends an item at a comma and drops quotes, so either character would alter a
        // name.
        EXPECT_FALSE(line.contains(',') || line.contains('"'));
    }
    const std::pair<int, const char*> names[] = {{1, "北海道"}, {13, "東京"}, {14, "神奈川"}, {26, "京都"},
                                                 {27, "大阪"},   {30, "和歌山"}, {46, "鹿児島"}, {47, "沖縄"}};
    // Prefecture n stands at index n - 1; mid(2) skips its two code digits.
    for (const auto& [number, name] : names)
        EXPECT_EQ(sjis::fromCp932(lines[number - 1].chopped(1).mid(2)), QString::fromUtf8(name)) << number;
}

TEST(MemberBodyFile, TemplateMeetStartsWithTheShippedBodies)
{
    const std::vector<MemberBody> bodies = parseMemberBodies(fileBytes(memberBodyFilePath(kProgramFolder, MemberBodyFile::New)));
    ASSERT_FALSE(bodies.empty());
    QStringList expected;
    // This list keeps the file's order while the query sorts by number, so the two texts match
    // only if the file is in ascending order.
    for (const MemberBody& body : bodies)
        expected << QString::number(body.number) + QLatin1Char(':') + body.name;
    const QVariant stored = schema::queryValue(
        kProgramFolder + QStringLiteral("/Database/Swim.mdb"),
        QStringLiteral("SELECT group_concat(row, ',') FROM (SELECT 加盟団体番号 || ':' || 加盟団体名称 AS row "
                       "FROM 加盟団体 ORDER BY 加盟団体番号)"));
    EXPECT_EQ(stored.toString(), expected.join(QLatin1Char(',')));
    // Index 12 is number 13; 東京 takes four bytes, so two blanks fill the name.
    EXPECT_EQ(bodies.at(12).name, QStringLiteral("東京  "));
}
