// While the wait box shows another terminal's lock, the program's events run: whatever they
// start on the database that waits (a click in another window, a timer) is refused before it
// touches anything, never nests in the waiting transaction nor takes the waiting read's
// statement, and the waiting work goes on to its end: stored once the lock frees, or given up
// with nothing stored on Cancel. The other window is played by a timer, the other terminal by
// a second process, and what is stored is read through a second connection.
#include "common/abort_box.h"
#include "common/lock_wait_box.h"
#include "gui_app.h"
#include "holder_process.h"
#include "platform/dao/database.h"
#include "platform/dao/lock_wait.h"
#include "platform/dao/workspace.h"
#include "wait_box_cancel.h"

#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// The engine number `action` is refused with, 0 when it goes through.
int refusalOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const dao::DaoError& e) {
        return e.number();
    }
    return 0;
}

// The meet of these cases: one table of keyed values, opened as the program opens its meet,
// with a recordset and a prepared writer the other window holds from before the wait.
class WaitingMeet {
public:
    WaitingMeet()
    {
        dao::Database::create(path())->executeScript(
            QStringLiteral("CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT); INSERT INTO t VALUES (1, 'one'), (2, 'two');"));
        db = ws.openDatabase(path());
        db->requireTransactionsForWrites();
        held = db->openRecordset(QStringLiteral("SELECT k, v FROM t WHERE k = 2"), dao::RecordsetType::Dynaset);
        writer.emplace(db->rowWriter(QStringLiteral("INSERT INTO t VALUES (?, 'held writer')")));
    }
    QString path() const { return dir_.filePath(QStringLiteral("Swim.mdb")); }
    // Every row as stored, read through a connection of its own.
    QString stored() const
    {
        auto other = dao::Database::open(path(), false, true);
        dao::RowReader rows = other->readRows(QStringLiteral("SELECT group_concat(k || '=' || v, ',') FROM (SELECT * FROM t ORDER BY k)"));
        return rows.next() ? rows.value(0).toString() : QString();
    }

private:
    QTemporaryDir dir_;

public:
    dao::Workspace ws;
    std::shared_ptr<dao::Database> db;
    dao::Recordset held;
    std::optional<dao::RowWriter> writer;
};

const QString kBefore = QStringLiteral("1=one,2=two");

// What the other window does during the wait, and the lock's number it is refused with.
struct Door {
    const char* name;
    int refusal;
    std::function<void(WaitingMeet&)> use;
};
const Door kDoors[] = {
    {"a save begun on the workspace", dao::err::LockedByOther,
     [](WaitingMeet& m) {
         dao::Transaction save(m.ws);
         m.db->execute(QStringLiteral("INSERT INTO t VALUES (11, 'workspace save')"));
         save.commit();
     }},
    {"a save begun on the database", dao::err::LockedByOther,
     [](WaitingMeet& m) {
         dao::Transaction save(*m.db);
         m.db->execute(QStringLiteral("INSERT INTO t VALUES (12, 'database save')"));
         save.commit();
     }},
    {"a statement run", dao::err::LockedByOther,
     [](WaitingMeet& m) { m.db->execute(QStringLiteral("UPDATE t SET v = 'statement' WHERE k = 2")); }},
    {"a prepared writer run", dao::err::LockedByOther,
     [](WaitingMeet& m) {
         m.writer->setInteger(0, 13);
         m.writer->run();
     }},
    {"a held recordset's row updated", dao::err::LockedByOther,
     [](WaitingMeet& m) {
         m.held.edit();
         m.held.setField(QStringLiteral("v"), QStringLiteral("recordset"));
         m.held.update();
     }},
    {"a row read", dao::err::ReadLocked,
     [](WaitingMeet& m) {
         dao::RowReader rows = m.db->readRows(QStringLiteral("SELECT v FROM t WHERE k = 2"));
         rows.next();
     }},
    {"a recordset opened", dao::err::ReadLocked,
     [](WaitingMeet& m) { m.db->openRecordset(QStringLiteral("t"), dao::RecordsetType::Dynaset); }},
};

// Where the work meets the other terminal: what that terminal holds, the work that waits, the
// refusal it ends with on Cancel, and what is stored once it went through.
struct Wait {
    const char* name;
    const char* otherHolds; // the lock holder's mode
    int levelWhileWaiting;  // the waiting connection's transaction level
    int refusal;
    const char* storedWhenThrough;
    std::function<void(WaitingMeet&)> work;
};

void saveFirstRow(WaitingMeet& m)
{
    dao::Transaction save(m.ws);
    m.db->execute(QStringLiteral("UPDATE t SET v = 'saved' WHERE k = 1"));
    save.commit();
}

