#include "dao_fixture.h"
#include "holder_process.h"

#include "platform/dao/events_apart.h"
#include "platform/dao/recordset.h"

#include <functional>
#include <memory>
#include <optional>

using dao::RecordsetType;

namespace {

const char* kRegistry = "CREATE TABLE ProcMgr (DBNO INTEGER, PTYPE INTEGER, PCOUNT INTEGER, RSV INTEGER);"
                        "CREATE INDEX DBNO ON ProcMgr (DBNO); INSERT INTO ProcMgr VALUES (3, 1, 1, 0);"
                        "CREATE TABLE other (n INTEGER);";

} // namespace

TEST_F(DaoTest, OpenModesBetweenProcesses)
{
    makeDatabase(QString::fromUtf8(kRegistry))->close();
    struct Case {
        const char* holder;
        bool exclusive;
        bool readOnly;
        int expected;
    } cases[] = {
        {"shared", false, false, 0},
        {"shared", false, true, 0},
        {"shared", true, false, dao::err::DbOpenedByOthers},
        {"readonly", true, false, dao::err::DbOpenedByOthers},
        {"exclusive", false, false, dao::err::DbExclusive},
        {"exclusive", false, true, dao::err::DbExclusive},
        {"exclusive", true, false, dao::err::DbExclusive},
    };
    for (const Case& c : cases) {
        Holder holder({path(), QString::fromUtf8(c.holder)});
        ASSERT_EQ(holder.line(), QStringLiteral("ready")) << c.holder;
        EXPECT_EQ(errorOf([&] { dao::Database::open(path(), c.exclusive, c.readOnly); }), c.expected)
            << c.holder << " then exclusive=" << c.exclusive << " readOnly=" << c.readOnly;
    }
    // Once the holder is gone, the exclusive open succeeds and keeps others out.
    auto mine = dao::Database::open(path(), true);
    Holder late({path(), QStringLiteral("shared")});
    EXPECT_EQ(late.line(), QStringLiteral("error 3006"));
}

TEST_F(DaoTest, DenyReadAndDenyWriteTableOpensBetweenProcesses)
{
    makeDatabase(QString::fromUtf8(kRegistry))->close();
    auto db = dao::Database::open(path());
    {
        Holder holder({path(), QStringLiteral("shared"), QStringLiteral("ProcMgr"), QStringLiteral("denyboth")});
        ASSERT_EQ(holder.line(), QStringLiteral("ready"));
        EXPECT_EQ(errorOf([&] { db->openRecordset(QStringLiteral("ProcMgr"), RecordsetType::Table,
                                                   dao::RecordsetOption::DenyRead | dao::RecordsetOption::DenyWrite); }),
                  dao::err::TableLockRefused);
        EXPECT_EQ(errorOf([&] { db->openRecordset(QStringLiteral("SELECT * FROM ProcMgr WHERE DBNO =3"),
                                                   RecordsetType::Snapshot); }),
                  dao::err::TableExclusive);
        EXPECT_EQ(errorOf([&] { db->execute(QStringLiteral("DELETE FROM ProcMgr WHERE DBNO =3")); }),
                  dao::err::TableExclusive);
        EXPECT_EQ(errorOf([&] { db->execute(QStringLiteral("DELETE FROM ProcMgr")); }), dao::err::LockedByOther);
        EXPECT_EQ(errorOf([&] { db->execute(QStringLiteral("INSERT INTO other VALUES (1)")); }), 0);
    }
    {
        Holder holder({path(), QStringLiteral("shared"), QStringLiteral("ProcMgr"), QStringLiteral("denywrite")});
        ASSERT_EQ(holder.line(), QStringLiteral("ready"));
        auto rs = db->openRecordset(QStringLiteral("ProcMgr"), RecordsetType::Dynaset); // reading is allowed
        EXPECT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(errorOf([&] { rs.edit(); rs.setField(QStringLiteral("PCOUNT"), 2); rs.update(); }),
                  dao::err::LockedByOther);
        EXPECT_EQ(errorOf([&] { db->execute(QStringLiteral("DELETE FROM ProcMgr")); }), dao::err::LockedByOther);
    }
    // The holder is gone: the table is free again.
    auto rs = db->openRecordset(QStringLiteral("ProcMgr"), RecordsetType::Table,
                                dao::RecordsetOption::DenyRead | dao::RecordsetOption::DenyWrite);
    rs.setIndex(QStringLiteral("DBNO"));
    rs.seek(QStringLiteral("="), 3);
    rs.edit();
    rs.setField(QStringLiteral("PCOUNT"), 2);
    rs.update();
    Holder blocked({path(), QStringLiteral("shared"), QStringLiteral("ProcMgr"), QStringLiteral("denyread")});
    EXPECT_EQ(blocked.line(), QStringLiteral("error 3262"));
}

