/*
 * Drives the team table as a relay screen does: registering, placing, paging and deleting teams,
 * with a second connection playing another terminal. The table works from what it last read, so a
 * change made through other_ after page() shows up as a conflict error on the next write. Step
 * runners decide what happens then: plainSteps() lets the error through, while answeringYes() runs
 * the failed step again. The results are read back through meet_, and the transaction level is
 * checked after failures.
 */
#include "teams/team_table.h"
#include "teams/register_store.h"

#include "common/rows_read.h"
#include "meet_fixture.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/workspace.h"
#include "test_text.h"

#include <gtest/gtest.h>

using namespace teams;

namespace {

// ws_ and db_ belong to the terminal under test. other_ is opened outside ws_, so its writes are
// not part of that terminal's transactions.
class TeamTableTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Team n has swimmer n as its first leg, so a row can still be recognised after it has
        // moved to another number. The gap at 5 serves both as a free number and as the end of a
        // moved run.
        for (int n : {1, 2, 3, 4, 6})
            meet_.exec(QStringLiteral("INSERT INTO チームマスター (チーム番号, チーム名, 種目, 距離, 第1泳者) "
                                      "VALUES (%1, 'T%1', 'リレー        ', ' 100m', %1)").arg(n));
        db_ = ws_.openDatabase(meet_.path());
        other_ = dao::Database::open(meet_.path());
    }
    QString value(const QString& sql) const { return meet_.value(sql).toString(); }
    QString teams() const
    {
        return value(QStringLiteral("SELECT group_concat(チーム番号 || ':' || チーム名) FROM (SELECT * FROM チームマスター ORDER BY 1)"));
    }
    // Stroke and distance stay unset, so registering over a stored team must leave its own in
    // place.
    static TeamValues named(const char* name)
    {
        TeamValues values;
        values.name = u(name);
        values.entryTime = QStringLiteral("99:99.99 ");
        return values;
    }
    // The overwrite question answered Yes: the failed step runs once more.
    static StepRunner answeringYes()
    {
        // Only a changed or a deleted record counts as a question that Yes can answer; other
        // errors pass on. The second run stands outside the try, so if it fails too, its error
        // reaches the test.
        return [](const std::function<void()>& action, dao::Recordset*) {
            try {
                action();
            } catch (const dao::DaoError& error) {
                if (error.number() != dao::err::WriteConflict && error.number() != dao::err::RecordDeleted)
                    throw;
                action();
            }
        };
    }

    // Fails the test when the action ends without an error as well as when the number differs.
    // Exceptions other than DaoError are not caught here.
    static void expectError(int number, const std::function<void()>& action)
    {
        try {
            action();
            ADD_FAILURE() << "no error " << number;
        } catch (const dao::DaoError& error) {
            EXPECT_EQ(error.number(), number);
        }
    }

    testsupport::MeetDatabase meet_;
    dao::Workspace ws_;
    std::shared_ptr<dao::Database> db_;
    std::shared_ptr<dao::Database> other_;
};

} // namespace

TEST_F(TeamTableTest, RegisterAddsWithLegsZeroAndOverwritesKeepingLegs)
{
    TeamTable table(ws_, db_);
    common::UnreadOverwrite shown(true);
    // Number 5 is free, so this adds a row; 3 is taken, so the next call overwrites one.
    table.registerTeam(5, named("新"), plainSteps(), shown);
    table.registerTeam(3, named("上書き"), plainSteps(), shown);
    EXPECT_EQ(teams(), u("1:T1,2:T2,3:上書き,4:T4,5:新,6:T6"));
    // The legs must be stored as 0, not Null: a Null would turn the whole joined text into Null.
    EXPECT_EQ(value(QStringLiteral("SELECT 第1泳者 || '/' || 第4泳者 FROM チームマスター WHERE チーム番号 = 5")), QStringLiteral("0/0"));
    // Leg 3 and the stroke were not given in the new values, so they are still the seeded ones.
    EXPECT_EQ(value(QStringLiteral("SELECT 第1泳者 || 種目 FROM チームマスター WHERE チーム番号 = 3")), u("3リレー        "));
}

TEST_F(TeamTableTest, ASecondTerminalEditingTheSameTeamSurfacesAsConflicts)
{
    TeamTable table(ws_, db_);
    common::UnreadOverwrite shown(true);
    table.page(1, 8); // the screen draws its page before the operator edits a team
    other_->execute(QStringLiteral("UPDATE チームマスター SET チーム名 = '他端末' WHERE チーム番号 = 3"));

    // Changed meanwhile: 3197; refused, nothing written, no transaction left open.
    expectError(dao::err::WriteConflict, [&] { table.registerTeam(3, named("私"), plainSteps(), shown); });
    EXPECT_EQ(value(QStringLiteral("SELECT チーム名 FROM チームマスター WHERE チーム番号 = 3")), u("他端末"));
    EXPECT_EQ(ws_.transactionLevel(), 0);

    // Answered Yes: the update runs again and overwrites.
    table.refresh();
    // Reading the page again takes in the first foreign change. The update that follows it is then
    // a new conflict, not the old one repeated.
    table.page(1, 8);
    other_->execute(QStringLiteral("UPDATE チームマスター SET チーム名 = '他端末2' WHERE チーム番号 = 3"));
    table.registerTeam(3, named("私"), answeringYes(), shown);
    EXPECT_EQ(value(QStringLiteral("SELECT チーム名 FROM チームマスター WHERE チーム番号 = 3")), u("私"));

    // Deleted meanwhile: 3167; a delete of that team goes through without complaint.
    other_->execute(QStringLiteral("DELETE FROM チームマスター WHERE チーム番号 = 4"));
    expectError(dao::err::RecordDeleted, [&] { table.registerTeam(4, named("私"), plainSteps(), shown); });
    // Deleted and not NotFound: this terminal still lists team 4, unlike a number it never saw.
    EXPECT_EQ(table.deleteTeam(4, [](int) { return true; }), TeamTable::DeleteOutcome::Deleted);

    // Added meanwhile under the number this terminal still sees free: the key is taken (3022).
    other_->execute(QStringLiteral("INSERT INTO チームマスター (チーム番号, チーム名) VALUES (5, '他端末')"));
    expectError(dao::err::Duplicate, [&] { table.registerTeam(5, named("私"), plainSteps(), shown); });
    // The row the other terminal added must survive the refused insert.
    EXPECT_EQ(value(QStringLiteral("SELECT チーム名 FROM チームマスター WHERE チーム番号 = 5")), u("他端末"));
    EXPECT_EQ(ws_.transactionLevel(), 0);
}