const Wait kWaits[] = {
    {"a begin beside another terminal's save", "write", 0, dao::err::LockedByOther, "1=saved,2=two", saveFirstRow},
    {"a read beside another terminal's commit", "committing", 0, dao::err::ReadLocked, "1=one,2=two",
     [](WaitingMeet& m) {
         const dao::Recordset rs =
             m.db->openRecordset(QStringLiteral("SELECT v FROM t WHERE k = ?"), dao::RecordsetType::Snapshot, 0, {1});
         EXPECT_EQ(rs.field(0).toString(), QStringLiteral("one")) << "the waiting read gets its own row";
     }},
    {"a commit held off by another terminal's reader", "reading", 1, dao::err::LockedByOther, "1=saved,2=two",
     saveFirstRow},
};

// Runs `work` against the other terminal's lock and, once the wait box is up, `meanwhile` from
// a timer, then ends the wait: the other terminal lets go, or the operator clicks Cancel.
// Returns the number the work was refused with, 0 when it went through.
int waitWith(WaitingMeet& m, const Wait& w, bool cancel, const std::function<void()>& meanwhile)
{
    std::optional<Holder> other(std::in_place, QStringList{m.path(), QString::fromUtf8(w.otherHolds)});
    EXPECT_EQ(other->line(), QStringLiteral("ready"));
    bool ranInsideTheWait = false;
    QObject timers;
    QTimer::singleShot(0, &timers, [&] {
        ranInsideTheWait = dao::lockWaitUp() && loadedAbortBox() != nullptr;
        meanwhile();
        if (cancel)
            testsupport::clickWaitBoxCancel();
        else
            other.reset();
    });
    const int refused = refusalOf([&] { w.work(m); });
    EXPECT_TRUE(ranInsideTheWait) << "the other window's work ran while the wait box was up";
    EXPECT_EQ(loadedAbortBox(), nullptr);
    EXPECT_FALSE(dao::lockWaitUp());
    return refused;
}

class LockWaitDoors : public ::testing::Test {
protected:
    LockWaitDoors() { guiApp(); }
    const common::LockWaitBoxInstalled waitBox_;
};

} // namespace

TEST_F(LockWaitDoors, WorkTheEventsStartOnAWaitingDatabaseIsRefusedUntouchedAndTheWaitingWorkEndsCleanly)
{
    for (const Wait& w : kWaits) {
        for (const bool cancel : {false, true}) {
            SCOPED_TRACE(std::string(w.name) + (cancel ? ", cancelled" : ", waited out"));
            WaitingMeet m;
            const int refused = waitWith(m, w, cancel, [&] {
                for (const Door& d : kDoors) {
                    SCOPED_TRACE(d.name);
                    EXPECT_EQ(refusalOf([&] { d.use(m); }), d.refusal);
                    EXPECT_EQ(m.db->transactionLevel(), w.levelWhileWaiting) << "nothing nested in the waiting work";
                    EXPECT_EQ(m.ws.transactionLevel(), 0);
                }
            });
            EXPECT_EQ(refused, cancel ? w.refusal : 0);
            EXPECT_EQ(m.db->transactionLevel(), 0);
            EXPECT_EQ(dao::openTransactions(), 0);
            EXPECT_EQ(m.stored(), cancel ? kBefore : QString::fromUtf8(w.storedWhenThrough))
                << "none of the other window's work, and the waiting work only when it went through";
            // The doors are open again once the wait is over: the held writer stores its row.
            dao::Transaction after(m.ws);
            m.writer->setInteger(0, 14);
            m.writer->run();
            after.commit();
            EXPECT_TRUE(m.stored().endsWith(QStringLiteral(",14=held writer")));
        }
    }
}

// A read that waits keeps its cached statement half-stepped: the same read run meanwhile for
// another row is refused, and the waiting read gets its own row once the lock frees.
TEST_F(LockWaitDoors, TheSameReadRunDuringTheWaitIsRefusedAndTheWaitingReadGetsItsOwnRow)
{
    WaitingMeet m;
    const QString sql = QStringLiteral("SELECT v FROM t WHERE k = ?");
    const Wait read{"the read of row 1", "committing", 0, dao::err::ReadLocked, "", [&](WaitingMeet& meet) {
                        const dao::Recordset rs = meet.db->openRecordset(sql, dao::RecordsetType::Snapshot, 0, {1});
                        ASSERT_FALSE(rs.eof());
                        EXPECT_EQ(rs.field(0).toString(), QStringLiteral("one"));
                    }};
    QString readMeanwhile = QStringLiteral("(not read)");
    const int refused = waitWith(m, read, false, [&] {
        EXPECT_EQ(refusalOf([&] {
                      const dao::Recordset rs = m.db->openRecordset(sql, dao::RecordsetType::Snapshot, 0, {2});
                      readMeanwhile = rs.eof() ? QString() : rs.field(0).toString();
                  }),
                  dao::err::ReadLocked);
    });
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(readMeanwhile, QStringLiteral("(not read)"));
    // Once the wait is over the same read reads its own row.
    EXPECT_EQ(m.db->openRecordset(sql, dao::RecordsetType::Snapshot, 0, {2}).field(0).toString(), QStringLiteral("two"));
}