// A deny open needs the table to itself: it is refused while another process has the
// table open at all, while ordinary opens never keep each other out.
TEST_F(DaoTest, DenyOpensAreRefusedWhileAnotherProcessHasTheTableOpen)
{
    makeDatabase(QString::fromUtf8(kRegistry))->close();
    const int denyRead = dao::RecordsetOption::DenyRead;
    const int denyWrite = dao::RecordsetOption::DenyWrite;
    auto db = dao::Database::open(path());
    for (const char* holding : {"open", "dynaset"}) {
        Holder holder({path(), QStringLiteral("shared"), QStringLiteral("ProcMgr"), QString::fromUtf8(holding)});
        ASSERT_EQ(holder.line(), QStringLiteral("ready")) << holding;
        struct Case {
            const char* source;
            RecordsetType type;
            int options;
            int expected;
        } cases[] = {
            {"ProcMgr", RecordsetType::Table, denyWrite, dao::err::TableLockRefused},
            {"ProcMgr", RecordsetType::Table, denyRead, dao::err::TableLockRefused},
            {"ProcMgr", RecordsetType::Dynaset, denyRead | denyWrite, dao::err::TableLockRefused},
            {"other", RecordsetType::Table, denyRead | denyWrite, 0},
            {"ProcMgr", RecordsetType::Table, 0, 0},
            {"ProcMgr", RecordsetType::Dynaset, 0, 0},
        };
        for (const Case& c : cases)
            EXPECT_EQ(errorOf([&] { db->openRecordset(QString::fromUtf8(c.source), c.type, c.options); }), c.expected)
                << holding << " " << c.source << " options " << c.options;
        // Ordinary opens here and there still read and write the table.
        auto rs = db->openRecordset(QStringLiteral("ProcMgr"), RecordsetType::Dynaset);
        rs.edit();
        rs.setField(QStringLiteral("PCOUNT"), 5);
        EXPECT_EQ(errorOf([&] { rs.update(); }), 0) << holding;
    }
    // A pessimistic edit that finds its row gone keeps the recordset open, and with it
    // the table's open mark.
    {
        auto pessimistic = db->openRecordset(QStringLiteral("ProcMgr"), RecordsetType::Table);
        pessimistic.setLockEdits(true);
        dao::Database::open(path())->execute(QStringLiteral("DELETE FROM ProcMgr"));
        EXPECT_EQ(errorOf([&] { pessimistic.edit(); }), dao::err::RecordDeleted);
        Holder denier({path(), QStringLiteral("shared"), QStringLiteral("ProcMgr"), QStringLiteral("denywrite")});
        EXPECT_EQ(denier.line(), QStringLiteral("error 3262"));
    }
    // The other process has closed the table: the deny open goes through and keeps a
    // later ordinary open from reading.
    auto mine = db->openRecordset(QStringLiteral("ProcMgr"), RecordsetType::Table, denyRead | denyWrite);
    Holder reader({path(), QStringLiteral("shared"), QStringLiteral("ProcMgr"), QStringLiteral("open")});
    EXPECT_EQ(reader.line(), QStringLiteral("error 3008"));
}

