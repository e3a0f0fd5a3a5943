#include "reports/source_row.h"

#include <gtest/gtest.h>

namespace {

// Rows read from one query share their column index: a value set on one row, under a
// known name or a new one, must stay on that row alone.
TEST(MapRow, RowsSharingColumnsKeepTheirOwnValues)
{
    const auto columns = std::make_shared<QHash<QString, qsizetype>>(
        QHash<QString, qsizetype>{{QStringLiteral("氏名"), 0}, {QStringLiteral("学年"), 1}});
    reports::MapRow first(columns, {QStringLiteral("山田"), 3});
    reports::MapRow second(columns, {QStringLiteral("佐藤"), 5});
    first.set(QStringLiteral("学年"), 4);
    second.set(QStringLiteral("学校"), QStringLiteral("中学"));

    EXPECT_EQ(first.value(QStringLiteral("学年")).toInt(), 4);
    EXPECT_EQ(second.value(QStringLiteral("学年")).toInt(), 5);
    EXPECT_TRUE(first.value(QStringLiteral("学校")).isNull());
    EXPECT_EQ(second.text(QStringLiteral("学校")), QStringLiteral("中学"));
    EXPECT_EQ(second.text(QStringLiteral("氏名")), QStringLiteral("佐藤"));
    EXPECT_TRUE(reports::MapRow().value(QStringLiteral("氏名")).isNull());
    EXPECT_EQ(reports::MapRow({{QStringLiteral("a"), 1}, {QStringLiteral("a"), 2}}).integer(QStringLiteral("a")), 2);
}

// A name's position, once looked up, serves the rows of that query alone: the same name read
// again from rows of another query finds its column there, and a name built at run time reads
// as the same literal does.
TEST(MapRow, RowsOfEachQueryReadTheirOwnColumns)
{
    using Columns = QHash<QString, qsizetype>;
    const auto nameFirst = std::make_shared<Columns>(Columns{{QStringLiteral("氏名"), 0}, {QStringLiteral("学年"), 1}});
    const auto yearFirst = std::make_shared<Columns>(Columns{{QStringLiteral("学年"), 0}, {QStringLiteral("氏名"), 1}});
    const reports::MapRow swimmer(nameFirst, {QStringLiteral("山田"), 3});
    const reports::MapRow team(yearFirst, {2, QStringLiteral("佐藤")});
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(swimmer.text(QStringLiteral("氏名")), QStringLiteral("山田")) << round;
        EXPECT_EQ(team.text(QStringLiteral("氏名")), QStringLiteral("佐藤")) << round;
        EXPECT_EQ(swimmer.integer(QStringLiteral("学年")), 3) << round;
        EXPECT_EQ(team.integer(QStringLiteral("学年")), 2) << round;
    }
    const QString built = QStringLiteral("学") + QStringLiteral("年");
    EXPECT_EQ(team.integer(built), 2);
    EXPECT_EQ(swimmer.integer(built), 3);
    EXPECT_TRUE(team.value(QStringLiteral("学校")).isNull());
}

} // namespace
