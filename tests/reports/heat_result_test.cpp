// The heat-result entry: result codes, the template each layout code prints with, the rows
// captured at the print action for individual, relay and class-grouped heats, and the faults
// it must not have (a stroke outside the seven or a failed print reported as printed).

#include "qstring_print.h"
#include "report_meet.h"
#include "result_meet.h"
#include "test_text.h"

#include "common/profile.h"
#include "common/swgene.h"
#include "platform/ui/message_box.h"
#include "reports/heat_class.h"
#include "reports/heat_individual.h"
#include "reports/heat_result.h"
#include "reports/lap_columns.h"
#include "reports/print_heading.h"

#include <gtest/gtest.h>

#include <QFile>

using reports::test::ReportMeet;

namespace {

using reports::test::Printed;

// Runs the heat entry with a capturing control and hands back its code, template name and captured
// tables. With refuse set, the rows are still captured but the print fails.
Printed printHeat(const QVariant& event, const QVariant& heat, bool refuse = false)
{
    return reports::test::capturePrint([&](report::ReportControl& c) { return 組別競技結果種目セット(c, event, heat); }, refuse);
}

} // namespace

TEST(HeatResult, ResultCodesAndTheWorkTableLeftEmpty)
{
    struct Case {
        const char* name;
        QVariant event, heat;
        const char* extraSql;
        short code;
    };
    // An event may have up to three digits and a heat up to two, with leading zeros allowed.
    // Numbers that are well formed but match nothing get their own codes: event 0 has no programme
    // row, and heat 00, heat 3 or a programme row whose 組 is NULL has no heat. Settings or data
    // that give no printable layout or rows end in kHeatFailed.
    const Case cases[] = {
        {"empty event", u(""), u("1"), "", kHeatEmptyArgument},
        {"empty heat", u("1"), u(""), "", kHeatEmptyArgument},
        {"event of four digits", u("1000"), u("1"), "", kHeatBadArgument},
        {"heat of three digits", u("1"), u("123"), "", kHeatBadArgument},
        {"event 0 passes the digits, has no programme row", u("0"), u("1"), "", kHeatNoEvent},
        {"heat 00", u("1"), u("00"), "", kHeatNoHeat},
        {"heat beyond the heats", u("1"), u("3"), "", kHeatNoHeat},
        {"event never seeded", u("1"), u("1"), "UPDATE プログラム SET 組 = NULL WHERE 競技番号 = 1;", kHeatNoHeat},
        {"event of no class with classes on", u("1"), u("1"), "UPDATE 大会設定 SET クラス分け = 1;", kHeatNoHeading},
        {"distance outside the eight", u("1"), u("1"), "UPDATE プログラム SET 距離 = '  75m';", kHeatFailed},
        {"lap setting outside its range", u("1"), u("1"), "UPDATE 大会設定 SET ラップ = 4;", kHeatFailed},
        {"heat without swimmers", u("1"), u("1"), "DELETE FROM 記録マスター WHERE 競技番号 = 1;", kHeatFailed},
        {"stroke outside the seven", u("5"), u("1"), "", kHeatFailed},
        {"individual heat, leading zeros", u("001"), u("01"), "", kHeatPrinted},
        {"relay heat", QVariant(3), QVariant(1), "", kHeatPrinted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportMeet meet(reports::test::resultSql() + QString::fromUtf8(c.extraSql));
        ui::ScriptedMessageBoxes boxes;
        const Printed p = printHeat(c.event, c.heat);
        EXPECT_EQ(p.code, c.code);
        EXPECT_EQ(p.tables.size(), c.code == kHeatPrinted ? 1u : 0u) << "printed only on success";
        // Whatever the outcome, no rows may stay behind, because the next heat is written to the
        // same table.
        EXPECT_EQ(meet.workRows(reports::kHeatResultTable), 0);
        EXPECT_TRUE(boxes.shown().empty());
    }
}

TEST(HeatResult, AFailedPrintIsReportedAndLeavesNoRows)
{
    ReportMeet meet(reports::test::resultSql());
    ui::ScriptedMessageBoxes boxes;
    const Printed p = printHeat(u("1"), u("1"), true);
    EXPECT_EQ(p.code, kHeatFailed);
    // The table was captured even though the print was refused, so the rows had been written and
    // the failure comes from the print step alone.
    EXPECT_EQ(p.tables.size(), 1u);
    EXPECT_EQ(boxes.shown().size(), 1u) << "the print's error is shown";
    EXPECT_EQ(meet.workRows(reports::kHeatResultTable), 0);
}

TEST(HeatResult, TemplateKindsByLapSettingIntervalAndDistance)
{
    // Rows: lap setting and touch pads (interval 25, 50, 100 m); columns the distances
    // 25, 50, 100, 200, 400, 800, 1500, 300 m.
    struct Row {
        int lap, touch;
        std::array<int, 8> individual, relay;
    };
    // With lap settings 1 and 2 an individual swim has kind 1 until its distance exceeds the
    // interval: every 50 m, 50m gives 1 and 100m gives 2. Longer swims then move to higher kinds,
    // up to 5 for 1500m every 25 m with lap setting 2. Lap setting 3 gives kind 1 for all
    // individual distances, while relays follow their own table.
    const Row rows[] = {
        {1, 3, {1, 2, 2, 2, 2, 2, 3, 3}, {2, 2, 2, 2, 2, 2, 2, 2}},
        {1, 1, {1, 1, 2, 2, 2, 2, 3, 2}, {2, 2, 2, 2, 2, 2, 2, 2}},
        {1, 2, {1, 1, 1, 2, 2, 2, 3, 2}, {2, 2, 2, 2, 2, 2, 2, 2}},
        {2, 3, {1, 2, 2, 2, 3, 4, 5, 3}, {2, 2, 2, 2, 2, 3, 2, 2}},
        {2, 4, {1, 1, 2, 2, 2, 3, 4, 2}, {2, 2, 2, 2, 2, 2, 2, 2}},
        {2, 2, {1, 1, 1, 2, 2, 2, 3, 2}, {2, 2, 2, 2, 2, 2, 2, 2}},
        {3, 3, {1, 1, 1, 1, 1, 1, 1, 1}, {2, 2, 2, 1, 1, 1, 1, 1}},
        {3, 2, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 2, 2}},
    };
    // The order must match the columns above. 300m stands last although it is shorter than 400m,
    // so its expected kind is the eighth value, not one between 200m and 400m.
    const char* distances[] = {"25m", "50m", "100m", "200m", "400m", "800m", "1500m", "300m"};
    for (const Row& r : rows)
        for (size_t d = 0; d < 8; ++d) {
            const int code = reports::layoutCode(r.lap, r.touch, u(distances[d]));
            // The layout code is put in the trace because it is what both functions receive, and
            // it identifies the failing setting and distance.
            SCOPED_TRACE(code);
            EXPECT_EQ(individualTemplateKind(code), r.individual[d]);
            EXPECT_EQ(relayTemplateKind(code), r.relay[d]);
        }
    // A layout code of 0 stands for no layout, and no template kind may be given for it.
    EXPECT_EQ(individualTemplateKind(0), 0);
    EXPECT_EQ(relayTemplateKind(0), 0);
}