// A recordset asks the lock file whether it may write; what it found must stay true for
// as long as it holds the table open.
TEST_F(DaoTest, WriteRefusalEndsWithTheDenyingOpenAndPermissionLastsWhileTheTableIsOpen)
{
    makeDatabase(QString::fromUtf8(kRegistry))->close();
    auto db = dao::Database::open(path());
    const auto writeCount = [](dao::Recordset& rs, int count) {
        rs.edit();
        rs.setField(QStringLiteral("PCOUNT"), count);
        rs.update();
    };
    auto rs = db->openRecordset(QStringLiteral("ProcMgr"), RecordsetType::Dynaset);
    {
        Holder denier({path(), QStringLiteral("shared"), QStringLiteral("ProcMgr"), QStringLiteral("denywrite")});
        ASSERT_EQ(denier.line(), QStringLiteral("error 3262")); // the table is open here
    }
    writeCount(rs, 2);
    {
        Holder denier({path(), QStringLiteral("shared"), QStringLiteral("ProcMgr"), QStringLiteral("denywrite")});
        EXPECT_EQ(denier.line(), QStringLiteral("error 3262"));
    }
    EXPECT_EQ(errorOf([&] { writeCount(rs, 3); }), 0);
    rs.close();

    // Opened while another process denies writing: refused while it does, written once it is gone.
    auto holder = std::make_unique<Holder>(QStringList{path(), QStringLiteral("shared"), QStringLiteral("ProcMgr"),
                                                       QStringLiteral("denywrite")});
    ASSERT_EQ(holder->line(), QStringLiteral("ready"));
    auto late = db->openRecordset(QStringLiteral("ProcMgr"), RecordsetType::Dynaset);
    EXPECT_EQ(errorOf([&] { writeCount(late, 4); }), dao::err::LockedByOther);
    late.cancelUpdate();
    EXPECT_EQ(errorOf([&] { late.deleteRecord(); }), dao::err::LockedByOther);
    holder.reset();
    EXPECT_EQ(errorOf([&] { writeCount(late, 4); }), 0);
    auto check = db->openRecordset(QStringLiteral("SELECT PCOUNT FROM ProcMgr"), RecordsetType::Snapshot);
    EXPECT_EQ(check.field(0).toInt(), 4);
}

// Statements ask the lock file about their tables only until the answer cannot change:
// while this connection holds the table open, or holds the whole database.
TEST_F(DaoTest, StatementsSeeADenyingOpenUnlessTheTableOrDatabaseIsHeldHere)
{
    makeDatabase(QString::fromUtf8(kRegistry))->close();
    const QString write = QStringLiteral("UPDATE ProcMgr SET PCOUNT = PCOUNT + 1");
    const auto denier = [this] {
        return std::make_unique<Holder>(
            QStringList{path(), QStringLiteral("shared"), QStringLiteral("ProcMgr"), QStringLiteral("denywrite")});
    };
    auto db = dao::Database::open(path());
    {
        auto held = db->openRecordset(QStringLiteral("ProcMgr"), RecordsetType::Table);
        db->execute(write); // found free while the table is held open here
        auto refused = denier();
        EXPECT_EQ(refused->line(), QStringLiteral("error 3262"));
        EXPECT_EQ(errorOf([&] { db->execute(write); }), 0);
    }
    // Closed here: the same statement asks again and sees the other's deny open.
    db->execute(write);
    auto holder = denier();
    ASSERT_EQ(holder->line(), QStringLiteral("ready"));
    EXPECT_EQ(errorOf([&] { db->execute(write); }), dao::err::LockedByOther);
    holder.reset();
    EXPECT_EQ(errorOf([&] { db->execute(write); }), 0);
    db->close();

    // Held exclusively: nobody else can open the database, let alone deny a table.
    auto mine = dao::Database::open(path(), true);
    mine->execute(write);
    EXPECT_EQ(denier()->line(), QStringLiteral("error 3006"));
    auto check = mine->openRecordset(QStringLiteral("SELECT PCOUNT FROM ProcMgr"), RecordsetType::Snapshot);
    EXPECT_EQ(check.field(0).toInt(), 6);
}

