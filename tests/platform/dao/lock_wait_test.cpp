// A transaction takes the write lock at its begin: another terminal's save is waited out
// through the program's waiter, or refused with nothing begun.
#include "dao_fixture.h"
#include "holder_process.h"
#include "scripted_waiter.h"

#include "platform/dao/lock_wait.h"
#include "platform/dao/workspace.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <optional>

namespace {

const char* const kTables = "CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (1);";

// True when another connection may take the write lock now.
bool writableElsewhere(const QString& path)
{
    auto other = dao::Database::open(path);
    return errorOf([&] { other->execute(QStringLiteral("UPDATE t SET n = n")); }) == 0;
}

} // namespace

TEST_F(DaoTest, ABeginRefusedBesideAnotherTerminalsSaveLeavesNothingBegunAndTheNextSaveWrites)
{
    for (const Begin& c : kBegins) {
        SCOPED_TRACE(c.name);
        makeDatabase(QString::fromUtf8(kTables))->close();
        makeDatabase(QString::fromUtf8(kTables), QStringLiteral("PRINT.MDB"))->close();
        dao::Workspace ws;
        auto print = ws.openDatabase(path(QStringLiteral("PRINT.MDB")));
        auto meet = ws.openDatabase(path());
        {
            Holder saving({path(), QStringLiteral("write")});
            ASSERT_EQ(saving.line(), QStringLiteral("ready"));
            EXPECT_EQ(errorOf([&] { c.begin(ws, *meet); }), dao::err::LockedByOther);
            EXPECT_EQ(ws.transactionLevel(), 0);
            EXPECT_EQ(meet->transactionLevel(), 0);
            EXPECT_EQ(print->transactionLevel(), 0); // begun first, undone with the refusal
            EXPECT_EQ(dao::openTransactions(), 0);
        }
        {
            dao::Transaction saving = c.begin(ws, *meet);
            // Held from the begin, before any statement: no other terminal writes in between.
            EXPECT_FALSE(writableElsewhere(path()));
            meet->execute(QStringLiteral("UPDATE t SET n = 2"));
            saving.commit();
        }
        EXPECT_EQ(dao::openTransactions(), 0);
        EXPECT_TRUE(writableElsewhere(path()));
        EXPECT_EQ(dao::Database::open(path())->openRecordset(QStringLiteral("t"), dao::RecordsetType::Snapshot).field(0).toInt(), 2);
        meet->close();
        print->close();
        QFile::remove(path());
        QFile::remove(path(QStringLiteral("PRINT.MDB")));
    }
}

TEST_F(DaoTest, AnotherTerminalsSaveIsWaitedOutThroughTheWaiterUntilItEndsOrTheOperatorGivesUp)
{
    makeDatabase(QString::fromUtf8(kTables))->close();
    auto meet = dao::Database::open(path());
    {
        // The other save ends while the box shows its lock: the begin goes on and writes.
        std::optional<Holder> other(std::in_place, QStringList{path(), QStringLiteral("write")});
        ASSERT_EQ(other->line(), QStringLiteral("ready"));
        ScriptedWaiter waiter([&](int wait) {
            if (wait == 2)
                other.reset();
            return true;
        });
        dao::Transaction saving(*meet);
        meet->execute(QStringLiteral("UPDATE t SET n = 3"));
        saving.commit();
        EXPECT_EQ(waiter.texts.size(), 2u);
        EXPECT_NE(waiter.texts[0], QString()); // the lock's text for the status line
        EXPECT_EQ(waiter.finishes, 1);
    }
    {
        // Cancel: refused with the lock's number, nothing begun, the other save untouched.
        Holder other({path(), QStringLiteral("write")});
        ASSERT_EQ(other.line(), QStringLiteral("ready"));
        ScriptedWaiter waiter([](int) { return false; });
        EXPECT_EQ(errorOf([&] { dao::Transaction saving(*meet); }), dao::err::LockedByOther);
        EXPECT_EQ(meet->transactionLevel(), 0);
        EXPECT_EQ(waiter.texts.size(), 1u);
        EXPECT_EQ(waiter.finishes, 1);
    }
    EXPECT_EQ(meet->openRecordset(QStringLiteral("t"), dao::RecordsetType::Snapshot).field(0).toInt(), 3);
    EXPECT_TRUE(writableElsewhere(path()));
}

