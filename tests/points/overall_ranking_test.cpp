/*
 * Checks how stored totals become a ranked list and how corrections typed against that list go
 * back to the database. Each test fills a PointsMeet from SQL, then calls the ranking functions
 * through the swgene globals. A RankingSource names the settings code, the sex and either one
 * class or a set of classes to sum; the same source later decides which rows a correction is
 * written to.
 */
#include "points/overall_ranking.h"

#include "common/swgene.h"
#include "point_result_fixture.h"
#include "points/point_result_lookups.h"
#include "points_meet.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

using namespace pointstest;
using points::RankingSource;
using points::SkipRule;

// Classes 1 and 2 and the all-classes rows (class 0) of organisations 10 to 40.
QString seed()
{
    // In these rows sex '3' is the overall total, '1' men and '2' women, and the last number is
    // the correction. The row under settings code 32 gives organisation 10 a total of 99.0, which
    // would put it first in the overall list if the settings code were not filtered.
    return orgNamesSql() + totalSql(10, '3', 0, QStringLiteral("  25.0"), 2) + totalSql(20, '3', 0, QStringLiteral("  25.0"), 1) +
           totalSql(30, '3', 0, QStringLiteral("  25.4")) + totalSql(40, '3', 0, QString()) +
           totalSql(10, '1', 0, QStringLiteral("  12.0")) + totalSql(20, '1', 0, QStringLiteral("  12.0")) +
           totalSql(30, '1', 0, QString()) + totalSql(10, '2', 0, QStringLiteral("  13.0")) +
           totalSql(10, '3', 1, QStringLiteral("  10.0"), 4) + totalSql(10, '3', 2, QStringLiteral("  15.0"), 7) +
           totalSql(20, '3', 1, QStringLiteral("  25.0"), 3) + totalSql(30, '3', 2, QString()) +
           totalSql(20, '1', 1, QStringLiteral("   0.5")) + totalSql(30, '1', 2, QString()) +
           QStringLiteral("INSERT INTO SWPTOT (FLDA, FLDB, FLDC, FLDD, FLDE, FLDF) VALUES ('32', '%1', '3', 0, '  99.0', 0);")
               .arg(orgCode(10));
}

QStringList shown(const std::vector<points::RankingRow>& rows)
{
    // A line reads place|code|name|total|correction, with the code's padding trimmed.
    QStringList lines;
    for (const points::RankingRow& row : rows)
        lines << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(row.place)
                     .arg(row.code.trimmed(), row.name, points::totalCellText(row.tenths))
                     .arg(row.correction);
    return lines;
}

