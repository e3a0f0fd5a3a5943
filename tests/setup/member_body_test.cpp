#include "setup/member_body.h"

#include "platform/sjis/cp932.h"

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
    const std::vector<MemberBody> bodies = parseMemberBodies(bytes);
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(bodies[0].name, QStringLiteral("山形  "));
    EXPECT_EQ(bodies[1].number, 6);
    EXPECT_EQ(bodies[2].name, QStringLiteral("Aあい "));
    EXPECT_EQ(sjis::toCp932(bodies[2].name).size(), 6);
}