TEST_F(DaoTest, ANestedLevelNeverWaitsAndAFailedStatementEndsWithItsScope)
{
    makeDatabase(QString::fromUtf8(kTables))->close();
    auto meet = dao::Database::open(path());
    int waits = 0;
    ScriptedWaiter waiter([&](int) { return ++waits < 100; });
    {
        dao::Transaction outer(*meet);
        dao::Transaction inner(*meet);
        EXPECT_EQ(meet->transactionLevel(), 2);
        EXPECT_NE(errorOf([&] { meet->execute(QStringLiteral("INSERT INTO missing VALUES (1)")); }), 0);
    }
    EXPECT_EQ(waits, 0);
    EXPECT_EQ(meet->transactionLevel(), 0);
    EXPECT_EQ(dao::openTransactions(), 0);
    EXPECT_TRUE(writableElsewhere(path()));
}

namespace {

int storedValue(const QString& path)
{
    return dao::Database::open(path)->openRecordset(QStringLiteral("t"), dao::RecordsetType::Snapshot).field(0).toInt();
}

} // namespace

// Where this process meets another's lock: what the other holds, what this one does, the
// refusal when the operator gives up, and the value stored after it went through (or the
// one before when given up).
struct LockMeeting {
    const char* name;
    const char* otherHolds; // the lock holder's mode
    int refusal;
    int valueWhenThrough;
    std::function<void(dao::Database&)> act;
    int workValueWhenThrough = 1; // what the work file PRINT.MDB beside it holds then
};
const LockMeeting kMeetings[] = {
    {"a begin beside another's save", "write", dao::err::LockedByOther, 5,
     [](dao::Database& meet) {
         dao::Transaction saving(meet);
         meet.execute(QStringLiteral("UPDATE t SET n = 5"));
         saving.commit();
     }},
    {"a read outside a transaction beside another's commit", "committing", dao::err::ReadLocked, 1,
     [](dao::Database& meet) {
         EXPECT_EQ(meet.openRecordset(QStringLiteral("SELECT n FROM t"), dao::RecordsetType::Snapshot).field(0).toInt(), 1);
     }},
    {"a read of one row beside another's commit", "committing", dao::err::ReadLocked, 1,
     [](dao::Database& meet) {
         dao::RowReader rows = meet.readRows(QStringLiteral("SELECT n FROM t"));
         EXPECT_TRUE(rows.next());
     }},
    {"a fresh connection's first read beside another's commit", "committing", dao::err::ReadLocked, 1,
     [](dao::Database& meet) { EXPECT_EQ(storedValue(meet.path()), 1); }},
    {"the change mark beside another's commit", "committing", dao::err::ReadLocked, 1,
     [](dao::Database& meet) { meet.changeMark(); }},
    // A list fills its work table (a database of this process alone) in a transaction while it
    // reads the meet: that transaction holds no other terminal out, so the read waits as any.
    {"a read inside a work file's transaction beside another's commit", "committing", dao::err::ReadLocked, 1,
     [](dao::Database& meet) {
         auto work = dao::Database::open(QFileInfo(meet.path()).dir().filePath(QStringLiteral("PRINT.MDB")));
         dao::Transaction filling(*work);
         work->execute(QStringLiteral("UPDATE t SET n = 2"));
         EXPECT_EQ(meet.openRecordset(QStringLiteral("SELECT n FROM t"), dao::RecordsetType::Snapshot).field(0).toInt(), 1);
         filling.commit();
     },
     2},
    {"a commit held off by another's reader", "reading", dao::err::LockedByOther, 6,
     [](dao::Database& meet) {
         dao::Transaction saving(meet);
         meet.execute(QStringLiteral("UPDATE t SET n = 6"));
         saving.commit();
     }},
    // A save that outgrows the engine's page cache, which would write pages into the file
    // before the commit if the reader let it: only the commit waits. A wait at each page would
    // take the engine's whole wait (a second) fifty times over.
    {"a save larger than its page cache beside another's reader", "reading", dao::err::LockedByOther, 7,
     [](dao::Database& meet) {
         dao::Transaction saving(meet);
         meet.executeScript(QStringLiteral("PRAGMA cache_size = 10; CREATE TABLE big (b BLOB);"));
         QElapsedTimer writing;
         writing.start();
         for (int page = 0; page < 60; ++page)
             meet.execute(QStringLiteral("INSERT INTO big VALUES (zeroblob(4000))"));
         meet.execute(QStringLiteral("UPDATE t SET n = 7"));
         EXPECT_LT(writing.elapsed(), 10000) << "no page waited for the reader";
         saving.commit();
     }},
};