TEST(OverallRanking, ListsByTotalCorrectionAndCode)
{
    PointsMeet meet(seed());
    const points::TargetNames names(*swgene::gDB, QStringLiteral("31"));
    struct Case {
        std::string what;
        RankingSource source;
        SkipRule skip;
        QStringList rows;
    };
    // The correction orders equal totals, lower first, but does not split their place: 20 and 10
    // are both 2nd at 25.0. When classes are summed, organisation 10 gets 10.0 + 15.0 = 25.0 and
    // the larger of corrections 4 and 7. EmptyTotal drops a single empty total but keeps a sum of
    // empty ones as 0.0, while ZeroTotal drops both.
    const std::vector<Case> cases = {
        {"overall of every class: 25.4 above the tied 25.0s, ordered by correction; empty total left out",
         {QStringLiteral("31"), u'3', 0, {}},
         SkipRule::EmptyTotal,
         texts({"1|30|南水会|25.4|0", "2|20|西水会|25.0|1", "2|10|東水会|25.0|2"})},
        {"men: equal totals in code order, empty total left out",
         {QStringLiteral("31"), u'1', 0, {}},
         SkipRule::ZeroTotal,
         texts({"1|10|東水会|12.0|0", "1|20|西水会|12.0|0"})},
        {"men of class 1: half a point is not zero",
         {QStringLiteral("31"), u'1', 1, {}},
         SkipRule::ZeroTotal,
         texts({"1|20|西水会|0.5|0"})},
        {"women, no class filter", {QStringLiteral("31"), u'2', std::nullopt, {}}, SkipRule::ZeroTotal, texts({"1|10|東水会|13.0|0"})},
        {"classes 1 and 2 summed with the larger correction; an empty sum shows 0 overall",
         {QStringLiteral("31"), u'3', std::nullopt, {1, 2}},
         SkipRule::EmptyTotal,
         texts({"1|20|西水会|25.0|3", "1|10|東水会|25.0|7", "3|30|南水会|0.0|0"})},
        {"a class ticked twice counts once", {QStringLiteral("31"), u'3', std::nullopt, {1, 1}}, SkipRule::EmptyTotal,
         texts({"1|20|西水会|25.0|3", "2|10|東水会|10.0|4"})},
        {"summed men leave a zero sum out", {QStringLiteral("31"), u'1', std::nullopt, {1, 2}}, SkipRule::ZeroTotal,
         texts({"1|20|西水会|0.5|0"})},
        {"an empty class", {QStringLiteral("31"), u'3', 5, {}}, SkipRule::EmptyTotal, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(points::buildRanking(*swgene::gDB, c.source, c.skip, names)), c.rows) << c.what;
}

TEST(OverallRanking, CorrectionsGoToTheRowsOfTheirListLastEntryWinning)
{
    PointsMeet meet(seed());
    // Entries apply in order, so 10 ends at 0 and not 5. The blank entry sets 20 to 0 rather than
    // leaving 9, and code 99, which has no total row, gets none made for it.
    const std::vector<points::CorrectionEntry> journal = {
        {orgCode(10), QStringLiteral("5")}, {orgCode(20), QStringLiteral("9")}, {orgCode(10), QStringLiteral("0")},
        {orgCode(20), QString()}, {orgCode(40), QStringLiteral("3")}, {orgCode(99), QStringLiteral("1")}};
    points::storeCorrections(*swgene::gWs, *swgene::gDB, {QStringLiteral("31"), u'3', 0, {}}, journal);
    EXPECT_EQ(meet.dump(QStringLiteral("SELECT trim(FLDB), FLDC, FLDD, FLDF FROM SWPTOT WHERE FLDF <> 0 ORDER BY 1, 2, 3")),
              texts({"10|3|1|4", "10|3|2|7", "20|3|1|3", "40|3|0|3"}))
        << "class 0 overall rows of 10 and 20 are 0 now; other classes and sexes untouched";

    // Only classes 1 and 2 are written. The 0 expected for class 0 was stored by the call above;
    // the seed had 2 there.
    points::storeCorrections(*swgene::gWs, *swgene::gDB, {QStringLiteral("31"), u'3', std::nullopt, {1, 2}}, {{orgCode(10), QStringLiteral("2")}});
    EXPECT_EQ(meet.dump(QStringLiteral("SELECT FLDD, FLDF FROM SWPTOT WHERE FLDA = '31' AND FLDB = '%1' AND FLDC = '3' ORDER BY FLDD")
                            .arg(orgCode(10))),
              texts({"0|0", "1|2", "2|2"}))
        << "a summed list stores into every summed row";
}

TEST(OverallRanking, ThousandsOfTargetsInOneQuery)
{
    QString sql = orgNamesSql() + QStringLiteral("INSERT INTO SWPTOT (FLDA, FLDB, FLDC, FLDD, FLDE, FLDF) VALUES ");
    // Totals run from 1.0 to 500.0 and repeat every 500 targets, so each total is shared by 6000 /
    // 500 = 12 targets.
    for (int t = 1; t <= 6000; ++t)
        sql += QStringLiteral("('31', '%1', '3', 0, '%2', 0)%3")
                   .arg(orgCode(t))
                   .arg(QString::number(t % 500 + 1) + QStringLiteral(".0"), 6)
                   .arg(t == 6000 ? QLatin1Char(';') : QLatin1Char(','));
    PointsMeet meet(sql);
    QElapsedTimer clock;
    // Started after the seeding, so the limit covers only loading the names and building the list.
    clock.start();
    const points::TargetNames names(*swgene::gDB, QStringLiteral("31"));
    const auto rows = points::buildRanking(*swgene::gDB, {QStringLiteral("31"), u'3', 0, {}}, SkipRule::EmptyTotal, names);
    EXPECT_LT(clock.elapsed(), 2000);
    ASSERT_EQ(rows.size(), 6000u);
    EXPECT_EQ(rows.front().tenths, 5000);
    // Places skip over a tie: the twelve leaders are all 1st and the next target is 13th. That one
    // has 499.0, and a code without an organisation row gives an empty name, not a missing line.
    EXPECT_EQ(rows[11].place, 1) << "twelve targets share 500.0";
    EXPECT_EQ(rows[12].place, 13);
    EXPECT_EQ(rows[12].name, QString()) << "no organisation 499";
}

} // namespace
