#include "dao_fixture.h"

#include "platform/dao/recordset.h"

using dao::RecordsetType;

namespace {

const char* kHeat = "CREATE TABLE 記録マスター (競技番号 INTEGER, 組 INTEGER, 水路 INTEGER, ゴール TEXT COLLATE JETTEXT,"
                    " PRIMARY KEY (競技番号, 組, 水路));"
                    "INSERT INTO 記録マスター VALUES (1, 1, 4, '   30.00'), (1, 1, 5, '   31.00');";

QString goalOf(dao::Database& db, int lane)
{
    auto rs = db.openRecordset(QStringLiteral("SELECT ゴール FROM 記録マスター WHERE 水路 = ?"),
                               RecordsetType::Snapshot, 0, {lane});
    return rs.eof() ? QStringLiteral("(none)") : rs.field(0).toString();
}

} // namespace

class ConflictTest : public DaoTest {
protected:
    void SetUp() override
    {
        makeDatabase(QString::fromUtf8(kHeat))->close();
        mine = dao::Database::open(path());
        theirs = dao::Database::open(path());
        rs = mine->openRecordset(u("SELECT * FROM 記録マスター ORDER BY 水路"), RecordsetType::Dynaset);
    }

    void theyWrite(const char* sql) { theirs->execute(u(sql)); }

    std::shared_ptr<dao::Database> mine;
    std::shared_ptr<dao::Database> theirs;
    dao::Recordset rs;
};

TEST_F(ConflictTest, ChangedMeanwhileIs3197AndRepeatingOverwrites)
{
    rs.edit();
    rs.setField(u("ゴール"), u("   29.50"));
    theyWrite("UPDATE 記録マスター SET ゴール = '   28.00' WHERE 水路 = 4");
    EXPECT_EQ(errorOf([&] { rs.update(); }), dao::err::WriteConflict);
    EXPECT_EQ(goalOf(*theirs, 4), u("   28.00")); // the failed step wrote nothing
    rs.update(); // the "Yes" answer repeats the step
    EXPECT_EQ(goalOf(*theirs, 4), u("   29.50"));
    EXPECT_EQ(rs.editMode(), dao::EditMode::None);
}

TEST_F(ConflictTest, AnsweringNoRequeriesTheOtherTerminalsRows)
{
    rs.edit();
    rs.setField(u("ゴール"), u("   29.50"));
    theyWrite("UPDATE 記録マスター SET ゴール = '   28.00' WHERE 水路 = 4");
    EXPECT_EQ(errorOf([&] { rs.update(); }), dao::err::WriteConflict);
    ASSERT_TRUE(rs.restartable());
    rs.requery();
    EXPECT_EQ(rs.field(u("ゴール")).toString(), u("   28.00"));
    EXPECT_EQ(goalOf(*theirs, 4), u("   28.00"));
}

TEST_F(ConflictTest, DeletedMeanwhileIs3167)
{
    rs.edit();
    rs.setField(u("ゴール"), u("   29.50"));
    theyWrite("DELETE FROM 記録マスター WHERE 水路 = 4");
    EXPECT_EQ(errorOf([&] { rs.update(); }), dao::err::RecordDeleted);
    EXPECT_EQ(goalOf(*theirs, 4), u("(none)"));
    rs.update(); // overwriting writes the row back
    EXPECT_EQ(goalOf(*theirs, 4), u("   29.50"));

    rs.moveNext();
    theyWrite("DELETE FROM 記録マスター WHERE 水路 = 5");
    EXPECT_EQ(errorOf([&] { rs.deleteRecord(); }), dao::err::RecordDeleted);
}

TEST_F(ConflictTest, NothingIsLockedBetweenEditAndUpdate)
{
    rs.edit();
    rs.setField(u("ゴール"), u("   29.50"));
    theyWrite("UPDATE 記録マスター SET ゴール = '   33.00' WHERE 水路 = 5"); // another row: no conflict
    rs.update();
    EXPECT_EQ(goalOf(*theirs, 4), u("   29.50"));
    EXPECT_EQ(goalOf(*theirs, 5), u("   33.00"));
}

