/*
 * Checks the correction list of one event, from choosing its targets to storing a corrected
 * subtotal and rebuilding the totals. SUB_CheckList_Make turns results into fixed-width rows,
 * storeCorrection saves a typed subtotal and refreshes such a row, and SUB_Soukei_Recalc sums the
 * subtotals again into SWPTOT. The tests run on a seeded meet whose Options set the unit and the
 * grouping, while ScriptedMessageBoxes supplies answers and records what was shown.
 */
#include "points/point_correction.h"

#include "common/swgene.h"
#include "gui_app.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "points/total_recompute.h"
#include "points_meet.h"

#include <gtest/gtest.h>

namespace {

using pointstest::Options;
using pointstest::PointsMeet;

// Target codes are stored padded to 20 characters, so the SQL comparisons here need the same
// padding.
QString code20(const char* code) { return QString::fromUtf8(code).leftJustified(20, QLatin1Char(' ')); }

QStringList texts(const std::vector<const char*>& lines)
{
    QStringList list;
    for (const char* line : lines)
        list << QString::fromUtf8(line);
    return list;
}

// Event 1 men's, 2 women's, 3 mixed. Results of event 1: organisation 10 first, 30 twice
// (its best second), 40 disqualified, with no time and with an empty status.
const QString kMeet = QStringLiteral(
    "INSERT INTO 団体 (団体番号, 団体名) VALUES (10, '東'), (30, '西'), (40, '南');"
    "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, クラス番号) VALUES"
    " (1, 1, '自由形', ' 100m', '決勝', 2), (2, 2, '自由形', ' 100m', '決勝', 2), (3, 3, 'リレー', ' 200m', '決勝', 0);"
    "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, ゴール, 事由入力ステータス) VALUES"
    " (1, 1, 2, 6, ' 1:01.00', 0), (1, 2, 1, 1, ' 1:00.00', 0), (1, 1, 3, 7, ' 1:00.50', 0),"
    " (1, 1, 4, 8, '   59.00', 2), (1, 1, 5, 9, '99:99.99', 0), (1, 1, 6, 10, ' 1:02.00', NULL),"
    " (1, 1, 7, 11, '', 0);");

QString subtotalsSql()
{
    // Organisation 10 has subtotals of 10.0 + 4.0 + 2.0 = 16.0 but a stored overall of 25.0. The
    // gap shows whether a total is rebuilt or merely adjusted: typing 12.5 for event 1 must give
    // 18.5, where adding the difference would give 27.5.
    return QStringLiteral("INSERT INTO SWRSTN (FLDA, FLDB, FLDC, FLDD, FLDE) VALUES"
                          " (1, '31', '%1', 0, '  10.0'), (1, '31', '%2', 0, '   8.0'), (2, '31', '%1', 0, '   4.0'),"
                          " (3, '31', '%1', 0, '   2.0');"
                          "INSERT INTO SWPTOT (FLDA, FLDB, FLDC, FLDD, FLDE, FLDF) VALUES"
                          " ('31', '%1', '3', 0, '  25.0', 2), ('31', '%1', '1', 0, '  15.0', 0),"
                          " ('31', '%1', '2', 0, '   4.0', 0), ('31', '%2', '3', 0, '   8.0', 0);")
        .arg(code20(" 10"), code20(" 30"));
}

class CheckList : public ::testing::Test {
protected:
    void SetUp() override { guiApp(); }
    // A new fixture is made for each test, so the record starts empty; a test that loops over
    // cases has to clear it itself.
    ui::ScriptedMessageBoxes boxes;
};

TEST_F(CheckList, HandOverLinesAndTotalHeadings)
{
    // The closing digits carry the values: 6 is the stroke, 2 the sex and 12 the class. The sex
    // comes from there and not from the text, which says 男子.
    const QString line = QStringLiteral("  1 男子  100m 自由形         タイム決勝 ") + QString(62, QLatin1Char(' ')) +
                         QStringLiteral("6212");
    const points::CheckListEvent event = points::readCheckListLine(line);
    EXPECT_EQ(event.event, 1);
    EXPECT_EQ(event.stroke, 6);
    EXPECT_EQ(event.sex, QStringLiteral("2"));
    EXPECT_EQ(event.classNo, 12);

    // Grouping 1 ignores the sex. For mixed events the heading has four spaces in place of the two
    // sex characters.
    const struct {
        short grouping;
        const char* sex;
        const char* heading;
    } cases[] = {{1, "1", "総合総計"}, {1, "2", "総合総計"}, {2, "1", "男子総計"}, {3, "2", "女子総計"}, {3, "3", "    総計"}};
    for (const auto& c : cases)
        EXPECT_EQ(points::checkListTotalHeading(c.grouping, QString::fromUtf8(c.sex)), QString::fromUtf8(c.heading))
            << c.grouping << " " << c.sex;
}

TEST_F(CheckList, TargetsFollowTheResultsOnceEachWithTheTotalOfTheGrouping)
{
    // Targets stand in order of their best counted result, so 30 appears once. Organisation 40
    // comes last with blank points, although its disqualified 59.00 is the fastest time. Grouping
    // 1 shows the overall total and grouping 2 the men's; 30 has no men's total row, so that
    // column stays blank.
    const struct {
        int grouping;
        QStringList rows;
    } cases[] = {
        {1,
         {code20(" 10") + QStringLiteral("東                    10.0  25.0      "),
          code20(" 30") + QStringLiteral("西                     8.0   8.0      "),
          code20(" 40") + QStringLiteral("南                                    ")}},
        {2,
         {code20(" 10") + QStringLiteral("東                    10.0  15.0      "),
          code20(" 30") + QStringLiteral("西                     8.0            "),
          code20(" 40") + QStringLiteral("南                                    ")}},
    };
    for (const auto& c : cases) {
        PointsMeet meet(kMeet + subtotalsSql(), Options{3, c.grouping});
        const auto rows = points::SUB_CheckList_Make({1, 1, QStringLiteral("1"), 0});
        ASSERT_TRUE(rows.has_value());
        EXPECT_EQ(QStringList(rows->begin(), rows->end()), c.rows) << "grouping " << c.grouping;
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(CheckList, UnitsThatListNothingForSomeResults)
{
    // Unit 2: swimmer 5's affiliation 99 has no row; unit 4: a relay has no search code.
    const QString sql = kMeet + QStringLiteral(
        "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, ゴール, 事由入力ステータス) VALUES"
        " (2, 1, 1, 5, ' 1:00.00', 0), (2, 1, 2, 6, ' 1:01.00', 0), (3, 1, 1, 1, ' 2:00.00', 0);");
    PointsMeet meet(sql, Options{2, 1});
    // Swimmer 5 is faster but has no affiliation row, so the result is passed over and only
    // swimmer 6's affiliation, 8, is listed.
    auto rows = points::SUB_CheckList_Make({2, 1, QStringLiteral("2"), 0});
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->front().left(24), QStringLiteral("   8") + QString(16, QLatin1Char(' ')) + QStringLiteral("B   "));
    meet.apply(Options{4, 1});
    rows = points::SUB_CheckList_Make({3, 6, QStringLiteral("3"), 0});
    // An empty list is still a value; no value at all is the answer when there are too many
    // targets.
    ASSERT_TRUE(rows.has_value());
    EXPECT_TRUE(rows->empty());
}

TEST_F(CheckList, MoreThanAThousandTargetsIsReported)
{
    // Numbers 1000 to 2000 make 1001 swimmers, each with a search code of its own. Unit 4 makes
    // each code a target, which takes the list just past the limit.
    const QString many = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
        " INSERT INTO 選手マスター (選手番号, 検索コード) SELECT i, 'C' || i FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
        " INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, ゴール, 事由入力ステータス)"
        " SELECT 1, i, 1, i, ' 1:00.00', 0 FROM n;");
    PointsMeet meet(kMeet + many, Options{4, 1});
    EXPECT_FALSE(points::SUB_CheckList_Make({1, 1, QStringLiteral("1"), 0}).has_value());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("計算対象が1000件を超えるため、一覧を表示できません。"));
}

