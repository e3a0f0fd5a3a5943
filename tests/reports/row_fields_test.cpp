// The row field helpers of the result reports, as tables over plain rows.

#include "qstring_print.h"
#include "report_meet.h"
#include "test_text.h"

#include "common/conversion.h"
#include "reports/print_heading.h"
#include "reports/row_fields.h"

#include <gtest/gtest.h>

#include <random>

using reports::MapRow;
using reports::WorkRow;

namespace {

// The texts written from column `col` on, "-" for a column left unchanged.
QStringList written(const WorkRow& row, int col, int count)
{
    QStringList out;
    // The count check keeps at() from throwing on a missing column, and it tells a column written
    // as empty from one not written.
    for (int i = col; i < col + count; ++i)
        out << (row.count(i) ? row.at(i).toString() : QStringLiteral("-"));
    return out;
}

// The helpers read their settings from the global gPrtHead, so a test starts from a default one;
// otherwise a value such as Gakko would carry over from the test before. gPrtTime is not reset
// here.
class RowFields : public ::testing::Test {
protected:
    void SetUp() override { gPrtHead = TPrtHead{}; }
};

} // namespace

TEST_F(RowFields, HeadingItems)
{
    gPrtHead.H1 = u("大会");
    // Item 9 is Biko[1] and item 12 is Biko[4]: the index is the item number minus 8, and slot 0
    // stays empty.
    gPrtHead.Biko = {QString(), u("b1"), u("b2"), u("b3"), u("b4")};
    gPrtHead.Suion = u("W.Temp:26.0℃");
    gPrtTime = u("2026/05/01 09:05");
    EXPECT_EQ(FNC_PrtHeadGet(1), u("大会"));
    EXPECT_EQ(FNC_PrtHeadGet(8), u("2026/05/01 09:05"));
    EXPECT_EQ(FNC_PrtHeadGet(9), u("b1"));
    EXPECT_EQ(FNC_PrtHeadGet(12), u("b4"));
    EXPECT_EQ(FNC_PrtHeadGet(14), u("W.Temp:26.0℃"));
    for (short outside : {0, 15, -1})
        EXPECT_EQ(FNC_PrtHeadGet(outside), QString()) << outside;
}

TEST_F(RowFields, ClearWritesEmptyTextsOnlyWhereAsked)
{
    WorkRow row;
    // The arguments are a count and a first column, so this call asks for no columns at all.
    reports::clearFields(row, 0, 3);
    EXPECT_TRUE(row.empty());
    // Four columns from 37 are 37 to 40; the window read back, 36 to 41, shows an untouched column
    // on either side.
    reports::clearFields(row, 4, 37);
    EXPECT_EQ(written(row, 36, 6), (QStringList{u("-"), u(""), u(""), u(""), u(""), u("-")}));
}

