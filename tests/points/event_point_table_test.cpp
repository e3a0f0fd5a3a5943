#include "points/event_point_table.h"

#include "common/swgene.h"
#include "point_result_fixture.h"
#include "points/point_result_lookups.h"
#include "points_meet.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

using namespace pointstest;
using points::EventSex;

// Events: 1 men's and 2 women's 50m 自由形 (kind 12), 3 men's 100m 背泳ぎ (23), 4 mixed 200m
// メドレーリレー (74), 5 women's 100m 平泳ぎ (33), 6 a men's event of no known stroke; event 7
// is not in the programme.
QString seed()
{
    return orgNamesSql() +
           QStringLiteral("INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, クラス番号) VALUES"
                          " (1, 1, '自由形', '  50m', '決勝', 0), (2, 2, '自由形', '  50m', '決勝', 0),"
                          " (3, 1, '背泳ぎ', ' 100m', '決勝', 0), (4, 3, 'メドレーリレー', ' 200m', '決勝', 0),"
                          " (5, 2, '平泳ぎ', ' 100m', '決勝', 1), (6, 1, '水球', ' 100m', '決勝', 0);") +
           subtotalSql(1, 10, 0, QStringLiteral("  10.0")) + subtotalSql(1, 20, 0, QStringLiteral("   8.0")) +
           subtotalSql(1, 30, 0, QString()) + subtotalSql(2, 10, 0, QStringLiteral("   7.0")) +
           subtotalSql(2, 30, 0, QStringLiteral("   5.5")) + subtotalSql(3, 20, 0, QStringLiteral("  10.0")) +
           subtotalSql(3, 20, 0, QStringLiteral("   2.0")) + subtotalSql(4, 30, 0, QStringLiteral("   6.5")) +
           subtotalSql(5, 40, 1, QStringLiteral("  12.0")) + subtotalSql(6, 10, 0, QStringLiteral("   9.0")) +
           subtotalSql(7, 40, 0, QStringLiteral("   4.0"));
}

QStringList shown(const points::EventPointTable& table)
{
    QStringList kinds;
    for (int kind : table.kinds)
        kinds << QString::number(kind);
    QStringList lines{kinds.join(QLatin1Char(','))};
    for (const points::EventTableRow& row : table.rows) {
        QStringList cells;
        for (int tenths : row.tenths)
            cells << points::eventCellText(tenths);
        lines << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(row.place)
                     .arg(row.code.trimmed(), row.name, points::eventCellText(row.totalTenths), cells.join(QLatin1Char(',')));
    }
    return lines;
}

TEST(EventPointTable, ColumnsByKindTotalsAndPlaces)
{
    PointsMeet meet(seed());
    const points::TargetNames names(*swgene::gDB, QStringLiteral("31"));
    struct Case {
        std::string what;
        std::optional<int> classNo;
        EventSex sex;
        QStringList table;
        std::vector<int> unrecognised;
    };
    const std::vector<Case> cases = {
        {"every event: men's and women's 50m share a column; 12.0 tied in code order",
         std::nullopt,
         EventSex::All,
         texts({"12,23,33,74", "1|20|西水会|20|8,12,,", "2|10|東水会|17|17,,,", "3|30|南水会|12|5.5,,,6.5",
                "3|40|北水会|12|,,12,"}),
         {6}},
        {"men's events", std::nullopt, EventSex::Men, texts({"12,23", "1|20|西水会|20|8,12", "2|10|東水会|10|10,"}), {6}},
        {"women's events", std::nullopt, EventSex::Women,
         texts({"12,33", "1|40|北水会|12|,12", "2|10|東水会|7|7,", "3|30|南水会|5.5|5.5,"}), {}},
        {"class 1", 1, EventSex::All, texts({"33", "1|40|北水会|12|12"}), {}},
        {"an empty class", 9, EventSex::All, texts({""}), {}},
    };
    for (const Case& c : cases) {
        const points::EventPointTable table =
            points::buildEventPointTable(*swgene::gDB, QStringLiteral("31"), c.classNo, c.sex, names);
        EXPECT_EQ(shown(table), c.table) << c.what;
        EXPECT_EQ(table.unrecognisedEvents, c.unrecognised) << c.what;
    }
}

TEST(EventPointTable, MoreThanTwentyEightKindsAndThousandsOfTargets)
{
    const char* strokes[] = {"自由形", "背泳ぎ", "平泳ぎ", "バタフライ"};
    const char* distances[] = {"25m", "50m", "100m", "200m", "300m", "400m", "800m", "1500m"};
    QString sql = orgNamesSql() + QStringLiteral("INSERT INTO プログラム (競技番号, 性別, 種目, 距離) VALUES ");
    for (int e = 0; e < 32; ++e)
        sql += QStringLiteral("(%1, 1, '%2', '%3')%4")
                   .arg(e + 1)
                   .arg(QString::fromUtf8(strokes[e / 8]), QString::fromUtf8(distances[e % 8]))
                   .arg(e == 31 ? QLatin1Char(';') : QLatin1Char(','));
    sql += QStringLiteral("INSERT INTO SWRSTN (FLDA, FLDB, FLDC, FLDD, FLDE) VALUES ");
    for (int t = 1; t <= 3000; ++t)
        sql += QStringLiteral("(%1, '31', '%2', 0, '   1.0')%3").arg(t % 32 + 1).arg(orgCode(t)).arg(t == 3000 ? QLatin1Char(';') : QLatin1Char(','));
    PointsMeet meet(sql);
    QElapsedTimer clock;
    clock.start();
    const points::TargetNames names(*swgene::gDB, QStringLiteral("31"));
    const auto table = points::buildEventPointTable(*swgene::gDB, QStringLiteral("31"), std::nullopt, EventSex::All, names);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(table.kinds.size(), 32u);
    EXPECT_EQ(table.kinds.back(), 48);
    ASSERT_EQ(table.rows.size(), 3000u);
    EXPECT_EQ(table.rows.back().place, 1) << "every target has 1.0";
    EXPECT_EQ(table.rows.front().code, orgCode(1)) << "equal totals in code order";
}

} // namespace
