// Class-grouped start lists: the switch, the blocks and markers, and the rows of the fill.

#include "qstring_print.h"
#include "report_meet.h"
#include "test_text.h"

#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/report/dao_row_source.h"
#include "reports/print_heading.h"
#include "reports/start_class.h"
#include "reports/start_common.h"
#include "reports/start_list.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

// Checks class-grouped start lists from the smallest part up: the switch read from an ini file,
// then blocks and markers computed from plain seat lists, then the rows a fill writes for a
// fixture meet. Seats turn into block numbers, and markers are derived from those blocks. The fill
// depends on globals, so its test loads the heading before it sets formulas, asks for the lanes in
// use and fills.
TEST(StartClass, ModeNeedsBothKeysOnAndFalseExactlyToBeOff)
{
    struct Case {
        const char* ini;
        bool on;
    };
    // The comparison is exact: lower-case "false" still counts as on, and so does 1. An empty or
    // absent key counts as off, so a missing file section turns the mode off too.
    const Case cases[] = {
        {"[Paralympics]\nMode_Flg=True\nUse_Flg=True\n", true},
        {"[Paralympics]\nMode_Flg=false\nUse_Flg=1\n", true},
        {"[Paralympics]\nMode_Flg=True\nUse_Flg=False\n", false},
        {"[Paralympics]\nMode_Flg=\nUse_Flg=True\n", false},
        {"[Paralympics]\nUse_Flg=True\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(u("SWIM.INI"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.ini);
        // Closing flushes QFile's buffer, which must happen before the switch reads the file by
        // its path.
        file.close();
        EXPECT_EQ(startListClassMode(path), c.on) << c.ini;
    }
}

TEST(StartClass, BlocksCountRunsOfClassesAndMarkersStandBeforeANewBlock)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> seats; // lane, class
        int lanes, roundLanes;
        std::vector<int> blocks;     // lanes 1..roundLanes
        std::vector<QVariant> marks; // lanes 1..roundLanes
    };
    // An empty string and a variant with no value differ: lanes in use without a marker get the
    // first, lanes past them the second.
    const QVariant a = u("A"), e = QString(), none;
    // A lane is marked when the next lane has a block and it is not this lane's own. In the first
    // case, blocks 1 1 2 0 2 mark lane 2 (1 before 2) and lane 4 (0 before 2), but not lane 3,
    // whose neighbour is empty. The gap does not split class 5, while a class that comes back, as
    // in 3 5 3, opens block 3.
    const Case cases[] = {
        {"runs with an empty lane",
         {{1, 3}, {2, 3}, {3, 5}, {5, 5}},
         8,
         8,
         {1, 1, 2, 0, 2, 0, 0, 0},
         {e, a, e, a, e, e, e, e}},
        {"classes 3 5 3", {{1, 3}, {2, 5}, {3, 3}}, 8, 8, {1, 2, 3, 0, 0, 0, 0, 0}, {a, a, e, e, e, e, e, e}},
        {"one class", {{1, 4}, {2, 4}, {3, 4}}, 6, 6, {1, 1, 1, 0, 0, 0}, {e, e, e, e, e, e}},
        {"ten lanes: the last has the empty marker",
         {{9, 2}, {10, 3}},
         10,
         10,
         {0, 0, 0, 0, 0, 0, 0, 0, 1, 2},
         {e, e, e, e, e, e, e, a, a, e}},
        {"lanes beyond those in use get none",
         {{1, 1}, {5, 2}},
         4,
         6,
         {1, 0, 0, 0, 2, 0},
         {e, e, e, a, none, none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto blocks = reports::classBlocks(c.seats);
        const auto marks = reports::classMarkers(blocks, c.lanes, c.roundLanes);
        for (int lane = 1; lane <= c.roundLanes; ++lane) {
            EXPECT_EQ(blocks[static_cast<size_t>(lane)], c.blocks[static_cast<size_t>(lane - 1)])
                << "lane " << lane;
            EXPECT_EQ(marks[static_cast<size_t>(lane)], c.marks[static_cast<size_t>(lane - 1)])
                << "lane " << lane;
        }
    }
}

using reports::test::CapturingControl;

TEST(StartClass, FillWritesBlocksMarkersAndAffiliationReadings)
{
    reports::test::ReportMeet meet(u(R"SQL(
UPDATE 大会設定 SET 団体名 = 2;
INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES (6, 16, 1, '自由形', '  50m', 'タイム決勝', 2, 0);
INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, エントリータイム, クラス番号) VALUES
 (6, 1, 1, 101, '   30.00', 3), (6, 1, 2, 102, '   31.00', 3), (6, 1, 3, 103, '   32.00', 5), (6, 1, 5, 104, '   33.00', 5),
 (6, 2, 1, 101, '   30.00', 3), (6, 2, 2, 102, '   31.00', 5), (6, 2, 3, 103, '   32.00', 3);
)SQL"));
    dao::Recordset programme = swgene::gDB->openRecordset(
        u("SELECT 印刷用番号,組,種目,距離,クラス番号,性別,予決 FROM プログラム WHERE 競技番号 = 6"),
        dao::RecordsetType::Snapshot);
    // Must come before the fill, since FNC_StartSuiroGet takes its lane count from the heading
    // loaded here.
    ASSERT_TRUE(印刷パラメータセット(programme, 6));
    CapturingControl capture;
    SUB_StartClassFormulaSet(capture.control);
    EXPECT_EQ(capture.control.formulas(8), u("団体='区分'"));
    EXPECT_EQ(capture.control.formulas(9), QString());
    ASSERT_TRUE(FNC_StartClassFill(6, 0, FNC_StartSuiroGet(), u("タイム決勝")));
    // No print action runs here, so the rows are read back from the print file instead of from the
    // capture.
    report::DaoRowSource rows(meet.printPath());
    reports::test::expectGolden(reports::test::dump(rows.read(u("スタートリスト印刷"))),
                                QStringLiteral("class_grouped"));
}
