#include "dao_fixture.h"

#include "platform/dao/lock_wait.h"
#include "platform/dao/recordset.h"
#include "platform/dao/transaction_rule.h"

#include <string_view>
#include <vector>

namespace {

int count(dao::Database& db, const QString& table)
{
    auto rs = db.openRecordset(QStringLiteral("SELECT count(*) AS n FROM ") + table, dao::RecordsetType::Snapshot);
    return rs.field(QStringLiteral("n")).toInt();
}

// The rows of t and the count of the schema's objects, read through a connection of its own.
QString storedRows(const QString& path)
{
    auto other = dao::Database::open(path);
    auto rs = other->openRecordset(QStringLiteral("SELECT ifnull((SELECT group_concat(n) FROM t), '') || '/' || "
                                                  "(SELECT count(*) FROM sqlite_master) AS n"),
                                   dao::RecordsetType::Snapshot);
    const QString rows = rs.field(QStringLiteral("n")).toString();
    rs.close();
    other->close();
    return rows;
}

// Each kind of write the programs make, on a table t of one row.
struct Write {
    const char* name;
    std::function<void(dao::Database&)> write;
};
const Write kWrites[] = {
    {"insert", [](dao::Database& db) { db.execute(QStringLiteral("INSERT INTO t VALUES (9)")); }},
    {"update", [](dao::Database& db) { db.execute(QStringLiteral("UPDATE t SET n = 9")); }},
    {"delete", [](dao::Database& db) { db.execute(QStringLiteral("DELETE FROM t")); }},
    {"table made", [](dao::Database& db) { db.execute(QStringLiteral("CREATE TABLE u (n INTEGER)")); }},
    {"prepared writer",
     [](dao::Database& db) {
         dao::RowWriter writer = db.rowWriter(QStringLiteral("INSERT INTO t VALUES (?)"));
         writer.setInteger(0, 9);
         writer.run();
     }},
    {"recordset row added",
     [](dao::Database& db) {
         dao::Recordset rs = db.openRecordset(QStringLiteral("t"));
         rs.addNew();
         rs.setField(QStringLiteral("n"), 9);
         rs.update();
     }},
    {"recordset row edited",
     [](dao::Database& db) {
         dao::Recordset rs = db.openRecordset(QStringLiteral("t"));
         rs.edit();
         rs.setField(QStringLiteral("n"), 9);
         rs.update();
     }},
    {"recordset row deleted",
     [](dao::Database& db) {
         dao::Recordset rs = db.openRecordset(QStringLiteral("t"));
         rs.deleteRecord();
     }},
    {"insert among reads together",
     [](dao::Database& db) {
         const dao::ReadTogether reads(db);
         db.execute(QStringLiteral("INSERT INTO t VALUES (9)"));
     }},
};

// Scripts write as statements do, inside a transaction as one level of it; outside one each runs
// as a transaction of its own.
const Write kScripts[] = {
    {"script adding a row", [](dao::Database& db) { db.executeScript(QStringLiteral("INSERT INTO t VALUES (9)")); }},
    {"script making a table", [](dao::Database& db) { db.executeScript(QStringLiteral("CREATE TABLE v (n INTEGER)")); }},
};

// A fresh database at `path` with a table t of one row.
void makeOneRowDatabase(const QString& path)
{
    QFile::remove(path);
    auto db = dao::Database::create(path);
    db->executeScript(QStringLiteral("CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (1);"));
    db->close();
}

// Swim.mdb (written beside other users) and PRINT.MDB made afresh, one row in t each, and opened
// into one workspace; `first` is the one a transaction writes first, `second` the other.
struct TwoDatabases {
    TwoDatabases(const QString& meetPath, const QString& workPath, bool meetFirst)
    {
        makeOneRowDatabase(meetPath);
        makeOneRowDatabase(workPath);
        meet = ws.openDatabase(meetPath);
        meet->requireTransactionsForWrites();
        work = ws.openDatabase(workPath);
        first = meetFirst ? meet : work;
        second = meetFirst ? work : meet;
    }
    dao::Workspace ws;
    std::shared_ptr<dao::Database> meet, work, first, second;
};

} // namespace