TEST_F(DaoTest, EveryMeetingWithAnothersLockWaitsThroughTheWaiterUntilItEndsOrTheOperatorGivesUp)
{
    for (const LockMeeting& c : kMeetings) {
        for (const bool giveUp : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (giveUp ? ", given up" : ", waited out"));
            makeDatabase(QString::fromUtf8(kTables))->close();
            makeDatabase(QString::fromUtf8(kTables), QStringLiteral("PRINT.MDB"))->close();
            auto meet = dao::Database::open(path());
            meet->requireTransactionsForWrites(); // other terminals write it
            std::optional<Holder> other(std::in_place, QStringList{path(), QString::fromUtf8(c.otherHolds)});
            ASSERT_EQ(other->line(), QStringLiteral("ready"));
            ScriptedWaiter waiter([&](int wait) {
                if (giveUp)
                    return false;
                if (wait == 2)
                    other.reset();
                return true;
            });
            EXPECT_EQ(errorOf([&] { c.act(*meet); }), giveUp ? c.refusal : 0);
            EXPECT_EQ(meet->transactionLevel(), 0);
            EXPECT_EQ(dao::openTransactions(), 0);
            EXPECT_EQ(waiter.texts.size(), giveUp ? 1u : 2u);
            EXPECT_EQ(waiter.finishes, 1);
            other.reset();
            // Through a second connection: a save given up wrote nothing.
            EXPECT_EQ(storedValue(path()), giveUp ? 1 : c.valueWhenThrough);
            EXPECT_TRUE(writableElsewhere(path()));
            EXPECT_EQ(storedValue(path(QStringLiteral("PRINT.MDB"))), giveUp ? 1 : c.workValueWhenThrough);
            meet->close();
            QFile::remove(path());
            QFile::remove(path(QStringLiteral("PRINT.MDB")));
        }
    }
}

// A table's first row meets another terminal's commit where the caller can answer it: outside
// a procedure at the open; inside one, where the caller first needs the row, before anything
// is written, or at the procedure's end; never after a write. A Seek reads the sought row alone.
TEST_F(DaoTest, ATablesFirstRowIsReadAtTheOpenOrInsideItsProcedureBeforeAnyWrite)
{
    struct Case {
        const char* name;
        bool late;                                                   // inside a procedure
        std::function<void(dao::Database&, dao::Recordset&)> after; // what follows the open
        int refusedAtOpen;
        int refusedAfter;
    };
    const auto write = [](dao::Database& db, dao::Recordset&) { db.execute(QStringLiteral("INSERT INTO t VALUES (2)")); };
    const Case cases[] = {
        {"outside a procedure", false, [](dao::Database&, dao::Recordset&) {}, dao::err::ReadLocked, 0},
        {"a field read", true, [](dao::Database&, dao::Recordset& t) { (void)t.field(0); }, 0, dao::err::ReadLocked},
        // The row read before the write meets the lock: refused as the write, which it serves.
        {"a write of another statement", true, write, 0, dao::err::LockedByOther},
        // The lock is met by the begin itself, refused as a begin; the row is read inside the level.
        {"a transaction begun", true,
         [](dao::Database& db, dao::Recordset&) {
             dao::Transaction level(db);
         },
         0, dao::err::LockedByOther},
        {"the procedure's end", true, [](dao::Database&, dao::Recordset&) {}, 0, dao::err::ReadLocked},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = QStringLiteral("MEET%1.MDB").arg(++made);
        makeDatabase(QString::fromUtf8(kTables), file)->close();
        auto meet = dao::Database::open(path(file));
        (void)meet->openRecordset(QStringLiteral("t"), dao::RecordsetType::Table); // its schema read
        std::optional<Holder> other(std::in_place, QStringList{path(file), QStringLiteral("committing")});
        ASSERT_EQ(other->line(), QStringLiteral("ready"));
        ScriptedWaiter waiter([](int) { return false; });
        std::optional<dao::FirstRowsReadLate> procedure;
        if (c.late)
            procedure.emplace();
        dao::Recordset table;
        EXPECT_EQ(errorOf([&] { table = meet->openRecordset(QStringLiteral("t"), dao::RecordsetType::Table); }), c.refusedAtOpen);
        if (c.refusedAtOpen == 0) {
            EXPECT_EQ(errorOf([&] {
                          c.after(*meet, table);
                          procedure->readNow();
                      }),
                      c.refusedAfter);
            EXPECT_EQ(waiter.texts.size(), 1u);
        }
        procedure.reset();
        other.reset();
        EXPECT_EQ(meet->transactionLevel(), 0);
        EXPECT_EQ(dao::Database::open(path(file))->openRecordset(QStringLiteral("SELECT COUNT(*) FROM t"), dao::RecordsetType::Snapshot).field(0).toInt(), 1)
            << "nothing was written beside the refused read";
        if (c.refusedAtOpen == 0) {
            EXPECT_EQ(table.field(0).toInt(), 1) << "read once the other terminal let go";
        }
    }
}

