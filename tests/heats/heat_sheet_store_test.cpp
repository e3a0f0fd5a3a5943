// The seats of one heat loaded and saved by the individual heat sheet's store: what is
// shown, what a save writes (lanes, renumbered reserves, stored times), and what another
// terminal's change meanwhile leads to, read through a second connection, with no
// transaction left open after any failure.

#include "heats/heat_sheet_store.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/dao/workspace.h"
#include "test_text.h"

#include <gtest/gtest.h>

using namespace heats;

namespace {

// Event 1 heat 1 with 6 lanes in use: lane 3 holds no valid number, lane 8 lies above the
// lanes in use, reserves 50 to 52; heat 2 belongs to another heat. Swimmers 1 to 99 are
// registered.
const char* const kHeatSql =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 99) "
    "INSERT INTO 選手マスター (選手番号, 性別, 氏名) SELECT i, 1, 'S' || i FROM n;"
    "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, エントリータイム, 予選タイム, クラス番号) VALUES "
    "(1, 1, 1, 3, '   23.0# ', '   22.00 ', 0), (1, 1, 2, NULL, '', '', 0), (1, 1, 3, 30000, '   30.00 ', '', 0), "
    "(1, 1, 4, 7, '99:99.99 ', '', 2), (1, 1, 8, 9, '   29.00 ', '', 0), (1, 1, 50, 11, '   31.00 ', '', 0), "
    "(1, 1, 51, 12, '   32.0& ', '', 0), (1, 1, 52, 13, '   33.00 ', '', 0), (1, 2, 1, 5, '   25.00 ', '', 0);";

const OverwriteQuestion never = [](const std::vector<int>&) {
    ADD_FAILURE() << "unexpected question";
    return false;
};

SeatEdit seat(const char* number, const char* time = "         ", int cls = 0)
{
    return {QString::fromLatin1(number), QString::fromLatin1(time), cls};
}

struct HeatStoreTest : ::testing::Test {
    testsupport::MeetDatabase meet{u(kHeatSql)};
    dao::Workspace ws;
    std::shared_ptr<dao::Database> db = ws.openDatabase(meet.path());
    HeatSheetStore store{ws, *db, 1, 1, 6, true};

    // `水路:選手番号:[エントリータイム]:クラス番号` of every row of the event, heat 2's rows
    // after "|", read through the fixture's own connection.
    QString rows() const
    {
        return meet.value(QStringLiteral(
            "SELECT group_concat(line, ' ') FROM (SELECT CASE 組 WHEN 2 THEN '|' ELSE '' END || 水路 || ':' "
            "|| IFNULL(選手番号, '-') || ':[' || IFNULL(エントリータイム, 'null') || ']:' || クラス番号 AS line "
            "FROM 記録マスター ORDER BY 組, 水路)")).toString();
    }
};

TEST_F(HeatStoreTest, LoadShowsTheLanesInUseAndTheReservesInOrder)
{
    const LoadedHeat heat = store.load();
    const QString blank9(9, QLatin1Char(' '));
    const std::vector<LoadedSeat> lanes{{3, QStringLiteral("   23.00 "), 0}, {}, {}, {7, blank9, 2}, {}, {}};
    EXPECT_EQ(lanes, heat.lanes);
    const std::vector<LoadedSeat> reserves{
        {11, QStringLiteral("   31.00 "), 0}, {12, QStringLiteral("   32.0  "), 0}, {13, QStringLiteral("   33.00 "), 0}};
    EXPECT_EQ(reserves, heat.reserves);

    HeatSheetStore final{ws, *db, 1, 1, 6, false};
    EXPECT_EQ(QStringLiteral("   22.00 "), final.load().lanes[0].time) << "later rounds show the preliminary time";
}