// The workspace's transaction spans both databases, and each in turn is the one it writes.
TEST_F(DaoTest, InnerRollbackKeepsOuterWorkOnEveryDatabase)
{
    dao::Workspace ws;
    makeDatabase(QStringLiteral("CREATE TABLE t (n INTEGER);"))->close();
    makeDatabase(QStringLiteral("CREATE TABLE p (n INTEGER);"), QStringLiteral("PRINT.MDB"))->close();
    auto meet = ws.openDatabase(path());
    auto print = ws.openDatabase(path(QStringLiteral("PRINT.MDB")));

    for (const auto& [db, table] : {std::pair{meet, QStringLiteral("t")}, std::pair{print, QStringLiteral("p")}}) {
        SCOPED_TRACE(table.toStdString());
        {
            dao::Transaction outer(ws);
            db->execute(QStringLiteral("INSERT INTO %1 VALUES (1)").arg(table));
            {
                dao::Transaction inner(ws);
                db->execute(QStringLiteral("INSERT INTO %1 VALUES (2)").arg(table));
                inner.rollback();
            }
            EXPECT_EQ(ws.transactionLevel(), 1);
            outer.commit();
        }
        EXPECT_EQ(count(*db, table), 1);
        // Committed: another connection sees the row.
        auto reader = dao::Database::open(db->path());
        EXPECT_EQ(count(*reader, table), 1);
    }

    {
        dao::Transaction tx(ws);
        meet->execute(QStringLiteral("DELETE * FROM t"));
    } // not committed: rolled back
    EXPECT_EQ(count(*meet, QStringLiteral("t")), 1);
    EXPECT_EQ(ws.transactionLevel(), 0);

    // Another connection sees nothing of an open transaction, everything after commit.
    dao::Transaction adding(ws);
    meet->execute(QStringLiteral("INSERT INTO t VALUES (3)"));
    auto other = dao::Database::open(path());
    EXPECT_EQ(count(*other, QStringLiteral("t")), 1);
    adding.commit();
    EXPECT_EQ(count(*other, QStringLiteral("t")), 2);
}

// A database other users write beside this one takes no write outside a transaction: each
// kind of write is refused before it changes anything, and the same write goes through
// inside a transaction, and on a database of this process alone without one.
TEST_F(DaoTest, AWriteOutsideATransactionIsRefusedOnlyWhereWritesNeedOne)
{
    const QString before = QStringLiteral("1/1");
    const auto stored = [this] { return storedRows(path()); };
    QStringList watched;
    dao::setRefusedWriteWatch([&](const QString& write) { watched << write; });
    for (const Write& w : kWrites) {
        SCOPED_TRACE(w.name);
        QFile::remove(path());
        QFile::remove(path(QStringLiteral("PRINT.MDB")));
        makeDatabase(QStringLiteral("CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (1);"))->close();
        makeDatabase(QStringLiteral("CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (1);"), QStringLiteral("PRINT.MDB"))
            ->close();
        dao::Workspace ws;
        auto meet = ws.openDatabase(path());
        meet->requireTransactionsForWrites();
        auto local = ws.openDatabase(path(QStringLiteral("PRINT.MDB")));
        watched.clear();

        EXPECT_EQ(errorOf([&] { w.write(*meet); }), dao::err::WriteOutsideTransaction);
        EXPECT_EQ(watched.size(), 1);
        EXPECT_EQ(meet->transactionLevel(), 0);
        EXPECT_EQ(stored(), before) << "nothing written";
        EXPECT_EQ(count(*meet, QStringLiteral("t")), 1) << "reads need no transaction";

        EXPECT_EQ(errorOf([&] { w.write(*local); }), 0);
        {
            dao::Transaction transaction(ws);
            EXPECT_EQ(errorOf([&] { w.write(*meet); }), 0);
            transaction.commit();
        }
        EXPECT_NE(stored(), before);
        EXPECT_EQ(watched.size(), 1);
    }
    dao::setRefusedWriteWatch({});
}