TEST_F(DaoTest, OnceTheOperatorGaveUpTheWorkUnderWayEveryLockItMeetsIsRefusedAtOnce)
{
    for (const LockMeeting& c : kMeetings) {
        SCOPED_TRACE(c.name);
        makeDatabase(QString::fromUtf8(kTables))->close();
        makeDatabase(QString::fromUtf8(kTables), QStringLiteral("PRINT.MDB"))->close();
        auto meet = dao::Database::open(path());
        {
            Holder other({path(), QString::fromUtf8(c.otherHolds)});
            ASSERT_EQ(other.line(), QStringLiteral("ready"));
            ScriptedWaiter waiter([](int) { return true; });
            waiter.atOnce = true;
            QElapsedTimer clock;
            clock.start();
            EXPECT_EQ(errorOf([&] { c.act(*meet); }), c.refusal);
            EXPECT_LT(clock.elapsed(), 700) << "neither the engine's wait nor the waiter's";
            EXPECT_TRUE(waiter.texts.empty());
            EXPECT_EQ(meet->transactionLevel(), 0);
            EXPECT_EQ(dao::openTransactions(), 0);
        }
        EXPECT_EQ(storedValue(path()), 1) << "nothing written";
        EXPECT_EQ(storedValue(path(QStringLiteral("PRINT.MDB"))), 1);
        meet->close();
        QFile::remove(path());
        QFile::remove(path(QStringLiteral("PRINT.MDB")));
    }
}

namespace {

// What the events of a commit's wait may try on the databases of the transaction that waits.
struct Door {
    const char* name;
    std::function<void(dao::Database& meet, dao::Database& work)> open;
};
const Door kDoors[] = {
    {"a write to the database opened later into the workspace",
     [](dao::Database&, dao::Database& work) { work.execute(QStringLiteral("INSERT INTO t VALUES (7)")); }},
    {"a level begun on it",
     [](dao::Database&, dao::Database& work) {
         dao::Transaction more(work);
         work.execute(QStringLiteral("INSERT INTO t VALUES (7)"));
         more.commit();
     }},
    {"closing the database that waits", [](dao::Database& meet, dao::Database&) { meet.close(); }},
    {"closing the database opened later", [](dao::Database&, dao::Database& work) { work.close(); }},
};

} // namespace

// A workspace transaction's commit held off by another terminal's reader: while the operator
// decides, every database of the transaction refuses what the events start on it, closing
// included; the commit then stores all or, given up, nothing, and leaves no level open.
TEST_F(DaoTest, TheWaitOfAWorkspaceCommitHoldsEveryDatabaseOfTheTransaction)
{
    for (const Door& door : kDoors) {
        for (const bool giveUp : {true, false}) {
            SCOPED_TRACE(std::string(door.name) + (giveUp ? ", given up" : ", waited out"));
            makeDatabase(QString::fromUtf8(kTables))->close();
            makeDatabase(QString::fromUtf8(kTables), QStringLiteral("PRINT.MDB"))->close();
            dao::Workspace ws;
            auto meet = ws.openDatabase(path());
            meet->requireTransactionsForWrites();
            auto work = ws.openDatabase(path(QStringLiteral("PRINT.MDB")));
            std::optional<Holder> reader(std::in_place, QStringList{path(), QStringLiteral("reading")});
            ASSERT_EQ(reader->line(), QStringLiteral("ready"));
            int refusal = 0;
            ScriptedWaiter waiter([&](int wait) {
                if (wait == 1)
                    refusal = errorOf([&] { door.open(*meet, *work); });
                if (giveUp)
                    return false;
                if (wait == 2)
                    reader.reset();
                return true;
            });
            {
                dao::Transaction save(ws); // begun on both; the meet is the one it writes
                meet->execute(QStringLiteral("UPDATE t SET n = 5"));
                EXPECT_EQ(errorOf([&] { save.commit(); }), giveUp ? dao::err::LockedByOther : 0);
            }
            EXPECT_EQ(refusal, dao::err::LockedByOther) << "refused beside the wait";
            EXPECT_TRUE(meet->isOpen());
            EXPECT_TRUE(work->isOpen());
            EXPECT_EQ(meet->transactionLevel(), 0);
            EXPECT_EQ(work->transactionLevel(), 0);
            EXPECT_EQ(ws.transactionLevel(), 0);
            EXPECT_EQ(dao::openTransactions(), 0);
            reader.reset();
            EXPECT_EQ(storedValue(path()), giveUp ? 1 : 5);
            EXPECT_EQ(storedValue(path(QStringLiteral("PRINT.MDB"))), 1) << "nothing of the events stored";
            meet->close();
            work->close();
            QFile::remove(path());
            QFile::remove(path(QStringLiteral("PRINT.MDB")));
        }
    }
}