TEST(HeatResult, IndividualRowsCapturedAtThePrint)
{
    ReportMeet meet(reports::test::resultSql());
    const Printed p = printHeat(u("1"), u("1"));
    ASSERT_EQ(p.code, kHeatPrinted);
    EXPECT_EQ(p.templateName, u("組別個人１行.rpt")); // 100 m every 50 m
    ASSERT_EQ(p.tables.size(), 1u);
    // The print time is masked because it changes with each run; the other captured values must
    // match the golden file.
    reports::test::expectGolden(reports::test::withoutPrintTime(reports::test::dump(p.tables[0], 64)), u("heat_result_individual"));
}

TEST(HeatResult, RelayRowsWithLegsFirstLegSplitAndLegLines)
{
    ReportMeet meet(reports::test::resultSql());
    const Printed p = printHeat(u("3"), u("1"));
    ASSERT_EQ(p.code, kHeatPrinted);
    EXPECT_EQ(p.templateName, u("組別リレー１行.rpt"));
    ASSERT_EQ(p.tables.size(), 1u);
    // Relay rows are dumped to column count 90 instead of 64, which takes in the legs and their
    // lines beside the result.
    reports::test::expectGolden(reports::test::withoutPrintTime(reports::test::dump(p.tables[0], 90)), u("heat_result_relay"));
}

