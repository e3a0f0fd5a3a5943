#include "setup/programme_store.h"

#include "common/rows_read.h"
#include "meet_fixture.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/workspace.h"

#include <gtest/gtest.h>

using namespace setup;

namespace {

class ProgrammeStore : public testing::Test {
protected:
    // Events and heat rows of the worked example: events 2, 3, 6, 7; heats of 2, 3, 4, 6, 7, 9.
    void SetUp() override
    {
        for (int n : {2, 3, 6, 7})
            meet_.exec(QStringLiteral("INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) "
                                      "VALUES (%1, 1, '自由形', ' 100m', '予選', 1, 0)").arg(n));
        for (int n : {2, 3, 4, 6, 7, 9})
            for (int lane = 1; lane <= 2; ++lane)
                meet_.exec(QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号) VALUES (%1, 1, %2, %3)")
                               .arg(n).arg(lane).arg(n * 10 + lane));
        db_ = ws_.openDatabase(meet_.path());
    }

    QString events() const { return column(QStringLiteral("SELECT group_concat(競技番号) FROM (SELECT 競技番号 FROM プログラム ORDER BY 1)")); }
    QString heats() const
    {
        return column(QStringLiteral("SELECT group_concat(競技番号 || ':' || 選手番号) FROM "
                                     "(SELECT * FROM 記録マスター WHERE 水路 = 1 ORDER BY 競技番号)"));
    }
    QString column(const QString& sql) const { return meet_.value(sql).toString(); }

    testsupport::MeetDatabase meet_;
    dao::Workspace ws_;
    std::shared_ptr<dao::Database> db_;
};

ProgrammeRow relay()
{
    ProgrammeRow row;
    row.sex = 3;
    row.stroke = QStringLiteral("リレー");
    row.distance = QStringLiteral(" 200m");
    row.round = QStringLiteral("タイム決勝");
    row.heats = 1;
    return row;
}

} // namespace

TEST_F(ProgrammeStore, CompactionClosesEveryGapInBothTables)
{
    compactEventNumbers(ws_, *db_);
    EXPECT_EQ(events(), QStringLiteral("1,2,3,4"));
    // Heats of the old 2, 3, 6, 7 follow their events; the old 4 (no event) is gone; the
    // old 9 above the last event is lowered by every gap below it.
    EXPECT_EQ(heats(), QStringLiteral("1:21,2:31,3:61,4:71,6:91"));
    compactEventNumbers(ws_, *db_); // no gap: nothing changes
    EXPECT_EQ(events(), QStringLiteral("1,2,3,4"));
}

TEST_F(ProgrammeStore, CompactionFailureLeavesBothTablesAsTheyWere)
{
    // The move of the last heat rows fails part-way through the second gap.
    meet_.exec(QStringLiteral("CREATE TRIGGER fail BEFORE UPDATE ON 記録マスター WHEN OLD.選手番号 = 91 "
                              "AND NEW.競技番号 < 0 BEGIN SELECT RAISE(ABORT, 'disk'); END"));
    const QString eventsBefore = events();
    const QString heatsBefore = heats();
    EXPECT_THROW(compactEventNumbers(ws_, *db_), dao::DaoError);
    EXPECT_EQ(events(), eventsBefore);
    EXPECT_EQ(heats(), heatsBefore);
    EXPECT_EQ(ws_.transactionLevel(), 0);
    // No lock is left behind: another connection can take the tables at once.
    auto other = dao::Database::open(meet_.path());
    EXPECT_NO_THROW(other->openRecordset(QStringLiteral("プログラム"), dao::RecordsetType::Table,
                                         dao::RecordsetOption::DenyWrite));
}

TEST_F(ProgrammeStore, CompactionRefusedWhileAnotherTerminalHasTheHeatsOpen)
{
    // Another terminal's connection: held with deny-write, or open as a result-entry screen has it.
    struct Case {
        const char* source;
        dao::RecordsetType type;
        int options;
    } cases[] = {
        {"記録マスター", dao::RecordsetType::Table, dao::RecordsetOption::DenyWrite},
        {"記録マスター", dao::RecordsetType::Table, 0},
        {"SELECT * FROM 記録マスター WHERE 競技番号 = 2", dao::RecordsetType::Dynaset, 0},
    };
    for (const Case& c : cases) {
        auto other = dao::Database::open(meet_.path());
        dao::Recordset held = other->openRecordset(QString::fromUtf8(c.source), c.type, c.options);
        int number = 0;
        try {
            compactEventNumbers(ws_, *db_);
        } catch (const dao::DaoError& e) {
            number = e.number();
        }
        EXPECT_EQ(number, dao::err::TableLockRefused) << c.source;
        EXPECT_EQ(events(), QStringLiteral("2,3,6,7")) << c.source;
    }
}

TEST_F(ProgrammeStore, PlacementRenumbersTheRunInOneTransaction)
{
    // Lines 2, 3, 6, 7 and the empty line; a click on event 3: the new event is 3, old 3 moves to 4.
    const std::vector<int> lines{2, 3, 6, 7, 0};
    placeEvent(ws_, *db_, placeBefore(lines, 1, kEventLimits), relay());
    EXPECT_EQ(events(), QStringLiteral("2,3,4,6,7"));
    EXPECT_EQ(column(QStringLiteral("SELECT 種目 FROM プログラム WHERE 競技番号 = 3")), QStringLiteral("リレー"));
    EXPECT_EQ(column(QStringLiteral("SELECT 種目 FROM プログラム WHERE 競技番号 = 4")), QStringLiteral("自由形"));

    // A click on the first line moves the whole consecutive run 2, 3, 4.
    placeEvent(ws_, *db_, placeBefore({2, 3, 4, 6, 7, 0}, 0, kEventLimits), relay());
    EXPECT_EQ(events(), QStringLiteral("1,2,3,4,6,7"));
    placeEvent(ws_, *db_, placeBefore({1, 2, 3, 4, 6, 7, 0}, 0, kEventLimits), relay());
    EXPECT_EQ(events(), QStringLiteral("1,2,3,4,5,6,7"));
}

TEST_F(ProgrammeStore, PlacementFailureUndoesTheRenumbering)
{
    meet_.exec(QStringLiteral("INSERT INTO プログラム (競技番号) VALUES (4)"));
    meet_.exec(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON プログラム WHEN NEW.種目 = 'リレー' "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_THROW(placeEvent(ws_, *db_, placeBefore({2, 3, 4, 6, 7, 0}, 0, kEventLimits), relay()), dao::DaoError);
    EXPECT_EQ(events(), QStringLiteral("2,3,4,6,7"));
}

TEST_F(ProgrammeStore, SaveFindsEqualEventsAndDeleteKeepsHeats)
{
    ProgrammeRow row = relay();
    row.number = 5;
    common::UnreadOverwrite shown(true);
    saveEvent(ws_, *db_, row, shown);
    row.number = 8;
    EXPECT_EQ(findEqualEvent(*db_, row), 5);
    row.classNo = 2;
    EXPECT_EQ(findEqualEvent(*db_, row), std::nullopt);
    row.number = 5;
    row.heats = 3;
    saveEvent(ws_, *db_, row, shown); // overwrites
    EXPECT_EQ(readEvent(*db_, 5)->heats.toInt(), 3);
    EXPECT_TRUE(deleteEvent(ws_, *db_, 6));
    EXPECT_FALSE(deleteEvent(ws_, *db_, 6));
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM 記録マスター WHERE 競技番号 = 6")), QStringLiteral("2"));
    EXPECT_TRUE(heatRowsExist(*db_));
}