TEST_F(ConflictTest, PessimisticEditHoldsOthersOffUntilUpdate)
{
    rs.setLockEdits(true);
    rs.edit();
    EXPECT_EQ(errorOf([&] { theyWrite("UPDATE 記録マスター SET ゴール = '   28.00' WHERE 水路 = 5"); }),
              dao::err::LockedByOther);
    rs.setField(u("ゴール"), u("   29.50"));
    rs.update();
    theyWrite("UPDATE 記録マスター SET ゴール = '   28.00' WHERE 水路 = 5");
    auto second = theirs->openRecordset(u("記録マスター"), RecordsetType::Table);
    second.setLockEdits(true);
    second.edit();
    rs.moveNext();
    rs.setLockEdits(true);
    EXPECT_EQ(errorOf([&] { rs.edit(); }), dao::err::LockedByOther);
    second.cancelUpdate();
    rs.edit();
    EXPECT_EQ(rs.field(u("ゴール")).toString(), u("   28.00")); // a pessimistic edit reads the row afresh
    rs.cancelUpdate();
}

// What another terminal wrote to the edited row between the read and the Update: only
// a write that leaves every byte as read lets the Update through.
TEST_F(ConflictTest, OnlyAnUnchangedRowIsWrittenOver)
{
    struct Case {
        const char* theirs;
        int expected;
        const char* goalAfter;
    } cases[] = {
        {"UPDATE 記録マスター SET ゴール = 'DQ' WHERE 水路 = 4", dao::err::WriteConflict, "DQ"}, // letter case only
        {"UPDATE 記録マスター SET ゴール = NULL WHERE 水路 = 4", dao::err::WriteConflict, ""},
        {"UPDATE 記録マスター SET 組 = 2 WHERE 水路 = 4", dao::err::RecordDeleted, "dq"},
        {"UPDATE 記録マスター SET ゴール = ゴール, 組 = 1.0 WHERE 水路 = 4", 0, "   29.50"},
    };
    for (const Case& c : cases) {
        theyWrite("UPDATE 記録マスター SET 組 = 1, ゴール = 'dq' WHERE 水路 = 4");
        rs.requery();
        rs.edit();
        rs.setField(u("ゴール"), u("   29.50"));
        theyWrite(c.theirs);
        EXPECT_EQ(errorOf([&] { rs.update(); }), c.expected) << c.theirs;
        EXPECT_EQ(goalOf(*theirs, 4), QString::fromUtf8(c.goalAfter)) << c.theirs;
        if (rs.editMode() != dao::EditMode::None)
            rs.cancelUpdate();
    }
}

// Another terminal deletes the row with the highest row id and adds a row, which takes
// that row id: the stale row must never reach the new one.
TEST_F(ConflictTest, AnotherRowInTheRowIdOfTheEditedOneIsNotOverwritten)
{
    const char* replaceLaneFive = "DELETE FROM 記録マスター WHERE 水路 = 5;"
                                  "INSERT INTO 記録マスター VALUES (1, 1, 6, '   40.00')";
    rs.moveNext();
    rs.edit();
    rs.setField(u("ゴール"), u("   29.50"));
    theirs->executeScript(u(replaceLaneFive));
    EXPECT_EQ(errorOf([&] { rs.update(); }), dao::err::RecordDeleted);
    EXPECT_EQ(goalOf(*theirs, 6), u("   40.00"));
    rs.update(); // "Yes" writes the row read back as a row of its own
    EXPECT_EQ(goalOf(*theirs, 5), u("   29.50"));
    EXPECT_EQ(goalOf(*theirs, 6), u("   40.00"));
}

TEST_F(ConflictTest, RetryAfterAConflictWritesOnlyTheRowRead)
{
    rs.moveNext();
    rs.edit();
    rs.setField(u("ゴール"), u("   29.50"));
    theyWrite("UPDATE 記録マスター SET ゴール = '   28.00' WHERE 水路 = 5");
    EXPECT_EQ(errorOf([&] { rs.update(); }), dao::err::WriteConflict);
    theirs->executeScript(u("DELETE FROM 記録マスター WHERE 水路 = 5;"
                            "INSERT INTO 記録マスター VALUES (1, 1, 6, '   40.00')"));
    EXPECT_EQ(errorOf([&] { rs.update(); }), dao::err::RecordDeleted);
    EXPECT_EQ(goalOf(*theirs, 6), u("   40.00"));
}

