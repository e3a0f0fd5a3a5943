#include "dao_fixture.h"

#include "platform/dao/recordset.h"

namespace {

int count(dao::Database& db, const QString& table)
{
    auto rs = db.openRecordset(QStringLiteral("SELECT count(*) AS n FROM ") + table, dao::RecordsetType::Snapshot);
    return rs.field(QStringLiteral("n")).toInt();
}

} // namespace

TEST_F(DaoTest, InnerRollbackKeepsOuterWorkOnEveryDatabase)
{
    dao::Workspace ws;
    makeDatabase(QStringLiteral("CREATE TABLE t (n INTEGER);"))->close();
    makeDatabase(QStringLiteral("CREATE TABLE p (n INTEGER);"), QStringLiteral("PRINT.MDB"))->close();
    auto meet = ws.openDatabase(path());
    auto print = ws.openDatabase(path(QStringLiteral("PRINT.MDB")));

    {
        dao::Transaction outer(ws);
        meet->execute(QStringLiteral("INSERT INTO t VALUES (1)"));
        print->execute(QStringLiteral("INSERT INTO p VALUES (1)"));
        {
            dao::Transaction inner(ws);
            meet->execute(QStringLiteral("INSERT INTO t VALUES (2)"));
            print->execute(QStringLiteral("INSERT INTO p VALUES (2)"));
            inner.rollback();
        }
        EXPECT_EQ(ws.transactionLevel(), 1);
        outer.commit();
    }
    EXPECT_EQ(count(*meet, QStringLiteral("t")), 1);
    EXPECT_EQ(count(*print, QStringLiteral("p")), 1);
    // Committed on every database: other connections see the rows of both.
    for (const QString& file : {path(), path(QStringLiteral("PRINT.MDB"))}) {
        auto reader = dao::Database::open(file);
        EXPECT_EQ(count(*reader, file.endsWith(QStringLiteral("PRINT.MDB")) ? QStringLiteral("p") : QStringLiteral("t")), 1)
            << file.toStdString();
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