TEST(HeatResult, TwoHundredRelayTimedEveryHundredHasNoLeadOffSplit)
{
    ReportMeet meet(reports::test::resultSql() + u(R"SQL(
UPDATE 大会設定 SET タッチ板 = 2;
UPDATE 記録マスター SET 事由入力ステータス = 0, 失格泳者 = 0, ゴール = ' 2:00.00', 中間記録 = '   30.00'
  WHERE 競技番号 = 4 AND 水路 = 4;)SQL"));
    // With times every 100 m there is no touch after the first 50 m leg, so the stored 30.00 must
    // not be printed as a lead-off split.
    const Printed p = printHeat(u("4"), u("1"));
    ASSERT_EQ(p.code, kHeatPrinted);
    ASSERT_EQ(p.tables.size(), 1u);
    const auto& row = p.tables[0].rows.at(0);
    for (size_t col = 41; col <= 45; ++col)
        EXPECT_EQ(row.at(col).toString(), QString()) << col;
    // The goal time proves that row 0 really is the updated lane 4; otherwise the blank columns
    // above could come from a lane without a result.
    EXPECT_EQ(row.at(37).toString(), u(" 2:00.00"));
}

TEST(HeatResult, ParalympicsKeysChooseTheClassGroupedTemplatesForIndividualEventsOnly)
{
    struct Case {
        const char* name;
        const char* ini;
        const char* event;
        const char* extraSql;
        const char* templateName;
    };
    // The keys are not read as plain truth values: Use_Flg empty or False keeps the ordinary
    // template, but Use_Flg=0 with Mode_Flg=false still selects the class-grouped one. A 1500m
    // event, which would need two lap lines, gets the class-grouped template with results only,
    // and a relay keeps its usual template whatever the keys say.
    const Case cases[] = {
        {"no SWIM.INI", nullptr, "1", "", "組別個人１行.rpt"},
        {"Use_Flg empty", "[Paralympics]\nMode_Flg=True\nUse_Flg=\n", "1", "", "組別個人１行.rpt"},
        {"Use_Flg False", "[Paralympics]\nMode_Flg=True\nUse_Flg=False\n", "1", "", "組別個人１行.rpt"},
        {"both set, one lap line", "[Paralympics]\nMode_Flg=True\nUse_Flg=True\n", "1", "", "身組個１.rpt"},
        {"both set, results only", "[Paralympics]\nMode_Flg=false\nUse_Flg=0\n", "1",
         "UPDATE 大会設定 SET ラップ = 3;", "身組個記.rpt"},
        {"both set, two lap lines", "[Paralympics]\nMode_Flg=True\nUse_Flg=True\n", "1",
         "UPDATE プログラム SET 距離 = '1500m' WHERE 競技番号 = 1;", "身組個記.rpt"},
        {"both set, relay", "[Paralympics]\nMode_Flg=True\nUse_Flg=True\n", "3", "", "組別リレー１行.rpt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportMeet meet(reports::test::resultSql() + QString::fromUtf8(c.extraSql));
        QFile ini(programFolder() + u("/SWIM.INI"));
        if (c.ini) {
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ini.write(c.ini);
            ini.close();
        } else {
            // A case without INI text needs the file to be absent, so that settings left there
            // cannot choose the template.
            ini.remove();
        }
        const Printed p = printHeat(u(c.event), u("1"));
        EXPECT_EQ(p.code, kHeatPrinted);
        EXPECT_EQ(p.templateName, u(c.templateName));
    }
}

namespace {

// Builds one swimmer's seat as the class grouping reads it. Status 0 is a normal result, 2 a
// disqualification and 4 an open swim; the swimmer number follows from the lane, so lane 3 gets
// 103.
reports::MapRow seat(int lane, int cls, int status, const char* goal)
{
    return {{u("水路"), lane}, {u("クラス番号"), cls}, {u("事由入力ステータス"), status},
            {u("ゴール"), u(goal)}, {u("選手番号"), 100 + lane}, {u("氏名"), u("選手")}};
}

struct ClassLine {
    QString label, lane, place;
    // True when the row has a value for column 114, which draws the line that closes a class
    // group.
    bool separator;
};

// Calls the grouping directly, without a database or a print, and keeps the few columns the tests
// compare: 1 for the group label, 16 for the lane, 17 for the place. For column 114 its mere
// presence counts, not its value.
std::vector<ClassLine> classLines(const std::vector<reports::MapRow>& seats)
{
    gPrtHead = TPrtHead{}; // no heading of an earlier test: no organisation, no member body looked up
    std::vector<ClassLine> lines;
    for (const reports::WorkRow& r : reports::classHeatRows(seats, 112))
        lines.push_back({r.at(1).toString(), r.at(16).toString(), r.at(17).toString(), r.count(114) > 0});
    return lines;
}

} // namespace

TEST(HeatResult, ClassGroupsArePlacedWithinTheClassAndSeparated)
{
    // Lanes 1-3 class 3, 4-5 class 5, 6 class 3 again: three groups; lane 6 is ranked
    // against lanes 1-3. Equal times share a place; another class's equal time changes nothing.
    const std::vector<ClassLine> lines = classLines({
        seat(1, 3, 0, "   31.00"), seat(2, 3, 0, "   30.00"), seat(3, 3, 2, "   29.00"),
        seat(4, 5, 0, "   30.00"), seat(5, 5, 4, "   28.00"), seat(6, 3, 0, "   30.00"),
    });
    // Lanes 2 and 6 share place 1 in class 3 at 30.00, so lane 1 with 31.00 gets place 3 although
    // lane 6 is printed in another group. Lane 4 also swam 30.00 but is ranked in class 5 alone.
    // Lanes 3 and 5 have the fastest times and take no place. The separator stands on the last row
    // of a group, except after the final one.
    const std::vector<ClassLine> expected = {
        {u("1組"), u(" 2"), u("  1"), false}, {u("1組"), u(" 1"), u("  3"), false},
        {u("1組"), u(" 3"), QString(), true}, // disqualified: after the placed
        {u("2組"), u(" 4"), u("  1"), false}, {u("2組"), u(" 5"), u("OPEN"), true},
        {u("3組"), u(" 6"), u("  1"), false},
    };
    // A different row count must end the test here, because the loop indexes both lists.
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(lines[k].label, expected[k].label);
        EXPECT_EQ(lines[k].lane, expected[k].lane);
        EXPECT_EQ(lines[k].place, expected[k].place);
        EXPECT_EQ(lines[k].separator, expected[k].separator);
    }
}

TEST(HeatResult, TenClassGroupsPrintInTheirNumbersOrder)
{
    std::vector<reports::MapRow> seats;
    // lane % 2 changes the class at every lane, so each of the ten lanes forms a group of its own.
    // Ten is the first count where order by text would go wrong, putting 10組 before 2組.
    for (int lane = 1; lane <= 10; ++lane)
        seats.push_back(seat(lane, lane % 2, 0, "   30.00"));
    const std::vector<ClassLine> lines = classLines(seats);
    ASSERT_EQ(lines.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(lines[static_cast<size_t>(k)].label, QString::number(k + 1) + u("組"));
        // Each group has one row, so each row closes its group and carries the separator, apart
        // from the last.
        EXPECT_EQ(lines[static_cast<size_t>(k)].separator, k < 9);
    }
}