// A workspace transaction spans its databases but writes one of them: once one is written, each
// kind of write to the other is refused before it changes anything, and the commit stores the
// first database's work whole, as a second connection reads. Each kind counts as the write: a
// write to the other after it is refused.
TEST_F(DaoTest, AWorkspaceTransactionWritesOneOfItsDatabases)
{
    std::vector<Write> writes(std::begin(kWrites), std::end(kWrites));
    writes.insert(writes.end(), std::begin(kScripts), std::end(kScripts));
    for (const bool meetFirst : {true, false}) {
        for (const Write& w : writes) {
            SCOPED_TRACE(std::string(w.name) + (meetFirst ? ", the meet written first" : ", the work file written first"));
            TwoDatabases two(path(), path(QStringLiteral("PRINT.MDB")), meetFirst);
            dao::Workspace& ws = two.ws;
            dao::Database& first = *two.first;
            dao::Database& second = *two.second;
            const QString before = storedRows(path());
            {
                dao::Transaction save(ws);
                first.execute(QStringLiteral("INSERT INTO t VALUES (2)"));
                EXPECT_EQ(errorOf([&] { w.write(second); }), dao::err::WriteBesideAnotherDatabase);
                EXPECT_EQ(ws.transactionLevel(), 1) << "the transaction goes on";
                save.commit();
            }
            EXPECT_EQ(storedRows(first.path()), QStringLiteral("1,2/1"));
            EXPECT_EQ(storedRows(second.path()), before) << "nothing of the refused write stored";
            // The next transaction may write the other one.
            {
                dao::Transaction save(ws);
                w.write(second);
                save.commit();
            }
            const QString written = storedRows(second.path());
            EXPECT_NE(written, before);
            {
                dao::Transaction save(ws);
                w.write(first);
                EXPECT_EQ(errorOf([&] { second.execute(QStringLiteral("INSERT INTO t VALUES (3)")); }),
                          dao::err::WriteBesideAnotherDatabase)
                    << "the write counts";
                save.commit();
            }
            EXPECT_EQ(storedRows(second.path()), written);
        }
    }
}

namespace {

// A piece of work inside a transaction, step by step: a row written (2, 3, … in turn), a table made
// by a script, an inner level begun (of the transaction's own kind, or on the database alone), the
// innermost inner level committed or rolled back.
enum class Step { Write, Script, Inner, InnerAlone, Commit, Rollback };

void runSteps(const std::vector<Step>& steps, const Begin& kind, dao::Workspace& ws, dao::Database& db)
{
    std::vector<dao::Transaction> levels;
    levels.reserve(steps.size());
    int row = 2;
    for (const Step step : steps) {
        switch (step) {
        case Step::Write: db.execute(QStringLiteral("INSERT INTO t VALUES (?)"), {row++}); break;
        case Step::Script: db.executeScript(QStringLiteral("CREATE TABLE v (n INTEGER)")); break;
        case Step::Inner: levels.push_back(kind.begin(ws, db)); break;
        case Step::InnerAlone: levels.emplace_back(db); break;
        case Step::Commit:
            levels.back().commit();
            levels.pop_back();
            break;
        case Step::Rollback:
            levels.back().rollback();
            levels.pop_back();
            break;
        }
    }
}

const Begin& kWorkspaceBegin = kBegins[1];

} // namespace

// A level rolled back takes its writes out of the workspace transaction: the other database may
// then be written, and the commit stores that alone. What the transaction still holds counts.
TEST_F(DaoTest, ALevelRolledBackTakesItsWritesOutOfTheTransaction)
{
    using enum Step;
    const struct {
        const char* name;
        std::vector<Step> steps;
        const char* firstStored;
        bool otherRefused;
    } cases[] = {
        {"an inner level written and rolled back", {Inner, Write, Rollback}, "1/1", false},
        {"two levels deep, both rolled back", {Inner, Write, Inner, Write, Rollback, Rollback}, "1/1", false},
        {"a write at the outer level, then an inner level rolled back", {Write, Inner, Write, Rollback}, "1,2/1", true},
        {"an inner level committed, the level in it rolled back", {Inner, Write, Inner, Write, Rollback, Commit}, "1,2/1",
         true},
        {"an inner level of the database alone rolled back", {InnerAlone, Write, Rollback}, "1/1", false},
    };
    for (const bool meetFirst : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (meetFirst ? ", the meet written first" : ", the work file written first"));
            TwoDatabases two(path(), path(QStringLiteral("PRINT.MDB")), meetFirst);
            dao::Database& first = *two.first;
            dao::Database& second = *two.second;
            {
                dao::Transaction save(two.ws);
                runSteps(c.steps, kWorkspaceBegin, two.ws, first);
                EXPECT_EQ(errorOf([&] { second.execute(QStringLiteral("INSERT INTO t VALUES (4)")); }),
                          c.otherRefused ? dao::err::WriteBesideAnotherDatabase : 0);
                save.commit();
            }
            EXPECT_EQ(storedRows(first.path()), QString::fromUtf8(c.firstStored));
            EXPECT_EQ(storedRows(second.path()), c.otherRefused ? QStringLiteral("1/1") : QStringLiteral("1,4/1"));
        }
    }
}

