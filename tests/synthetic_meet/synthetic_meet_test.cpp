// The synthetic meet holds what later benchmarks rely on: entries that belong to events of
// the programme, to swimmers of the right sex and class, in the stored entry-time form, and
// swimmers with and without an organisation (団体) that exists.

#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/sjis/byte_width.h"
#include "synthetic_meet/synthetic_meet.h"

#include <gtest/gtest.h>

namespace {

// Fills one small meet for each test and closes the connection it was filled through before the
// queries run.
struct SyntheticMeetTest : ::testing::Test {
    testsupport::MeetDatabase meet;
    synthetic::MeetCounts counts;
    void SetUp() override
    {
        auto db = dao::Database::open(meet.path());
        // The last value, 7, is the seed. It is fixed so that every run checks the same meet.
        counts = synthetic::fillMeet(*db, {150, 400, 12, 800, 40, 7});
        db->close();
    }
    // Returns the single number a query yields. Many of the queries count offending rows, so the
    // expected value is 0.
    long long number(const char* sql) const { return meet.value(QString::fromUtf8(sql)).toLongLong(); }
};

TEST_F(SyntheticMeetTest, EveryEntryBelongsToAnIndividualEventOfItsSwimmer)
{
    EXPECT_EQ(counts.entries, number("SELECT COUNT(*) FROM エントリー"));
    // The event has to agree in sex, stroke, distance and class at once, and instr(...) = 0 leaves
    // the relays out of the match.
    EXPECT_EQ(0, number("SELECT COUNT(*) FROM エントリー e WHERE NOT EXISTS (SELECT 1 FROM プログラム p"
                        " WHERE p.性別 = e.性別 AND p.種目 = e.種目 AND p.距離 = e.距離"
                        " AND p.クラス番号 = e.クラス番号 AND instr(p.種目, 'リレー') = 0)"));
    // The LEFT JOIN keeps entries whose swimmer does not exist, and IS NOT counts their NULL sex
    // as a mismatch; with <> the comparison would be NULL and the row would go unnoticed.
    EXPECT_EQ(0, number("SELECT COUNT(*) FROM エントリー e LEFT JOIN 選手マスター s ON s.選手番号 = e.選手番号"
                        " WHERE s.性別 IS NOT e.性別"));
    EXPECT_EQ(0, number("SELECT COUNT(*) FROM (SELECT 選手番号, 種目, 距離 FROM エントリー"
                        " GROUP BY 1, 2, 3 HAVING COUNT(*) > 1)"));
    // saveSwimmer refuses a swimmer with eleven stored entry rows, so a generated swimmer may have
    // ten at most.
    EXPECT_GE(10, number("SELECT MAX(n) FROM (SELECT COUNT(*) n FROM エントリー GROUP BY 選手番号)"));
}

TEST_F(SyntheticMeetTest, EntryTimesAndStrokesAreInTheirStoredForms)
{
    auto db = dao::Database::open(meet.path(), false, true);
    auto rs = db->openRecordset(QStringLiteral("SELECT 種目, エントリータイム FROM エントリー"), dao::RecordsetType::Snapshot);
    int marked = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const QString stroke = rs.field(0).toString();
        const QString time = rs.field(1).toString();
        // The width is counted in Shift-JIS bytes: 背泳ぎ takes 6 and is followed by 8 spaces.
        ASSERT_EQ(14, sjis::byteWidth(stroke)) << stroke.toStdString();
        ASSERT_EQ(9, time.size()) << time.toStdString();
        ASSERT_EQ(QLatin1Char(' '), time.at(8));
        ASSERT_TRUE(time == QStringLiteral("99:99.99 ")
                    || QStringLiteral("123456789#&").contains(time.at(7))) << time.toStdString();
        ASSERT_EQ(QLatin1Char('.'), time.at(5));
        if (time.at(7) == QLatin1Char('#') || time.at(7) == QLatin1Char('&'))
            ++marked;
    }
    // Without a single # or & time the checks above would pass and leave the marked forms
    // untested.
    EXPECT_GT(marked, 0);
}

TEST_F(SyntheticMeetTest, RelayTeamsSwimInRelayEventsWithLegsOfTheirAffiliation)
{
    EXPECT_EQ(0, number("SELECT COUNT(*) FROM チームマスター WHERE instr(種目, 'リレー') = 0"));
    // The inner join drops teams whose first leg is 0, so the count below has to show that some
    // teams do have one.
    EXPECT_EQ(0, number("SELECT COUNT(*) FROM チームマスター t JOIN 選手マスター s ON s.選手番号 = t.第1泳者"
                        " WHERE s.所属1 <> t.所属番号 OR s.性別 <> t.性別"));
    EXPECT_GT(number("SELECT COUNT(*) FROM チームマスター WHERE 第1泳者 > 0"), 0);
}

TEST_F(SyntheticMeetTest, SwimmersOfEverySecondClubBelongToItsOrganisation)
{
    EXPECT_EQ(0, number("SELECT COUNT(*) FROM 選手マスター s LEFT JOIN 団体 d ON d.団体番号 = s.団体番号"
                        " WHERE s.団体番号 <> 0 AND d.団体番号 IS NULL"));
    // Clubs with an odd number have an organisation of the same number and even ones have none: a
    // swimmer of club 5 has 5, one of club 6 has 0.
    EXPECT_EQ(0, number("SELECT COUNT(*) FROM 選手マスター WHERE 団体番号 <> CASE 所属1 % 2 WHEN 1 THEN 所属1 ELSE 0 END"));
    EXPECT_GT(number("SELECT COUNT(*) FROM 選手マスター WHERE 団体番号 >= 1"), 0);
    EXPECT_GT(number("SELECT COUNT(*) FROM 選手マスター WHERE 団体番号 = 0"), 0);
}

TEST(SyntheticMeet, SameSeedGivesTheSameMeet)
{
    // Each call fills a database of its own, so equal digests can come only from the seed and not
    // from shared rows.
    auto digest = [](unsigned seed) {
        testsupport::MeetDatabase meet;
        auto db = dao::Database::open(meet.path());
        synthetic::fillMeet(*db, {40, 60, 5, 100, 5, seed});
        db->close();
        return meet.value(QStringLiteral("SELECT group_concat(氏名 || 生年月日, ',') FROM 選手マスター")).toString();
    };
    EXPECT_EQ(digest(3), digest(3));
    // A different seed must change the names or birth dates; otherwise the equality above would
    // hold even if the seed were ignored.
    EXPECT_NE(digest(3), digest(4));
}

} // namespace