// Inside a transaction the lock file is asked once per table; the next transaction asks again
// and sees a denying open taken meanwhile.
TEST_F(DaoTest, ATransactionAsksTheLockFileOncePerTableAndTheNextAsksAgain)
{
    makeDatabase(QString::fromUtf8(kRegistry))->close();
    const QString write = QStringLiteral("UPDATE ProcMgr SET PCOUNT = PCOUNT + 1");
    auto db = dao::Database::open(path());
    std::unique_ptr<Holder> holder;
    {
        dao::Transaction transaction(*db);
        db->execute(write);
        holder = std::make_unique<Holder>(
            QStringList{path(), QStringLiteral("shared"), QStringLiteral("ProcMgr"), QStringLiteral("denywrite")});
        ASSERT_EQ(holder->line(), QStringLiteral("ready"));
        EXPECT_EQ(errorOf([&] { db->execute(write); }), 0) << "found free once in this transaction";
        transaction.commit();
    }
    {
        dao::Transaction transaction(*db);
        EXPECT_EQ(errorOf([&] { db->execute(write); }), dao::err::LockedByOther);
    }
    holder.reset();
    EXPECT_EQ(db->transactionLevel(), 0);
    auto check = db->openRecordset(QStringLiteral("SELECT PCOUNT FROM ProcMgr"), RecordsetType::Snapshot);
    EXPECT_EQ(check.field(0).toInt(), 3); // the first transaction's two writes
}