// A database written inside a transaction is not closed before the caller has ended its level:
// the close is refused, the database stays open and the commit stores the write, as a second
// connection reads. One the transaction has not written (or whose write a rolled-back level took
// back) closes.
TEST_F(DaoTest, ADatabaseWrittenInsideATransactionIsNotClosedBeforeItEnds)
{
    using enum Step;
    const struct {
        const char* name;
        std::vector<Step> steps;
        bool written;
    } cases[] = {
        {"a row written", {Write}, true},
        {"a row written by an inner level committed", {Inner, Write, Commit}, true},
        {"a table made by a script", {Script}, true},
        {"nothing written", {}, false},
        {"a row written by an inner level rolled back", {Inner, Write, Rollback}, false},
    };
    for (const Begin& outer : kBegins) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + outer.name + " transaction");
            makeOneRowDatabase(path());
            const QString before = storedRows(path());
            dao::Workspace ws;
            auto db = ws.openDatabase(path());
            db->requireTransactionsForWrites();
            {
                dao::Transaction save = outer.begin(ws, *db);
                runSteps(c.steps, outer, ws, *db);
                EXPECT_EQ(errorOf([&] { db->close(); }), c.written ? dao::err::CloseInsideTransaction : 0);
                EXPECT_EQ(db->isOpen(), c.written);
                EXPECT_EQ(errorOf([&] { save.commit(); }), 0);
            }
            EXPECT_EQ(dao::openTransactions(), 0);
            if (c.written) {
                EXPECT_NE(storedRows(path()), before) << "the commit stores what it says it stores";
            } else {
                EXPECT_EQ(storedRows(path()), before);
            }
            if (db->isOpen())
                db->close();
        }
    }
}