// A suite name in TEST_F must be a fixture class, so this gives the same fixture a second name.
class Correction : public CheckList {};

TEST_F(Correction, StoresTheSubtotalAndRebuildsTheTotalsFromAllSubtotals)
{
    // Grouping 1 shows the overall sum, 0.5 + 4.0 + 2.0 = 6.5. Under grouping 2 the overall row
    // stays at 25.0, though the subtotals now add up to 6.0, because only the sex totals are
    // rebuilt. The correction in FLDF, 2 for the overall row, survives each rebuild.
    const struct {
        int grouping;
        const char* typed;
        std::vector<const char*> subtotalsOfTen;
        std::vector<const char*> totalsOfTen;
        const char* refreshed; // subtotal and shown total
    } cases[] = {
        // Overall: 12.5 + 4.0 + 2.0 (mixed counts overall only); a men's row is kept, none made,
        // and the men's total the list shows, having no row, reads 0.0 from the start of its field.
        {3, "12.5", {"1|31|[  12.5]", "2|31|[   4.0]", "3|31|[   2.0]"}, {"2|[   4.0]|0", "3|[  18.5]|2"}, "  12.50.0   "},
        {1, "0.5", {"1|31|[   0.5]", "2|31|[   4.0]", "3|31|[   2.0]"}, {"2|[   4.0]|0", "3|[   6.5]|2"}, "   0.5   6.5"},
        // A zero subtotal and a zero total are stored empty and shown blank.
        {2, "0", {"1|31|[]", "2|31|[   4.0]", "3|31|[   2.0]"}, {"1|[]|0", "2|[   4.0]|0", "3|[  25.0]|2"}, "            "},
    };
    for (const auto& c : cases) {
        PointsMeet meet(kMeet + subtotalsSql(), Options{3, c.grouping});
        // Without this row the men's total must not be created; only the grouping 2 case puts it
        // back, to see it emptied.
        meet.exec(QStringLiteral("DELETE FROM SWPTOT WHERE FLDC = '1'"));
        if (c.grouping == 2)
            meet.exec(QStringLiteral("INSERT INTO SWPTOT (FLDA, FLDB, FLDC, FLDD, FLDE, FLDF) VALUES ('31', '%1', '1', 0, '  15.0', 0)")
                          .arg(code20(" 10")));
        // The name is left blank so that characters and bytes coincide; with a kanji name, mid(40,
        // 12) below would miss the figures.
        QString row = code20(" 10") + QString(38, QLatin1Char(' '));
        ASSERT_TRUE(points::storeCorrection(1, 0, QStringLiteral("1"), code20(" 10"), QString::fromUtf8(c.typed), row));
        const QStringList subtotals =
            meet.dump(QStringLiteral("SELECT FLDA, FLDB, '[' || FLDE || ']' FROM SWRSTN WHERE FLDC = '%1' ORDER BY FLDA").arg(code20(" 10")));
        EXPECT_EQ(subtotals, texts(c.subtotalsOfTen)) << c.typed;
        const QStringList totals = meet.dump(
            QStringLiteral("SELECT FLDC, '[' || FLDE || ']', FLDF FROM SWPTOT WHERE FLDB = '%1' ORDER BY FLDC").arg(code20(" 10")));
        EXPECT_EQ(totals, texts(c.totalsOfTen)) << c.typed;
        EXPECT_EQ(row.mid(40, 12), QString::fromUtf8(c.refreshed)) << c.typed;
        EXPECT_EQ(row.size(), points::kCheckRowBytes);
    }
}