// A table a procedure opens by name outside a transaction is not marked open at its open: its
// first statement asks the lock file. From its second statement, while the procedure lets other
// work run, and once the procedure ends with it still open, it is marked open, and another
// process's deny open is refused for as long as it stays so.
TEST_F(DaoTest, ATableAProcedureKeepsUsingOrHoldsIsMarkedOpenForOtherProcesses)
{
    makeDatabase(QString::fromUtf8(kRegistry))->close();
    auto db = dao::Database::open(path());
    struct Case {
        const char* name;
        // What the procedure does with the table it opened and read once; the deny open is tried
        // inside `during` when given, else after it.
        std::function<void(dao::Recordset&, const std::function<void()>& during)> use;
    } cases[] = {
        {"sought a second time",
         [](dao::Recordset& t, const std::function<void()>&) {
             t.setIndex(QStringLiteral("DBNO"));
             t.seek(QStringLiteral("="), 3);
         }},
        {"edited and saved",
         [&db](dao::Recordset& t, const std::function<void()>&) {
             dao::Transaction saving(*db);
             t.edit();
             t.setField(QStringLiteral("PCOUNT"), 2);
             t.update();
             saving.commit();
         }},
        {"held while other work runs",
         [](dao::Recordset&, const std::function<void()>& during) {
             dao::EventsApart apart;
             during();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString denied;
        const auto denyElsewhere = [&] {
            Holder denier({path(), QStringLiteral("shared"), QStringLiteral("ProcMgr"), QStringLiteral("denywrite")});
            denied = denier.line();
        };
        {
            dao::FirstRowsReadLate procedure;
            auto t = db->openRecordset(QStringLiteral("ProcMgr"), RecordsetType::Table);
            ASSERT_EQ(t.field(QStringLiteral("DBNO")).toInt(), 3);
            bool triedDuring = false;
            c.use(t, [&] {
                denyElsewhere();
                triedDuring = true;
            });
            if (!triedDuring)
                denyElsewhere();
            EXPECT_EQ(denied, QStringLiteral("error 3262"));
        }
        // Closed with its procedure: nothing of it stays marked.
        denyElsewhere();
        EXPECT_EQ(denied, QStringLiteral("ready"));
    }
    // Kept open past its procedure.
    dao::Recordset kept;
    {
        dao::FirstRowsReadLate procedure;
        kept = db->openRecordset(QStringLiteral("ProcMgr"), RecordsetType::Table);
        ASSERT_FALSE(kept.eof());
    }
    Holder denier({path(), QStringLiteral("shared"), QStringLiteral("ProcMgr"), QStringLiteral("denywrite")});
    EXPECT_EQ(denier.line(), QStringLiteral("error 3262"));
}

// Another process denies reading the table: its open is refused, inside a procedure as outside
// (where a procedure names the data it is opening), before anything the procedure writes.
TEST_F(DaoTest, ATableAnotherProcessDeniesReadingIsRefusedAtItsOpen)
{
    makeDatabase(QString::fromUtf8(kRegistry))->close();
    Holder holder({path(), QStringLiteral("shared"), QStringLiteral("ProcMgr"), QStringLiteral("denyread")});
    ASSERT_EQ(holder.line(), QStringLiteral("ready"));
    auto db = dao::Database::open(path());
    for (const bool inProcedure : {false, true}) {
        SCOPED_TRACE(inProcedure ? "inside a procedure" : "outside");
        std::optional<dao::FirstRowsReadLate> procedure;
        if (inProcedure)
            procedure.emplace();
        bool opened = false;
        const int error = errorOf([&] {
            auto t = db->openRecordset(QStringLiteral("ProcMgr"), RecordsetType::Table);
            opened = true;
            dao::Transaction saving(*db);
            db->execute(QStringLiteral("INSERT INTO other VALUES (1)"));
            saving.commit();
        });
        EXPECT_EQ(error, dao::err::TableExclusive);
        EXPECT_FALSE(opened);
        EXPECT_EQ(dao::Database::open(path())->openRecordset(QStringLiteral("SELECT count(*) FROM other"),
                                                               RecordsetType::Snapshot)
                      .field(0)
                      .toInt(),
                  0);
        EXPECT_EQ(db->transactionLevel(), 0);
    }
}

// Another process's deny open, granted while a table a procedure opened stood unmarked (after its
// first statement): the procedure's next write through the table is refused as its open would
// have been, inside the level, and nothing is written.
TEST_F(DaoTest, ADenyTakenWhileAProceduresTableStoodUnmarkedRefusesTheWriteThatFollows)
{
    struct Write {
        const char* name;
        std::function<void(dao::Recordset&)> write;
    } writes[] = {
        {"Edit + Update",
         [](dao::Recordset& t) {
             t.edit();
             t.setField(QStringLiteral("PCOUNT"), 9);
             t.update();
         }},
        {"AddNew + Update",
         [](dao::Recordset& t) {
             t.addNew();
             t.setField(QStringLiteral("DBNO"), 4);
             t.setField(QStringLiteral("PCOUNT"), 9);
             t.update();
         }},
        {"Delete", [](dao::Recordset& t) { t.deleteRecord(); }},
    };
    for (const char* deny : {"denyread", "denywrite", "denyboth"}) {
        for (const Write& w : writes) {
            SCOPED_TRACE(std::string(deny) + ", " + w.name);
            QFile::remove(path());
            makeDatabase(QString::fromUtf8(kRegistry))->close();
            auto db = dao::Database::open(path());
            int error = 0;
            {
                dao::FirstRowsReadLate procedure;
                auto t = db->openRecordset(QStringLiteral("ProcMgr"), RecordsetType::Table);
                ASSERT_EQ(t.field(QStringLiteral("DBNO")).toInt(), 3);
                Holder denier({path(), QStringLiteral("shared"), QStringLiteral("ProcMgr"), QString::fromUtf8(deny)});
                ASSERT_EQ(denier.line(), QStringLiteral("ready"));
                error = errorOf([&] {
                    dao::Transaction saving(*db);
                    w.write(t);
                    saving.commit();
                });
            }
            EXPECT_TRUE(error == dao::err::TableExclusive || error == dao::err::LockedByOther) << error;
            EXPECT_EQ(db->transactionLevel(), 0);
            auto check = dao::Database::open(path())->openRecordset(
                QStringLiteral("SELECT count(*) || ' ' || sum(PCOUNT) FROM ProcMgr"), RecordsetType::Snapshot);
            EXPECT_EQ(check.field(0).toString(), QStringLiteral("1 1"));
            db->close();
        }
    }
}