TEST_F(DaoTest, StaleDeleteLeavesAnotherSwimmersEntryAlone)
{
    makeDatabase(u("CREATE TABLE エントリー (種目 TEXT, 選手番号 INTEGER, エントリータイム TEXT);"
                   "CREATE INDEX 選手番号 ON エントリー (選手番号);"
                   "INSERT INTO エントリー VALUES ('自由形', 1, '   30.00'), ('平泳ぎ', 2, '   40.00');"))
        ->close();
    auto mine = dao::Database::open(path());
    auto theirs = dao::Database::open(path());
    auto rs = mine->openRecordset(u("SELECT * FROM エントリー WHERE 選手番号 = 2"), RecordsetType::Dynaset);
    theirs->executeScript(u("DELETE FROM エントリー WHERE 選手番号 = 2;"
                            "INSERT INTO エントリー VALUES ('背泳ぎ', 3, '   50.00')"));
    auto entriesOfThree = [&] {
        return theirs->openRecordset(u("SELECT * FROM エントリー WHERE 選手番号 = 3"), RecordsetType::Snapshot)
            .recordCount();
    };
    EXPECT_EQ(errorOf([&] { rs.deleteRecord(); }), dao::err::RecordDeleted);
    EXPECT_EQ(entriesOfThree(), 1);
    rs.deleteRecord(); // "Yes": the row read is gone already, nothing else is touched
    EXPECT_EQ(entriesOfThree(), 1);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
}

// The same on a table keyed by its row id, whose key column the Update's own check of the row
// leaves to the row id: what another terminal wrote to any other column, or to the key
// itself, still stops the Update, and the row written is the one read.
TEST_F(DaoTest, ARowKeyedByItsRowIdIsWrittenOnlyAsRead)
{
    makeDatabase(u("CREATE TABLE 印刷 (番号 INTEGER PRIMARY KEY, 氏名 TEXT COLLATE JETTEXT, 組 INTEGER);"))->close();
    auto mine = dao::Database::open(path());
    auto theirs = dao::Database::open(path());
    const auto nameOf = [&](int number) {
        auto rs = theirs->openRecordset(u("SELECT 氏名 FROM 印刷 WHERE 番号 = ?"), RecordsetType::Snapshot, 0, {number});
        return rs.eof() ? u("(none)") : rs.field(0).toString();
    };
    struct Case {
        const char* theirs;
        int expected;
        const char* nameAfter; // of row 1
    } cases[] = {
        {"UPDATE 印刷 SET 氏名 = 'YAMADA' WHERE 番号 = 1", dao::err::WriteConflict, "YAMADA"}, // letter case only
        {"UPDATE 印刷 SET 組 = 3 WHERE 番号 = 1", dao::err::WriteConflict, "yamada"},
        {"UPDATE 印刷 SET 番号 = 9 WHERE 番号 = 1", dao::err::RecordDeleted, "(none)"},
        {"DELETE FROM 印刷 WHERE 番号 = 1; UPDATE 印刷 SET 番号 = 1 WHERE 番号 = 2", dao::err::WriteConflict, "suzuki"},
        {"UPDATE 印刷 SET 氏名 = 'suzuki' WHERE 番号 = 2", 0, "tanaka"},
    };
    for (const Case& c : cases) {
        mine->executeScript(u("DELETE FROM 印刷; INSERT INTO 印刷 VALUES (1, 'yamada', 1), (2, 'suzuki', 1);"));
        auto rs = mine->openRecordset(u("SELECT * FROM 印刷 ORDER BY 番号"), RecordsetType::Dynaset);
        rs.edit();
        rs.setField(u("氏名"), u("tanaka"));
        theirs->executeScript(u(c.theirs));
        EXPECT_EQ(errorOf([&] { rs.update(); }), c.expected) << c.theirs;
        EXPECT_EQ(nameOf(1), QString::fromUtf8(c.nameAfter)) << c.theirs;
        if (rs.editMode() != dao::EditMode::None)
            rs.cancelUpdate();
    }
}