TEST_F(TeamTableTest, AStoredTeamTheScreenCouldNotReadIsAskedAboutAndANewOneIsNot)
{
    TeamTable table(ws_, db_);
    {
        // false means that the screen could not show the stored team. Registering over it then
        // raises the conflict error although no other terminal has touched the row.
        common::UnreadOverwrite unread(false);
        expectError(dao::err::WriteConflict, [&] { table.registerTeam(3, named("私"), plainSteps(), unread); });
        EXPECT_EQ(value(QStringLiteral("SELECT チーム名 FROM チームマスター WHERE チーム番号 = 3")), u("T3"));
        EXPECT_EQ(ws_.transactionLevel(), 0);
    }
    {
        // The first run raises the question and the second, with the same object, writes. A fresh
        // object is therefore needed wherever the question is to be asked again.
        common::UnreadOverwrite unread(false);
        table.registerTeam(3, named("私"), answeringYes(), unread); // Yes to the question writes
        EXPECT_EQ(value(QStringLiteral("SELECT チーム名 FROM チームマスター WHERE チーム番号 = 3")), u("私"));
    }
    common::UnreadOverwrite unread(false);
    table.registerTeam(7, named("新"), plainSteps(), unread); // nothing stored under 7 to overwrite
    EXPECT_EQ(value(QStringLiteral("SELECT チーム名 FROM チームマスター WHERE チーム番号 = 7")), u("新"));
}

TEST_F(TeamTableTest, PlacementMovesTheRunAndAFailureUndoesIt)
{
    TeamTable table(ws_, db_);
    // placeTeam takes the wanted number. Teams 3 and 4 move to 4 and 5, and 6 stays behind the
    // gap.
    table.placeTeam(placeTeam(table.numbers(), 3), named("新"));
    EXPECT_EQ(teams(), u("1:T1,2:T2,3:新,4:T3,5:T4,6:T6"));
    // Leg 3 now stands under number 4, so the whole row moved and not just the name.
    EXPECT_EQ(value(QStringLiteral("SELECT 第1泳者 FROM チームマスター WHERE チーム番号 = 4")), QStringLiteral("3"));

    // The insert can only come after the moves, since the number must be free first. The numbers
    // now run 1 to 6 without a gap, so placing at 1 has shifted six rows by the time the trigger
    // fires, and the rollback must bring them back.
    meet_.exec(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON チームマスター WHEN NEW.チーム名 = '失敗' "
                              "BEGIN SELECT RAISE(ABORT, 'disk'); END"));
    const QString before = teams();
    EXPECT_THROW(table.placeTeam(placeTeam(table.numbers(), 1), named("失敗")), dao::DaoError);
    EXPECT_EQ(teams(), before);
    EXPECT_EQ(ws_.transactionLevel(), 0);
}

TEST_F(TeamTableTest, PagesOrdinalsAndDeleteOfOneTeamOnly)
{
    TeamTable table(ws_, db_);
    const auto page = table.page(2, 8);
    // Teams 2, 3, 4 and 6 are left from there on, so the page is shorter than the eight asked for.
    ASSERT_EQ(page.size(), 4u);
    EXPECT_EQ(page.front().number.toInt(), 2);
    // The ordinal counts stored teams, not numbers: with 5 missing, team 6 is the fifth.
    EXPECT_EQ(table.ordinal(6), 5);
    EXPECT_EQ(table.deleteTeam(5, [](int) { return true; }), TeamTable::DeleteOutcome::NotFound);
    // The callback is the operator's answer; false keeps the row, so the next call can still
    // delete it.
    EXPECT_EQ(table.deleteTeam(6, [](int) { return false; }), TeamTable::DeleteOutcome::Cancelled);
    EXPECT_EQ(table.deleteTeam(6, [](int) { return true; }), TeamTable::DeleteOutcome::Deleted);
    EXPECT_EQ(teams(), QStringLiteral("1:T1,2:T2,3:T3,4:T4"));
}

TEST_F(TeamTableTest, RelaySeatsHoldingMovedNumbersAreFound)
{
    // 選手番号 of a result holds a swimmer in an individual event and a team in a relay. Only the
    // event's stroke tells which, so the search has to look at the programme too.
    meet_.exec(QStringLiteral("INSERT INTO プログラム (競技番号, 種目) VALUES (1, '自由形'), (2, 'リレー');"
                              "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号) VALUES (1, 1, 1, 3)"));
    const Placement atThree = placeTeam({1, 2, 3, 4, 6}, 3);
    EXPECT_FALSE(placementMovesReferences(*db_, teamReferences(), atThree)); // a swimmer 3, not a team
    meet_.exec(QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号) VALUES (2, 1, 1, 4)"));
    // Placing at 3 also moves team 4, which now has a seat in relay event 2.
    EXPECT_TRUE(placementMovesReferences(*db_, teamReferences(), atThree));
}