// No database joins a workspace while its transaction is open: opening, creating or taking one in
// is refused before anything is opened, and the transaction goes on to commit its own work. Once
// it has ended the same database joins, and an outer rollback then takes back what a nested
// level wrote in it.
TEST_F(DaoTest, NoDatabaseJoinsAWorkspaceWhileItsTransactionIsOpen)
{
    const QString workPath = path(QStringLiteral("PRINT.MDB"));
    const struct {
        const char* name;
        std::function<std::shared_ptr<dao::Database>(dao::Workspace&, const QString&)> join;
    } cases[] = {
        {"opened", [](dao::Workspace& ws, const QString& p) { return ws.openDatabase(p); }},
        {"created",
         [](dao::Workspace& ws, const QString& p) {
             auto db = ws.createDatabase(p);
             db->executeScript(QStringLiteral("CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (1);"));
             return db;
         }},
        {"taken in",
         [](dao::Workspace& ws, const QString& p) {
             auto db = dao::Database::open(p);
             ws.adopt(db);
             return db;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool created = std::string_view(c.name) == "created";
        makeOneRowDatabase(path());
        makeOneRowDatabase(workPath);
        if (created)
            QFile::remove(workPath);
        dao::Workspace ws;
        auto meet = ws.openDatabase(path());
        meet->requireTransactionsForWrites();
        {
            dao::Transaction save(ws);
            meet->execute(QStringLiteral("INSERT INTO t VALUES (2)"));
            EXPECT_EQ(errorOf([&] { c.join(ws, workPath); }), dao::err::OpenInsideTransaction);
            EXPECT_EQ(ws.transactionLevel(), 1) << "the transaction goes on";
            if (created) {
                EXPECT_FALSE(QFile::exists(workPath)) << "no file made";
            } else {
                EXPECT_EQ(errorOf([&] { dao::Database::open(workPath, true)->close(); }), 0) << "nothing holds the file";
            }
            save.commit();
        }
        EXPECT_EQ(storedRows(path()), QStringLiteral("1,2/1"));
        auto work = c.join(ws, workPath);
        {
            dao::Transaction outer(ws);
            dao::Transaction inner(ws);
            work->execute(QStringLiteral("INSERT INTO t VALUES (3)"));
            inner.commit();
        } // the outer level rolled back
        EXPECT_EQ(storedRows(workPath), QStringLiteral("1/1"));
        work->close();
        meet->close();
    }
}

namespace {

// A fresh database at `path`, one row in t, whose table `failing` ends the transaction of any
// insert into it, as the engine does on its own after a full disk, an I/O error or an interrupt.
void makeEngineEndingDatabase(const QString& path)
{
    QFile::remove(path);
    auto db = dao::Database::create(path);
    db->executeScript(QStringLiteral("CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (1);"
                                     "CREATE TABLE failing (n INTEGER);"
                                     "CREATE TRIGGER engine_ends AFTER INSERT ON failing BEGIN SELECT RAISE(ROLLBACK, 'disk'); END;"));
    db->close();
}

} // namespace

// The engine ends a transaction on its own after a full disk, an I/O error or an interrupt (a
// trigger's RAISE(ROLLBACK) stands for them): the caller's level is still open, and each kind
// of write that follows is refused, on a database of this process alone too, and so is every
// level begun inside it and the closing of the database, until the caller ends its level;
// nothing of the save is stored and its commit says so.
TEST_F(DaoTest, AfterTheEngineRollsATransactionBackEveryWriteIsRefusedUntilTheCallerEndsIt)
{
    for (const bool shared : {true, false}) {
        for (const Begin& outer : kBegins) {
            for (const Write& w : kWrites) {
                SCOPED_TRACE(std::string(w.name) + (shared ? ", shared meet" : ", database of this process") + ", "
                             + outer.name + " transaction");
                makeEngineEndingDatabase(path());
                const QString before = storedRows(path());
                dao::Workspace ws;
                auto db = ws.openDatabase(path());
                if (shared)
                    db->requireTransactionsForWrites();
                {
                    dao::Transaction save = outer.begin(ws, *db);
                    db->execute(QStringLiteral("INSERT INTO t VALUES (2)"));
                    EXPECT_NE(errorOf([&] { db->execute(QStringLiteral("INSERT INTO failing VALUES (1)")); }), 0);
                    EXPECT_EQ(db->transactionLevel(), 1) << "the caller's level stays until it ends it";
                    EXPECT_EQ(errorOf([&] { w.write(*db); }), dao::err::DiskError);
                    for (const Begin& nested : kBegins) {
                        SCOPED_TRACE(nested.name);
                        EXPECT_EQ(errorOf([&] {
                                      dao::Transaction inner = nested.begin(ws, *db);
                                      w.write(*db);
                                      inner.commit();
                                  }),
                                  dao::err::DiskError);
                        EXPECT_EQ(db->transactionLevel(), 1);
                    }
                    // Closed now, the database would drop out of the commit, which would report
                    // nothing wrong.
                    EXPECT_EQ(errorOf([&] { db->close(); }), dao::err::DiskError);
                    EXPECT_TRUE(db->isOpen());
                    EXPECT_EQ(errorOf([&] { save.commit(); }), dao::err::DiskError);
                }
                EXPECT_EQ(db->transactionLevel(), 0);
                EXPECT_EQ(dao::openTransactions(), 0);
                EXPECT_EQ(storedRows(path()), before) << "nothing of the save stored";
                // Once the caller has ended its level, the next save writes.
                {
                    dao::Transaction save(*db);
                    w.write(*db);
                    save.commit();
                }
                EXPECT_NE(storedRows(path()), before);
                db->close();
            }
        }
    }
}

// The engine ends the transaction while an inner level is open: that level's commit and the
// outer one's report the engine's ending, not a savepoint gone missing, and nothing is stored.
TEST_F(DaoTest, AnInnerLevelTheEngineEndedReportsTheEnginesEndingAtEveryCommit)
{
    for (const Begin& nested : kBegins) {
        SCOPED_TRACE(nested.name);
        makeEngineEndingDatabase(path());
        const QString before = storedRows(path());
        dao::Workspace ws;
        auto db = ws.openDatabase(path());
        db->requireTransactionsForWrites();
        {
            dao::Transaction save(*db);
            db->execute(QStringLiteral("INSERT INTO t VALUES (2)"));
            {
                dao::Transaction inner = nested.begin(ws, *db);
                db->execute(QStringLiteral("INSERT INTO t VALUES (3)"));
                EXPECT_NE(errorOf([&] { db->execute(QStringLiteral("INSERT INTO failing VALUES (1)")); }), 0);
                EXPECT_EQ(errorOf([&] { inner.commit(); }), dao::err::DiskError);
                EXPECT_EQ(db->transactionLevel(), 1);
            }
            EXPECT_EQ(errorOf([&] { save.commit(); }), dao::err::DiskError);
        }
        EXPECT_EQ(db->transactionLevel(), 0);
        EXPECT_EQ(ws.transactionLevel(), 0);
        EXPECT_EQ(dao::openTransactions(), 0);
        EXPECT_EQ(storedRows(path()), before) << "nothing of the save stored";
        db->close();
    }
}