TEST_F(RowFields, OrganisationAffiliationAndSchoolYearBySetting)
{
    reports::test::ReportMeet meet; // member-body names come from the meet
    // A relay event takes the member body from 加盟団体名称, so 東京 prints although 日水連コード is empty. The
    // 自由形 case has the same empty code and gets six blanks.
    const MapRow swimmer{{u("団体名"), u(" 辰巳ｽｲﾐﾝｸﾞｸﾗﾌﾞ東京")},
                         {u("加盟団体名称"), u("東京")},
                         {u("日水連コード"), u("")},
                         {u("主所属"), 4},
                         {u("所属名称1"), u("A")},
                         {u("所属名称2"), u("港中学")},
                         {u("所属名称2カナ"), u("ﾐﾅﾄﾁｭｳｶﾞｸｺｳｺｳｺｳ")},
                         {u("学校"), u("高校")},
                         {u("学年"), 2}};
    struct Case {
        const char* name;
        short dantai, shozoku, gakko;
        const char* kyogi;
        QStringList dantaiCols, shozokuCols, gakkoCol;
    };
    // Widths count two for a full-width character and one for half-width kana: 港中学 takes 6 and is
    // padded to 14, and its kana is cut to 12. The organisation fits a cut at 12 that still counts
    // its leading blank (1 + 4 + 7), with the blank dropped afterwards. An empty text means the
    // helper wrote the column, "-" that it left it alone.
    const Case cases[] = {
        {"member body, relay event",
         1,
         2,
         1,
         "メドレーリレー",
         {u("加 盟"), u("東京  ")},
         {u("港中学        "), u("ﾐﾅﾄﾁｭｳｶﾞｸｺｳｺ")},
         {u("高 2")}},
        {"member body of no code",
         1,
         1,
         2,
         "自由形",
         {u("加 盟"), u("      ")},
         {u("A             "), u("            ")},
         {u("２年")}},
        {"registered organisation",
         2,
         3,
         3,
         "",
         {u("団体名"), u("辰巳ｽｲﾐﾝｸﾞｸ")},
         {u("                  ").left(14), u("            ")},
         {u("")}},
        {"nothing printed", 3, 0, 0, "", {u(""), u("")}, {u("-"), u("-")}, {u("-")}},
        {"unknown settings", 0, 4, 9, "", {u("-"), u("-")}, {u("-"), u("-")}, {u("-")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gPrtHead.DantaiMei = c.dantai;
        gPrtHead.SenshuShozoku = c.shozoku;
        gPrtHead.Gakko = c.gakko;
        gPrtHead.Kyogi = QString::fromUtf8(c.kyogi);
        // A fresh row per case, or a column left alone would show the text of the case before.
        WorkRow row;
        reports::setDantai(swimmer, row, 0);
        reports::setShozoku(swimmer, row, 2);
        reports::setGakunen(swimmer, row, 4);
        EXPECT_EQ(written(row, 0, 2), c.dantaiCols);
        EXPECT_EQ(written(row, 2, 2), c.shozokuCols);
        EXPECT_EQ(written(row, 4, 1), c.gakkoCol);
    }
}

TEST_F(RowFields, SchoolYearForms)
{
    struct Case {
        short gakko;
        const char* school;
        int year;
        const char* text;
    };
    // Setting 1 joins the school's first character and the year in two places: "高" and " 2".
    // Without a school two blanks take its place, giving "   3". Setting 2 prints the year alone
    // with a full-width digit. Year 0 drops the year, which leaves "高" under setting 1 and nothing
    // under setting 2.
    const Case cases[] = {{1, "高校", 0, "高"},
                          {1, "高校", 2, "高 2"},
                          {1, "", 3, "   3"},
                          {2, "中学", 0, ""},
                          {2, "中学", 3, "３年"}};
    for (const Case& c : cases) {
        gPrtHead.Gakko = c.gakko;
        WorkRow row;
        reports::setGakunen(MapRow{{u("学校"), QString::fromUtf8(c.school)}, {u("学年"), c.year}}, row, 0);
        EXPECT_EQ(row.at(0).toString(), QString::fromUtf8(c.text)) << c.school << c.year;
    }
}

TEST_F(RowFields, GoalAndSplitByStatusAndDisqualifiedLeg)
{
    // Three marks of ten bytes, a full-width character counting two: 大会新 and 4 blanks, 県新 and 6
    // blanks, then ten blanks for an empty third mark.
    const QString marks = u("大会新    県新      ") + QString(10, u' ');
    struct Case {
        const char* name;
        int status, leg;
        const char* goal;
        const char* split;
        QStringList goalCols, splitCols;
    };
    // A # in the last place of the goal prints as 0, and a blank there in the split prints as ･.
    // No time empties the marks as well. A disqualification at leg 3 withholds the goal but keeps
    // the split, while one at leg 1 withholds both, even with status 0. The text 失格 comes from
    // 棄権印刷マーク, which is the same in all cases, so the withdrawn one shows it too.
    const Case cases[] = {
        {"normal",
         0,
         0,
         "   58.1#  ",
         "   28.1 ",
         {u("   58.10  "), u("大会新"), u("県新"), u("")},
         {u("   28.1･"), u("大会新"), u("県新"), u("")}},
        {"open swim",
         4,
         0,
         "   58.12  ",
         "   28.10",
         {u("   58.12  "), u("大会新"), u("県新"), u("")},
         {u("   28.10"), u("大会新"), u("県新"), u("")}},
        {"no time", 0, 0, "99:99.99", "99:99.99", {u(""), u(""), u(""), u("")}, {u(""), u(""), u(""), u("")}},
        {"disqualified at leg 3",
         2,
         3,
         "   58.12  ",
         "   28.10",
         {u(""), u("失格  "), u(""), u("")},
         {u("   28.10"), u("大会新"), u("県新"), u("")}},
        {"disqualified at leg 1",
         0,
         1,
         "   58.12  ",
         "   28.10",
         {u(""), u("失格  "), u(""), u("")},
         {u(""), u(""), u(""), u("")}},
        {"withdrawn", 1, 0, "", "   28.10", {u(""), u("失格  "), u(""), u("")}, {u(""), u(""), u(""), u("")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MapRow src{
            {u("事由入力ステータス"), c.status},      {u("失格泳者"), c.leg},
            {u("ゴール"), QString::fromUtf8(c.goal)}, {u("中間記録"), QString::fromUtf8(c.split)},
            {u("新記録印刷マーク"), marks},           {u("中間新記録マーク"), marks},
            {u("棄権印刷マーク"), u("失格  ")}};
        WorkRow row;
        // Both helpers write four columns, the time and three marks, here from 10 and from 20.
        reports::setGoal(src, row, 10);
        reports::setSplit(src, row, 20);
        EXPECT_EQ(written(row, 10, 4), c.goalCols);
        EXPECT_EQ(written(row, 20, 4), c.splitCols);
    }
}

TEST_F(RowFields, PlacesShareTiesAndSkipOtherStatuses)
{
    // The two 25.34 share place 1, and 25.50 has two faster rows, so it gets 3. The 20.00 and
    // 19.00 have a status other than 0: they get no place and push nobody down, though they are
    // faster.
    const std::vector<reports::PlaceEntry> entries{
        {0, u("   25.34 ")}, {0, u("   25.50 ")}, {0, u("   25.34 ")}, {1, u("   20.00 ")},
        {0, u("99:99.99 ")}, {4, u("   19.00 ")}, {0, u("")},
    };
    EXPECT_EQ(reports::placesOf(entries), (std::vector<int>{1, 3, 1, 0, 0, 0, 0}));
}

namespace {

// The places as every row was once compared with every row: the oracle of the sorted form.
int placeByComparingEveryRow(const std::vector<reports::PlaceEntry>& entries, size_t current)
{
    // The times compare as texts because they have a fixed width and are padded with blanks: "
    // 59.00" sorts before " 1:02.50", a blank being smaller than a digit. Cutting to eight
    // characters makes "   25.34" and "   25.34 " tie.
    const auto rankTime = [](const reports::PlaceEntry& e) {
        return e.status != 0 ? u("99:99.99") : FNC_FieldConv(e.goal, kFieldFixedText, 9).toString().left(8);
    };
    const QString own = rankTime(entries[current]);
    if (own.trimmed().isEmpty() || own == u("99:99.99"))
        return 0;
    int place = 1;
    // The place is one more than the number of strictly smaller times, so ties share it. Blank
    // goals must be skipped, since a blank text sorts before any time and would count as faster.
    for (const auto& e : entries) {
        const QString other = rankTime(e);
        if (e.status == 0 && !other.trimmed().isEmpty() && own > other)
            ++place;
    }
    return place;
}

} // namespace

TEST_F(RowFields, PlacesEqualThoseOfComparingEveryRowOverTiesReasonsAndBlanks)
{
    // Ties, marks in the eighth place, minutes, no time, blanks (also full-width and too
    // long), and every reason.
    const QStringList goals{u("   25.34 "), u("   25.34"), u("   25.3#"), u("   25.3&"), u(" 1:02.50 "),
                            u("10:02.50 "), u("99:99.99 "), u(""), u("         "), u("\u3000"),
                            u("   24.99 x"), u("   26.00 "), u("   25.50 ")};
    // The seed is fixed and the output of mt19937 is set by the standard, so a failing table
    // number names the same rows on the next run.
    std::mt19937 random(57);
    for (int table = 0; table < 300; ++table) {
        std::vector<reports::PlaceEntry> entries(random() % 24);
        // One row in five draws a status from 0 to 4, so about 16 in 100 end up with a status
        // other than 0. The braces fix the order of the draws: status first, then goal.
        for (auto& e : entries)
            e = {static_cast<int>(random() % 5 == 0 ? random() % 5 : 0), goals[static_cast<int>(random() % goals.size())]};
        std::vector<int> expected;
        for (size_t k = 0; k < entries.size(); ++k)
            expected.push_back(placeByComparingEveryRow(entries, k));
        // Stops at the first table that differs. Tables have 0 to 23 rows, so an empty list is a
        // valid input too.
        ASSERT_EQ(reports::placesOf(entries), expected) << "table " << table;
    }
}