TEST_F(HeatStoreTest, SaveWritesTheLanesAndRenumbersTheReserves)
{
    store.load();
    const std::vector<SeatEdit> lanes{seat("    3", "   23.00 "), seat("     "), seat("     "),
                                      seat("    7"), seat("   15", "   25.3  ", 2), seat("")};
    const std::vector<SeatEdit> reserves{seat("   13", "   33.00 "), seat("   11", "   31.00 *")};
    ASSERT_EQ(HeatSave::Saved, store.save(lanes, reserves, never));
    EXPECT_EQ(QStringLiteral("1:3:[   23.0# ]:0 2:-:[]:0 3:-:[]:0 4:7:[99:99.99 ]:0 5:15:[   25.3& ]:2 6:-:[]:0 "
                             "8:9:[   29.00 ]:0 50:13:[   33.0# ]:0 51:11:[   31.0# *]:0 |1:5:[   25.00 ]:0").toStdString(),
              rows().toStdString());
    EXPECT_EQ(0, ws.transactionLevel());

    // the same record set serves the next save: a reserve removed, the rest move up
    ASSERT_EQ(HeatSave::Saved, store.save(lanes, {reserves[1]}, never));
    EXPECT_TRUE(rows().contains(QStringLiteral("8:9:[   29.00 ]:0 50:11:[   31.0# *]:0 |"))) << rows().toStdString();
}

TEST_F(HeatStoreTest, AHeatWithoutRowsGetsOneRowPerLane)
{
    HeatSheetStore empty{ws, *db, 1, 3, 3, false};
    const LoadedHeat heat = empty.load();
    EXPECT_EQ(std::vector<LoadedSeat>(3), heat.lanes);
    ASSERT_EQ(HeatSave::Saved, empty.save({seat("   21", "   28.10 ", 1), seat(""), seat("")}, {}, never));
    EXPECT_EQ(QStringLiteral("1:21:[   28.1# ]:1 2:-:[]:0 3:-:[]:0"),
              meet.value(QStringLiteral("SELECT group_concat(水路 || ':' || IFNULL(選手番号, '-') || ':[' "
                                        "|| 予選タイム || ']:' || クラス番号, ' ') FROM 記録マスター WHERE 組 = 3")).toString());
}

