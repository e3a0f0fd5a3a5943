// The rows of the record and standard-time lists: fields, order, separators.

#include "print/record_list_rows.h"

#include "gui_app.h"
#include "meet_fixture.h"

#include <gtest/gtest.h>

using namespace print::records;

namespace {

// Row texts "number|stroke|distance|time" (separators "n|||"), for comparing order at a glance.
QStringList outline(const std::vector<reports::WorkRow>& rows)
{
    // Fields 1 to 4 only; the rest of a row is checked by index in the tests. A separator has a
    // number and nothing else, so it reads "3|||".
    QStringList texts;
    for (const auto& row : rows)
        texts << QStringLiteral("%1|%2|%3|%4").arg(row.at(1).toString(), row.at(2).toString(), row.at(3).toString(),
                                                     row.at(4).toString());
    return texts;
}

class RecordListRows : public ::testing::Test {
protected:
    RecordListRows() { guiApp(); }

    // Inserted out of list order on purpose: breaststroke stands before freestyle and 200m before
    // 50m, so a list that kept the table's order would fail. NULL and '' both appear as blank
    // fields, and the last two rows carry the categories 112 and 100 of the standard times.
    testsupport::MeetDatabase meet{QStringLiteral(R"(
INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録, 日付, 記録保持者, 所属, 会場) VALUES
  (0, 1, 1, '平泳ぎ', ' 100m', ' 1:01.0 ', '2020/01/02', '山田', '東京ＳＣ', '辰巳'),
  (0, 1, 1, '自由形', ' 200m', '1:50.00 ', NULL, '佐藤　次郎太郎左衛門三郎', '', ''),
  (0, 1, 1, '自由形', '  50m', '  22.00 ', '2019/08/10', '鈴木', NULL, NULL),
  (0, 2, 1, 'メドレーリレー', ' 400m', ' 3:40.0 ', '', 'チーム', '', ''),
  (0, 1, 2, '自由形', '  50m', '  25.00 ', '', '', '', ''),
  (112, 0, 1, '背泳ぎ', ' 100m', ' 1:10.0 ', '', '', '', ''),
  (100, 0, 1, '背泳ぎ', ' 100m', ' 1:20.01', '', '', '', '');
)")};
    // Declared after the meet because it opens that meet's file; members are built in this order
    // and destroyed in reverse.
    testsupport::OpenedMeet opened{meet.path()};
};

} // namespace

TEST_F(RecordListRows, StrokesInOrderWithSeparatorsBetweenAndAtTheEnd)
{
    const ListChoice choice{false, 0, QStringLiteral("優先記録"), 1, QStringLiteral("大会"), 1, QStringLiteral("2026/12/14 10:00")};
    const auto rows = listRows(choice);
    // Of the seven rows, three match sex 1, category 0 and record name 1. Freestyle takes numbers
    // 1 and 2, the shorter distance first, and breaststroke takes 4. Separators use up numbers 3
    // and 5, so the numbering runs on through them. The blank at the end of a stored time comes
    // out as "･".
    EXPECT_EQ(outline(rows), (QStringList{QStringLiteral("1|自由形|  50m|  22.00･"), QStringLiteral("2|自由形| 200m|1:50.00･"),
                                          QStringLiteral("3|||"), QStringLiteral("4|平泳ぎ| 100m| 1:01.0･"),
                                          QStringLiteral("5|||")}));
    // Holder whole beyond its usual 22 bytes, a blank affiliation empty, a missing date in its blank form.
    EXPECT_EQ(rows[1].at(5).toString(), QStringLiteral("佐藤　次郎太郎左衛門三郎"));
    EXPECT_EQ(rows[1].at(6).toString(), QString());
    EXPECT_EQ(rows[1].at(8).toString(), QStringLiteral("    /  /  "));
    // Two full-width characters count 4 bytes, so 18 blanks fill the 22.
    EXPECT_EQ(rows[0].at(5).toString(), QStringLiteral("鈴木") + QString(18, u' '));
    EXPECT_EQ(rows[0].at(9).toString(), QStringLiteral("男子"));
    EXPECT_EQ(rows[0].at(10).toString(), QStringLiteral("優先記録"));
    EXPECT_EQ(rows[0].at(11).toString(), QStringLiteral("大会記録一覧"));
    EXPECT_EQ(rows[0].at(12).toString(), QStringLiteral("2026/12/14 10:00"));
    EXPECT_FALSE(rows[2].contains(11)); // a separator sets no name or time
}

TEST_F(RecordListRows, MedleyRelaysAloneEndWithoutSeparatorAndStandardTimesReadTheirCategory)
{
    ListChoice medley{false, 0, QStringLiteral("優先記録"), 2, QStringLiteral("日本"), 1, QString()};
    EXPECT_EQ(outline(listRows(medley)), QStringList{QStringLiteral("1|メドレーリレー| 400m| 3:40.0･")});
    // Record name 2 has no women's row, and then the list is empty rather than a lone separator.
    medley.sex = 2;
    EXPECT_TRUE(listRows(medley).empty());

    // A standard time is stored under 100 plus its category: 12 reads the row of 112 and 0 the row
    // of 100. The second time already fills its last place with a digit, so no "･" is put there.
    const struct {
        int category;
        const char* time;
    } cases[] = {{12, " 1:10.0･"}, {0, " 1:20.01"}};
    for (const auto& c : cases) {
        const ListChoice standard{true, c.category, QStringLiteral("クラス"), 0, QString(), 1, QStringLiteral("t")};
        const auto rows = listRows(standard);
        // The stroke's one row and the separator after it. Standard rows hold the sex in field 5
        // and the print time in field 7, where record rows have them in 9 and 12.
        ASSERT_EQ(rows.size(), 2u) << c.category;
        EXPECT_EQ(rows[0].at(4).toString(), QString::fromUtf8(c.time));
        EXPECT_EQ(rows[0].at(5).toString(), QStringLiteral("男子"));
        EXPECT_EQ(rows[0].at(7).toString(), QStringLiteral("t"));
    }
}
