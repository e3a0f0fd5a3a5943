/*
 * Checks the table of points per target and event kind for a chosen class and sex. PointsMeet is
 * built from SQL first, then TargetNames and buildEventPointTable work on the swgene::gDB
 * connection, so the meet has to exist before either. One test flattens the tables to text and
 * compares them whole; the other builds a large table against a time limit.
 */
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

// The kinds come first, then one line per row as place|code|name|total|cells. A table without
// kinds or rows still gives one empty line, which is what class 9 expects.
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
        // The four texts go in through one arg call, so a percent sign followed by a digit in a
        // name stays as text.
        lines << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(row.place)
                     .arg(row.code.trimmed(), row.name, points::eventCellText(row.totalTenths), cells.join(QLatin1Char(',')));
    }
    return lines;
}

TEST(EventPointTable, ColumnsByKindTotalsAndPlaces)
{
    PointsMeet meet(eventSeedSql());
    const points::TargetNames names(*swgene::gDB, QStringLiteral("31"));
    struct Case {
        std::string what;
        std::optional<int> classNo;
        EventSex sex;
        QStringList table;
        std::vector<int> unrecognised;
    };
    // Target 10 has 10 in the men's table and 7 in the women's, both of kind 12, so that column
    // shows 17 for all events.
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
    QString sql = orgNamesSql() + menEventsOfKindsSql(32);
    sql += QStringLiteral("INSERT INTO SWRSTN (FLDA, FLDB, FLDC, FLDD, FLDE) VALUES ");
    // Targets are spread over events 1 to 32: t = 31 goes to event 32 and t = 32 to event 1.
    for (int t = 1; t <= 3000; ++t)
        sql += QStringLiteral("(%1, '31', '%2', 0, '   1.0')%3").arg(t % 32 + 1).arg(orgCode(t)).arg(t == 3000 ? QLatin1Char(';') : QLatin1Char(','));
    PointsMeet meet(sql);
    QElapsedTimer clock;
    // Started after the meet is filled, so the limit of 2000 ms covers the names and the table but
    // not the inserts.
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
