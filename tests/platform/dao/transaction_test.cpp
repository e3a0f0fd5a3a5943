#include "dao_fixture.h"

#include "platform/dao/lock_wait.h"
#include "platform/dao/recordset.h"
#include "platform/dao/transaction_rule.h"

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
// first database's work whole, as a second connection reads.
TEST_F(DaoTest, AWorkspaceTransactionWritesOneOfItsDatabases)
{
    for (const bool meetFirst : {true, false}) {
        for (const Write& w : kWrites) {
            SCOPED_TRACE(std::string(w.name) + (meetFirst ? ", the meet written first" : ", the work file written first"));
            for (const QString& name : {QStringLiteral("Swim.mdb"), QStringLiteral("PRINT.MDB")}) {
                QFile::remove(path(name));
                makeDatabase(QStringLiteral("CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (1);"), name)->close();
            }
            const QString before = storedRows(path());
            dao::Workspace ws;
            auto meet = ws.openDatabase(path());
            meet->requireTransactionsForWrites();
            auto work = ws.openDatabase(path(QStringLiteral("PRINT.MDB")));
            dao::Database& first = meetFirst ? *meet : *work;
            dao::Database& second = meetFirst ? *work : *meet;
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
            EXPECT_NE(storedRows(second.path()), before);
            meet->close();
            work->close();
        }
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
