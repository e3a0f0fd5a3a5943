/*
 * Packs relay teams and affiliations into fixed-width records and reads them back. Teams are
 * numbered anew by their order and stop at 999, while affiliations keep their numbers because
 * their place in the file is the number. Fields are cut or filled by CP932 bytes, not characters,
 * and schools travel as a one-digit code, so not every name returns as it was.
 */
#include "transfer/team_records.h"

#include <gtest/gtest.h>

namespace {

using transfer::Affiliation;
using transfer::RelayTeam;
using transfer::TransferRecord;

QByteArray blanks(int n) { return QByteArray(n, ' '); }

TEST(TeamRecordsTest, TeamStagingAndRecordByteForByte)
{
    // The name is cut to 16 bytes and the reading to 14, though each sits in a field of 20.
    const RelayTeam team{25, QStringLiteral("東京スイミングクラブABC"), QStringLiteral("ﾄｳｷｮｳｽｲﾐﾝｸﾞｸﾗﾌﾞ"),
                         QStringLiteral("中学")};
    // 東京スイミングク = 16 bytes; the reading is cut to 14 bytes
    const QByteArray name = QByteArray("\x93\x8c\x8b\x9e\x83\x58\x83\x43\x83\x7e\x83\x93\x83\x4f\x83\x4e", 16);
    const QByteArray reading = QByteArray("\xc4\xb3\xb7\xae\xb3\xbd\xb2\xd0\xdd\xb8\xde\xb8\xd7\xcc", 14);
    EXPECT_EQ(transfer::teamStageText(7, team), "007" + name + blanks(4) + reading + blanks(6) + "2");
    // Three places hold the number: 7 becomes 007, and of 1000 only the last three digits remain.
    EXPECT_EQ(transfer::teamStageText(1000, team).left(3), "000");
    EXPECT_EQ(transfer::teamStageKey(25), QStringLiteral("TM  25 "));

    // The team with number 0 is skipped, so team 25 takes the first record. The file is filled up
    // with blank records to 300.
    const auto records = transfer::teamRecords({{0, QStringLiteral("no number"), {}, {}}, team});
    ASSERT_EQ(records.size(), 300u);
    EXPECT_EQ(records[0].data(), name + blanks(4) + "2" + " " + reading + blanks(6) + blanks(214));
    EXPECT_TRUE(records[1].isBlank());
}

TEST(TeamRecordsTest, TeamsComeBackNumberedInOrderEvenPast300)
{
    std::vector<RelayTeam> teams;
    const QString schools[] = {QStringLiteral("大学"), QStringLiteral("小学"), QStringLiteral("高校"), QString()};
    // Source numbers are even, so a number carried over unchanged would show at once. n % 4 gives
    // team 1 小学, team 2 高校, team 3 no school and team 4 大学.
    for (int n = 1; n <= 1001; ++n)
        teams.push_back({n * 2, QStringLiteral("T") + QString::number(n), QStringLiteral("ﾃ"), schools[n % 4]});
    const auto records = transfer::teamRecords(teams);
    ASSERT_EQ(records.size(), 999u) << "teams past the 999th have no transfer number";
    const auto back = transfer::readTeamRecords(records);
    ASSERT_EQ(back.size(), 999u);
    EXPECT_EQ(back[0].number, 1);
    EXPECT_EQ(back[0].name, QStringLiteral("T1") + QString(28, QLatin1Char(' ')));
    EXPECT_EQ(back[0].reading, QStringLiteral("ﾃ") + QString(13, QLatin1Char(' ')));
    EXPECT_EQ(back[0].school, QStringLiteral("学童")) << "小学 comes back as 学童";
    EXPECT_EQ(back[1].school, QStringLiteral("高校"));
    EXPECT_EQ(back[2].school, QStringLiteral("    "));
    EXPECT_EQ(back[3].school, QStringLiteral("    ")) << "大学 comes back blank";
    EXPECT_EQ(back[700].number, 701);
    EXPECT_EQ(back[998].name.trimmed(), QStringLiteral("T999"));
}

TEST(TeamRecordsTest, AffiliationsKeepTheirNumbersUpTo1000)
{
    const std::map<int, Affiliation> source{
        {1, {QStringLiteral("Ａ水泳"), QStringLiteral("ｴｰｽｲｴｲ")}},
        {1000, {QStringLiteral("最後"), QStringLiteral("ｻｲｺﾞ")}},
        {1001, {QStringLiteral("過ぎ"), QStringLiteral("ｽｷﾞ")}},
        {12, {QString(), QStringLiteral("ﾖﾐﾀﾞｹ")}},
    };
    const auto records = transfer::affiliationRecords(source);
    ASSERT_EQ(records.size(), 200u);
    // Names fill the first 100 records, ten of 16 bytes in each: number 1000 is the tenth in
    // record index 99, at 9 * 16 + 1 = 145.
    EXPECT_EQ(records[99].bytes(145, 16), QByteArray("\x8d\xc5\x8c\xe3", 4) + blanks(12));
    // Readings follow in the next 100 records at 15 bytes each, so the tenth starts at 9 * 15 + 1
    // = 136.
    EXPECT_EQ(records[199].bytes(136, 15), QByteArray("\xbb\xb2\xba\xde", 4) + blanks(11));
    EXPECT_EQ(records[0].bytes(1, 16), QByteArray("\x82\x60\x90\x85\x89\x6a", 6) + blanks(10));
    EXPECT_EQ(records[0].bytes(161, 96), blanks(96));

    const auto back = transfer::readAffiliationRecords(records);
    // Numbers 1, 12 and 1000 return; 12 has a reading but no name, which is enough to keep it.
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back.at(1).name, QStringLiteral("Ａ水泳") + QString(10, QLatin1Char(' ')));
    EXPECT_EQ(back.at(1000).reading, QStringLiteral("ｻｲｺﾞ") + QString(11, QLatin1Char(' ')));
    EXPECT_EQ(back.at(12).reading.trimmed(), QStringLiteral("ﾖﾐﾀﾞｹ"));
    EXPECT_EQ(back.count(1001), 0u);
    EXPECT_TRUE(transfer::readAffiliationRecords({}).empty()) << "a missing file brings no affiliations";
}

} // namespace