TEST(HeatSheetDuplicates, TheFirstPairOfPlacesIsReported)
{
    struct Case { std::vector<SeatEdit> lanes; std::vector<SeatEdit> reserves; std::optional<DuplicatePlaces> found; };
    const Case cases[] = {
        {{seat("    1"), seat("    2"), seat("     ")}, {seat("    3")}, std::nullopt},
        {{seat("     "), seat("    2"), seat("     ")}, {}, std::nullopt}, // blanks are no number
        {{seat("    1"), seat("    2"), seat("    2")}, {seat("    1")}, DuplicatePlaces{1, 4, 1}},
        {{seat("    5"), seat("    2"), seat("    2")}, {seat("    5")}, DuplicatePlaces{1, 4, 5}},
        {{seat("    9"), seat("    2"), seat("    2")}, {}, DuplicatePlaces{2, 3, 2}},
        {{seat("    9")}, {seat("    4"), seat("    4")}, DuplicatePlaces{2, 3, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found, firstDuplicate(c.lanes, c.reserves));
}

TEST(HeatSheetTimes, StoredForms)
{
    EXPECT_EQ(QStringLiteral("   25.3# "), storedSeatTime(QStringLiteral("   25.30 ")));
    EXPECT_EQ(QStringLiteral("   25.3& "), storedSeatTime(QStringLiteral("   25.3  ")));
    EXPECT_EQ(QStringLiteral("99:99.99*"), storedSeatTime(QStringLiteral("        *")));
    EXPECT_EQ(QStringLiteral(" 1:02.34 "), storedSeatTime(QStringLiteral(" 1:02.34 ")));
}

// Another terminal changes the heat between loading and saving. The save changes lane 1
// first, so a stopped save shows whether lane 1 was written.
TEST_F(HeatStoreTest, AnotherTerminalMeanwhile)
{
    struct Case { const char* otherSql; bool yes; int questions; HeatSave result; const char* lane1; const char* lanes; };
    const Case cases[] = {
        {"UPDATE 記録マスター SET 選手番号 = 99 WHERE 組 = 1 AND 水路 = 1", false, 1, HeatSave::Declined, "99", ""},
        {"UPDATE 記録マスター SET 選手番号 = 99 WHERE 組 = 1 AND 水路 = 1", true, 1, HeatSave::Saved, "21", "1,2,3,4,5,6"},
        // a lane the sheet left alone, emptied elsewhere, stays so without a question
        {"DELETE FROM 記録マスター WHERE 組 = 1 AND 水路 = 4", false, 0, HeatSave::Saved, "21", "1,2,3,5,6"},
        // a reserve list changed on both sides is asked about like a lane
        {"DELETE FROM 記録マスター WHERE 組 = 1 AND 水路 = 51", false, 1, HeatSave::Declined, "3", ""},
        {"DELETE FROM 記録マスター WHERE 組 = 1 AND 水路 = 51", true, 1, HeatSave::Saved, "21", "1,2,3,4,5,6"},
        // a row added meanwhile where the sheet puts a swimmer: changed on both sides
        {"INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号) VALUES (1, 1, 5, 44)", false, 1, HeatSave::Declined, "3", ""},
        {"INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号) VALUES (1, 1, 5, 44)", true, 1, HeatSave::Saved, "21", "1,2,3,4,5,6"},
    };
    const std::vector<SeatEdit> lanes{seat("   21"), seat(""), seat(""), seat("    7"), seat("   15"), seat("")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.otherSql);
        testsupport::MeetDatabase fresh{u(kHeatSql)};
        dao::Workspace ws2;
        std::shared_ptr<dao::Database> db2 = ws2.openDatabase(fresh.path());
        HeatSheetStore sheet{ws2, *db2, 1, 1, 6, true};
        sheet.load();
        ASSERT_TRUE(fresh.exec(u(c.otherSql)));
        const QVariant before = fresh.value(QStringLiteral("SELECT group_concat(rowid || 水路 || 選手番号) FROM 記録マスター"));
        int questions = 0;
        const HeatSave result = sheet.save(lanes, {seat("   12")}, [&](const std::vector<int>&) {
            ++questions;
            return c.yes;
        });
        EXPECT_EQ(c.result, result);
        EXPECT_EQ(c.questions, questions);
        EXPECT_EQ(0, ws2.transactionLevel());
        EXPECT_EQ(u(c.lane1), fresh.value(QStringLiteral("SELECT 選手番号 FROM 記録マスター WHERE 組 = 1 AND 水路 = 1")).toString());
        if (result != HeatSave::Saved) {
            EXPECT_EQ(before, fresh.value(QStringLiteral("SELECT group_concat(rowid || 水路 || 選手番号) FROM 記録マスター")))
                << "nothing of the stopped save stays";
        } else {
            EXPECT_EQ(u("12"), fresh.value(QStringLiteral("SELECT group_concat(選手番号) FROM 記録マスター WHERE 組 = 1 AND 水路 >= 50")).toString());
            EXPECT_EQ(u(c.lanes), fresh.value(QStringLiteral("SELECT group_concat(水路) FROM (SELECT 水路 FROM 記録マスター "
                                                              "WHERE 組 = 1 AND 水路 <= 6 ORDER BY 水路)")).toString());
        }
    }
}

TEST_F(HeatStoreTest, ATableLockedByAnotherTerminalIsRefusedWithNothingWritten)
{
    const QString before = rows();
    {
        dao::Workspace other;
        std::shared_ptr<dao::Database> otherDb = other.openDatabase(meet.path());
        dao::Recordset held = otherDb->openRecordset(QStringLiteral("記録マスター"), dao::RecordsetType::Table,
                                                     dao::RecordsetOption::DenyWrite);
        store.load();
        EXPECT_EQ(HeatSave::Refused, store.save({seat("   21")}, {}, never));
        EXPECT_EQ(0, ws.transactionLevel());
        EXPECT_EQ(before, rows());
    }
    // once the other terminal lets go, the same sheet saves
    EXPECT_EQ(HeatSave::Saved, store.save({seat("   21")}, {}, never));
    EXPECT_TRUE(rows().startsWith(QStringLiteral("1:21:"))) << rows().toStdString();
}

} // namespace
