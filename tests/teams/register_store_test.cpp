/*
 * Places, saves, deletes and looks up register rows in a real meet database and compares the
 * tables afterwards. The calls under test write through ws_ and db_, while meet_ seeds the same
 * file, plants failures and reads the result back with plain SQL. The affiliations start as 1, 2,
 * 3, 4 and 6, so the gap at 5 decides how far a placement has to move rows.
 */
#include "teams/register_store.h"
#include "teams/register_text.h"

#include "common/rows_read.h"
#include "meet_fixture.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/workspace.h"
#include "test_text.h"

#include <gtest/gtest.h>

using namespace teams;

namespace {

class RegisterStore : public testing::Test {
protected:
    void SetUp() override
    {
        for (int n : {1, 2, 3, 4, 6})
            meet_.exec(QStringLiteral("INSERT INTO 所属 VALUES (%1, '所属%1', 'ｼｮｿﾞｸ%1')").arg(n));
        db_ = ws_.openDatabase(meet_.path());
    }
    QString affiliations() const
    {
        return meet_.value(QStringLiteral("SELECT group_concat(所属番号 || ':' || 所属名) FROM (SELECT * FROM 所属 ORDER BY 1)"))
            .toString();
    }
    // The closing 0 is a line without a number. placeAffiliation takes a zero-based position in
    // this list: position 2 is number 3.
    std::vector<int> lines() const { return {1, 2, 3, 4, 6, 0}; }

    testsupport::MeetDatabase meet_;
    dao::Workspace ws_;
    std::shared_ptr<dao::Database> db_;
};

} // namespace

TEST_F(RegisterStore, PlacementMovesTheRunAndAddsTheRow)
{
    // Rows 3 and 4 move up to 4 and 5; the gap at 5 absorbs the move, so 6 stays.
    placeRegisterRow(ws_, *db_, affiliationTable(), placeAffiliation(lines(), 2), u("新"), u("ｼﾝ"));
    EXPECT_EQ(affiliations(), u("1:所属1,2:所属2,3:新,4:所属3,5:所属4,6:所属6"));
    // Position 6 is the closing 0: nothing moves and the row gets 7.
    placeRegisterRow(ws_, *db_, affiliationTable(), placeAffiliation({1, 2, 3, 4, 5, 6, 0}, 6), u("末"), QVariant());
    EXPECT_TRUE(affiliations().endsWith(u("6:所属6,7:末")));
}

TEST_F(RegisterStore, PlacementFailingPartWayLeavesEverythingAsItWas)
{
    // The last move (3 → 4) fails after 4 → 5 was written.
    meet_.exec(QStringLiteral("CREATE TRIGGER fail BEFORE UPDATE ON 所属 WHEN OLD.所属番号 = 3 "
                              "BEGIN SELECT RAISE(ABORT, 'disk'); END"));
    const QString before = affiliations();
    EXPECT_THROW(placeRegisterRow(ws_, *db_, affiliationTable(), placeAffiliation(lines(), 2), u("新"), u("ｼﾝ")),
                 dao::DaoError);
    EXPECT_EQ(affiliations(), before);
    // A level above 0 would leave later work on ws_ inside the failed transaction.
    EXPECT_EQ(ws_.transactionLevel(), 0);
}

TEST_F(RegisterStore, RefusedPlacementWritesNothing)
{
    // placeOrganisation takes the wanted number itself, not a position. 1000 is refused.
    placeRegisterRow(ws_, *db_, organisationTable(), placeOrganisation({999}, 1000), u("x"), u("x"));
    EXPECT_EQ(meet_.value(QStringLiteral("SELECT count(*) FROM 団体")).toInt(), 0);
}

TEST_F(RegisterStore, SaveOverwritesOrAddsAndDeleteTakesOnlyItsRow)
{
    common::UnreadOverwrite shown(true);
    saveRegisterRow(ws_, *db_, affiliationTable(), {3, u("三"), u("ｻﾝ")}, shown);
    saveRegisterRow(ws_, *db_, affiliationTable(), {5, u("五"), QVariant()}, shown);
    EXPECT_EQ(affiliations(), u("1:所属1,2:所属2,3:三,4:所属4,5:五,6:所属6"));
    // Number 7 was never stored, so there is no row to delete and the answer is false.
    EXPECT_FALSE(deleteRegisterRow(ws_, *db_, affiliationTable(), 7));
    EXPECT_TRUE(deleteRegisterRow(ws_, *db_, affiliationTable(), 5));
    EXPECT_EQ(affiliations(), u("1:所属1,2:所属2,3:三,4:所属4,6:所属6"));
    // affiliations() leaves out the reading, so it is checked on its own.
    EXPECT_EQ(readRegisterRow(*db_, affiliationTable(), 3)->reading.toString(), u("ｻﾝ"));
    EXPECT_FALSE(readRegisterRow(*db_, affiliationTable(), 5).has_value());
}

TEST_F(RegisterStore, ReferencesToMovedNumbersAreFound)
{
    const Placement movesThreeAndFour = placeAffiliation(lines(), 2);
    const Placement free = placeAffiliation(lines(), 4);
    // The rows pile up from case to case: the reference to 6 is still there in the second. The
    // third deletes the swimmers first, so only the team's reference can be found.
    const std::tuple<const char*, bool> cases[] = {
        {"INSERT INTO 選手マスター (選手番号, 所属2) VALUES (1, 6)", false},
        {"INSERT INTO 選手マスター (選手番号, 所属3) VALUES (2, 4)", true},
        {"DELETE FROM 選手マスター; INSERT INTO チームマスター (チーム番号, 所属番号) VALUES (1, 3)", true},
    };
    for (const auto& [sql, moved] : cases) {
        meet_.exec(QString::fromUtf8(sql));
        EXPECT_EQ(placementMovesReferences(*db_, affiliationTable().references, movesThreeAndFour), moved) << sql;
        EXPECT_FALSE(placementMovesReferences(*db_, affiliationTable().references, free)) << sql;
    }
    meet_.exec(QStringLiteral("INSERT INTO 選手マスター (選手番号, 団体番号) VALUES (9, 2)"));
    // Placing at 2 moves the referenced 2; placing at 3 leaves it alone.
    EXPECT_TRUE(placementMovesReferences(*db_, organisationTable().references, placeOrganisation({1, 2, 3}, 2)));
    EXPECT_FALSE(placementMovesReferences(*db_, organisationTable().references, placeOrganisation({1, 2, 3}, 3)));
}