TEST_F(Correction, SumsPast3276PointsAreExactAndPast9999Refused)
{
    PointsMeet meet(kMeet + subtotalsSql(), Options{3, 1});
    // Three subtotals of 3000.0 make 90000 tenths, more than a 16-bit integer can hold.
    meet.exec(QStringLiteral("UPDATE SWRSTN SET FLDE = '3000.0' WHERE FLDA IN (2, 3)"));
    QString row = code20(" 10") + QString(38, QLatin1Char(' '));
    ASSERT_TRUE(points::storeCorrection(1, 0, QStringLiteral("1"), code20(" 10"), QStringLiteral("3000.0"), row));
    EXPECT_EQ(meet.db().value(QStringLiteral("SELECT FLDE FROM SWPTOT WHERE FLDC = '3' AND FLDB = '%1'").arg(code20(" 10"))).toString(),
              QStringLiteral("9000.0"));
    EXPECT_TRUE(boxes.shown().empty());

    // 4000.0 + 6000.0 is over the limit, so the overall total keeps its 9000.0. The call still
    // returns true, the user is told once, and no transaction may stay open.
    ASSERT_TRUE(points::storeCorrection(1, 0, QStringLiteral("1"), code20(" 10"), QStringLiteral("4000.0"), row));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("ポイントの総計が9999.9を超えるため、総計を更新しませんでした。"));
    EXPECT_EQ(meet.db().value(QStringLiteral("SELECT FLDE FROM SWPTOT WHERE FLDC = '3' AND FLDB = '%1'").arg(code20(" 10"))).toString(),
              QStringLiteral("9000.0"));
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
}

TEST_F(Correction, AnotherTerminalsTotalIsOverwrittenOnlyOnYes)
{
    const struct {
        ui::MsgAnswer answer;
        const char* total;
    } cases[] = {{ui::MsgAnswer::Yes, "  16.0"}, {ui::MsgAnswer::No, "  99.0"}};
    for (const auto& c : cases) {
        PointsMeet meet(kMeet + subtotalsSql(), Options{3, 1});
        bool changed = false;
        boxes.clear();
        boxes.push(c.answer);
        // The hook runs just before the totals are written and changes the same row through a
        // second connection, as another terminal would. It acts only once: otherwise the repeated
        // write after Yes would meet a new change and ask again.
        points::setBeforeTotalsWriteHook([&] {
            if (std::exchange(changed, true))
                return;
            const auto other = dao::Database::open(meet.db().path());
            other->execute(QStringLiteral("UPDATE SWPTOT SET FLDE = '  99.0' WHERE FLDC = '3' AND FLDB = ?"), {code20(" 10")});
            other->close();
        });
        const bool done = points::SUB_Soukei_Recalc(code20(" 10"), 0);
        // The lambda holds references to this iteration's locals, so it is removed before any
        // assertion can leave the test.
        points::setBeforeTotalsWriteHook({});
        // Yes replaces 99.0 with the rebuilt 10.0 + 4.0 + 2.0 = 16.0; No keeps 99.0 and makes the
        // call return false.
        EXPECT_EQ(done, c.answer == ui::MsgAnswer::Yes);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].buttons, ui::MsgButtons::YesNo);
        EXPECT_EQ(meet.db().value(QStringLiteral("SELECT FLDE FROM SWPTOT WHERE FLDC = '3' AND FLDB = '%1'").arg(code20(" 10"))).toString(),
                  QString::fromUtf8(c.total));
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    }
}

} // namespace
