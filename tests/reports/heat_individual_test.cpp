// Individual heat results in the work table: a 1500 m preliminary heat with ties, an open
// swim, a disqualification, no time and no split; a final without results; a heat without
// swimmers.

#include "qstring_print.h"
#include "report_meet.h"
#include "test_text.h"

#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/report/dao_row_source.h"
#include "reports/heat_individual.h"
#include "reports/lap_columns.h"
#include "reports/print_heading.h"
#include "reports/work_table.h"

#include <gtest/gtest.h>

#include <stdexcept>

using reports::test::ReportMeet;

namespace {

const QString kWorkTable = u("組別結果印刷");

// 60 cells of a lane swimming every 50 m in `per50` seconds, split into the three fields.
QString lapFields(int per50)
{
    QString laps;
    // A cell is nine characters wide, blank included, so 60 cells make 540 and each field of 180
    // holds exactly 20. With 31 seconds per 50 m, cell 20 is 10:20.00 and ends the first field,
    // and cell 21, 10:51.00, opens the second. Another cell width would make the cuts fall inside
    // a time.
    for (int k = 1; k <= 60; ++k) {
        const int seconds = k * per50;
        laps += QStringLiteral("%1:%2.00 ").arg(seconds / 60, 2).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    }
    return QStringLiteral("'%1', '%2', '%3'").arg(laps.mid(0, 180), laps.mid(180, 180), laps.mid(360, 180));
}

// Lanes 1 and 2 tie at 15:30.00. The open swim in lane 3 is faster at 15:00.00, and lanes 7 and 50
// are fastest at 14:00.00, so ranking any of them would push the tied lanes off first place and
// show in the golden file. Lanes 1 and 4 share the same lap text.
QString heatSql()
{
    return QStringLiteral(R"SQL(
UPDATE 大会設定 SET ラップ = 1, タッチ板 = 1;
INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES
 (6, 16, 1, '自由形', '1500m', '予選', 1, 0);
INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, 事由入力ステータス, 失格泳者, ゴール, 中間記録,
  新記録印刷マーク, 棄権印刷マーク, 中間新記録マーク, ラップ1, ラップ2, ラップ3) VALUES
 (6, 1, 1, 101, 0, 0, '15:30.00', ' 8:10.00', '大会新    日本ﾀｲ     ', NULL, '大会新    ', %1),
 (6, 1, 2, 102, 0, 0, '15:30.00', ' 8:12.5 ', NULL, NULL, NULL, %2),
 (6, 1, 3, 103, 4, 0, '15:00.00', ' 8:00.00', NULL, NULL, NULL, %3),
 (6, 1, 4, 104, 2, 0, '15:40.00', ' 8:20.00', NULL, '失格', NULL, %1),
 (6, 1, 5, 201, 0, 0, '99:99.99', '99:99.99', NULL, NULL, NULL, NULL, NULL, NULL),
 (6, 1, 6, 202, 0, 0, '16:00.00', '99:99.99', NULL, NULL, NULL, %2),
 (6, 1, 7, 999, 0, 0, '14:00.00', ' 7:00.00', NULL, NULL, NULL, %3),
 (6, 1, 50, 203, 0, 0, '14:00.00', ' 7:00.00', NULL, NULL, NULL, %3);
)SQL")
        .arg(lapFields(31), lapFields(32), lapFields(30));
}

// Run this before asking for the layout code or filling the work table: those calls rely on the
// heading state set here. The fixed gPrtTime lets the golden files be compared without masking the
// time.
void loadHeading(int event)
{
    dao::Recordset programme = swgene::gDB->openRecordset(
        u("SELECT 印刷用番号,組,種目,距離,クラス番号,性別,予決 FROM プログラム WHERE 競技番号 = ?"),
        dao::RecordsetType::Snapshot, 0, {event});
    ASSERT_TRUE(印刷パラメータセット(programme, event));
    programme.close();
    gPrtTime = u("2026/05/01 10:00");
}

QString workTable(const ReportMeet& meet)
{
    // The rows are read straight from the print database, which works because filling the work
    // table does not print or clear it.
    report::DaoRowSource rows(meet.printPath());
    return reports::test::dump(rows.read(kWorkTable), 114);
}

} // namespace

TEST(HeatIndividual, MileHeatWithTiesOpenSwimAndWithheldLanes)
{
    ReportMeet meet(heatSql());
    loadHeading(6);
    // Lap setting 1, touch pad setting 1 and 1500m together give 127, and the same code is then
    // passed on to fill the rows.
    ASSERT_EQ(FNC_PrtLayoutCodeGet(), 127);
    ASSERT_TRUE(FNC_PrtKumiKojinSet(u("6"), u("01"), 127));
    reports::test::expectGolden(workTable(meet), u("heat_individual_mile"));
}

TEST(HeatIndividual, FinalWithoutResultsHasNoHeatLabelAndBlankTimes)
{
    ReportMeet meet;
    loadHeading(2);
    const short code = FNC_PrtLayoutCodeGet();
    ASSERT_TRUE(FNC_PrtKumiKojinSet(u("2"), u("1"), code));
    reports::test::expectGolden(workTable(meet), u("heat_individual_final"));
}

TEST(HeatIndividual, HeatWithoutSwimmersWritesNothing)
{
    ReportMeet meet;
    loadHeading(4); // the seats hold team numbers, which name no swimmer
    EXPECT_FALSE(FNC_PrtKumiKojinSet(u("4"), u("1"), 124));
    EXPECT_EQ(meet.workRows(kWorkTable), 0);
}

TEST(HeatIndividual, AColumnPastTheWorkTableFailsAndLeavesNoRow)
{
    ReportMeet meet;
    {
        // The inner block ends the work table's life without finishing it. Column 114 is the last
        // one accepted and 115 throws; the rollback then removes the valid first row as well, so
        // no half-written list remains.
        reports::WorkTable work(kWorkTable);
        work.addByPosition({{0, 1}, {114, u("last")}});
        EXPECT_THROW(work.addByPosition({{115, u("past")}}), std::out_of_range);
    } // not finished: rolled back
    EXPECT_EQ(meet.workRows(kWorkTable), 0);
}
