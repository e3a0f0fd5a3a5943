// The event-result entry: result codes, the class argument, places over heats, result order,
// the relay's first leg, and the faults it must not have.

#include "qstring_print.h"
#include "report_meet.h"
#include "result_meet.h"
#include "test_text.h"

#include "platform/ui/message_box.h"
#include "reports/event_result.h"

#include <gtest/gtest.h>

using reports::test::ReportMeet;

namespace {

using reports::test::Printed;

// Runs the entry with a capturing control and returns its code, template name and captured tables.
// The arguments are QVariant because the entry accepts text and numbers alike, as the relay case
// with a plain 3 shows; refuse makes the print itself fail.
Printed printEvent(const QVariant& event, const QVariant& classNo, bool refuse = false)
{
    return reports::test::capturePrint([&](report::ReportControl& c) { return 種目別競技結果種目セット(c, event, classNo); }, refuse);
}

} // namespace

TEST(EventResult, ResultCodesAndTheWorkTableLeftEmpty)
{
    struct Case {
        const char* name;
        QVariant event, classNo;
        const char* extraSql;
        short code;
    };
    // An event is one to three digits with no blanks, and leading zeros are allowed. A class that
    // is blank, negative or not a number selects the whole event, while 100 is rejected. Class 2
    // with classes switched on fails for want of a heading; class 7 without that switch gets
    // further and fails because it has no results.
    const Case cases[] = {
        {"empty event", u(""), 0, "", kEventEmptyArgument},
        {"event with a letter", u("12a"), 0, "", kEventBadArgument},
        {"event of four digits", u("1234"), 0, "", kEventBadArgument},
        {"event after a blank", u(" 12"), 0, "", kEventBadArgument},
        {"class 100", u("1"), 100, "", kEventBadArgument},
        {"no programme row", u("9"), 0, "", kEventNoEvent},
        {"class without a row, classes on", u("1"), 2, "UPDATE 大会設定 SET クラス分け = 1;", kEventNoHeading},
        {"event's own class without a row", u("1"), 0, "UPDATE 大会設定 SET クラス分け = 1;", kEventNoHeading},
        {"no results yet", u("2"), 0, "", kEventFailed},
        {"class without results", u("1"), 7, "", kEventFailed},
        {"layout code 0", u("1"), 0, "UPDATE 大会設定 SET タッチ板 = 5;", kEventFailed},
        {"stroke outside the seven", u("5"), 0, "", kEventFailed},
        {"whole event, class blank", u("1"), u(""), "", kEventPrinted},
        {"whole event, class -1", u("001"), -1, "", kEventPrinted},
        {"whole event, class abc", u("1"), u("abc"), "", kEventPrinted},
        {"relay", 3, 0, "", kEventPrinted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportMeet meet(reports::test::resultSql() + QString::fromUtf8(c.extraSql));
        ui::ScriptedMessageBoxes boxes;
        const Printed p = printEvent(c.event, c.classNo);
        EXPECT_EQ(p.code, c.code);
        EXPECT_EQ(p.tables.size(), c.code == kEventPrinted ? 1u : 0u) << "printed only on success";
        // The rows must be gone after each outcome, failures included, because the next print
        // fills the same table.
        EXPECT_EQ(meet.workRows(reports::kEventResultTable), 0);
        // Argument and data errors are told by the code alone; showing a message for them is left
        // to the caller.
        EXPECT_TRUE(boxes.shown().empty());
    }
}

TEST(EventResult, AFailedPrintIsReportedAndLeavesNoRows)
{
    ReportMeet meet(reports::test::resultSql());
    ui::ScriptedMessageBoxes boxes;
    // Here the arguments and results are good and the print is what fails, so unlike the cases
    // above a message box is expected besides the code.
    const Printed p = printEvent(u("1"), 0, true);
    EXPECT_EQ(p.code, kEventFailed);
    EXPECT_EQ(boxes.shown().size(), 1u) << "the print's error is shown";
    EXPECT_EQ(meet.workRows(reports::kEventResultTable), 0);
}

TEST(EventResult, IndividualPlacesOverHeatsInResultOrder)
{
    // 58.10, 58.20 (heat 1), 58.20 (heat 2), 58.90: places 1, 2, 2, 4; then no time, the
    // disqualified swimmer and the open swim last. A reserve seat with a result counts too.
    ReportMeet meet(reports::test::resultSql() + u(R"SQL(
UPDATE 大会設定 SET 団体名 = 2;
INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, 事由入力ステータス, 失格泳者, ゴール, 中間記録)
  VALUES (1, 1, 50, 203, 0, 0, '   59.50', '99:99.99');)SQL"));
    // Class 0 asks for the whole event, so seats of both heats are ranked together. The added seat
    // in lane 50 swims 59.50, slower than the four placed times, and so leaves their places as
    // they are.
    const Printed p = printEvent(u("1"), 0);
    ASSERT_EQ(p.code, kEventPrinted);
    EXPECT_EQ(p.templateName, u("種目結果個人.rpt"));
    ASSERT_EQ(p.tables.size(), 1u);
    // The print time differs in each run and is masked before the rows are compared with the
    // golden file.
    reports::test::expectGolden(reports::test::withoutPrintTime(reports::test::dump(p.tables[0], 34)),
                                u("event_result_individual"));
}

TEST(EventResult, MileShowsTheEightHundredSplitAndAClassFiltersTheSeats)
{
    ReportMeet meet(reports::test::resultSql() + u(R"SQL(
UPDATE プログラム SET 距離 = '1500m' WHERE 競技番号 = 1;
UPDATE 記録マスター SET 中間記録 = ' 8:10.00', 中間新記録マーク = '大会新    ', クラス番号 = 3
  WHERE 競技番号 = 1 AND 組 = 1 AND 水路 = 3;)SQL"));
    // One seat is moved to class 3 by the SQL above, so asking for that class must leave a single
    // row.
    const Printed p = printEvent(u("1"), 3);
    ASSERT_EQ(p.code, kEventPrinted);
    ASSERT_EQ(p.tables.size(), 1u);
    ASSERT_EQ(p.tables[0].rows.size(), 1u) << "only the class's seat";
    const auto& row = p.tables[0].rows[0];
    EXPECT_EQ(row.at(15).toString(), u("  1"));
    EXPECT_EQ(row.at(29).toString(), u("８００ｍ"));
    EXPECT_EQ(row.at(30).toString(), u(" 8:10.00"));
    // The mark is stored padded with blanks and is printed trimmed.
    EXPECT_EQ(row.at(31).toString(), u("大会新"));
}

TEST(EventResult, RelayFirstLegAndItsTime)
{
    ReportMeet meet(reports::test::resultSql() + u(R"SQL(
UPDATE 記録マスター SET 第1泳者 = 204 WHERE 競技番号 = 3 AND 水路 = 8;
UPDATE 記録マスター SET 第1泳者 = 999 WHERE 競技番号 = 3 AND 水路 = 2;)SQL"));
    // The SQL gives two lanes another first swimmer, so the golden rows show how that number ends
    // up as text for each of them.
    const Printed p = printEvent(u("3"), 0);
    ASSERT_EQ(p.code, kEventPrinted);
    EXPECT_EQ(p.templateName, u("種目結果リレー.rpt"));
    ASSERT_EQ(p.tables.size(), 1u);
    reports::test::expectGolden(reports::test::withoutPrintTime(reports::test::dump(p.tables[0], 34)),
                                u("event_result_relay"));
}

TEST(EventResult, FirstLegTextWithAndWithoutSchool)
{
    struct Case {
        const char* name;
        const char* swimmer;
        const char* school;
        QVariant year;
        const char* text;
    };
    // Counting a full-width character as two columns, the text between the brackets fills 16: the
    // name takes 9, then either 7 blanks or 4 blanks and the 3 columns of 中2. Only the first
    // character of the school is used, and a missing year leaves a blank. A name too long for its
    // space is not cut and keeps one blank before the school.
    const Case cases[] = {
        {"no school", "山田 太郎", "", 0, "(山田 太郎       )"},
        {"year 2 of 中学", "山田 太郎", "中学", 2, "(山田 太郎    中2)"},
        {"school without a year", "山田 太郎", "高校", QVariant(), "(山田 太郎    高 )"},
        {"the longest name, whole", "長谷川左衛門之助藤原朝臣清麻呂", "中学", 2,
         "(長谷川左衛門之助藤原朝臣清麻呂 中2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const reports::MapRow swimmer{
            {u("氏名"), u(c.swimmer)}, {u("学校"), u(c.school)}, {u("学年"), c.year}};
        EXPECT_EQ(reports::firstLegText(swimmer), u(c.text));
    }
}

TEST(EventResult, TwoHundredRelayTimedEveryHundredHasNoFirstLegTime)
{
    ReportMeet meet(reports::test::resultSql() + u(R"SQL(
UPDATE 大会設定 SET タッチ板 = 2;
UPDATE 記録マスター SET 事由入力ステータス = 0, 失格泳者 = 0, ゴール = ' 2:00.00', 中間記録 = '   30.00'
  WHERE 競技番号 = 4;)SQL"));
    // Four legs of 50 m make up this relay, and タッチ板 = 2 means times every 100 m, so no touch
    // falls at the end of the first leg. The stored 30.00 must therefore not appear as a first-leg
    // time.
    const Printed p = printEvent(u("4"), 0);
    ASSERT_EQ(p.code, kEventPrinted);
    // The check has to stop the test here, since the loop below reads row 0.
    ASSERT_FALSE(p.tables.at(0).rows.empty());
    for (size_t col = 29; col <= 33; ++col)
        EXPECT_EQ(p.tables[0].rows[0].at(col).toString(), QString()) << col;
}
