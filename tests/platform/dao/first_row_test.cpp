// A table opened inside a procedure reads its first row when first needed: what the program
// sees, the errors it meets and what it leaves are those of the first row read at the open.
#include "dao_fixture.h"
#include "holder_process.h"
#include "scripted_waiter.h"

#include "platform/dao/lock_wait.h"
#include "platform/dao/workspace.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace {

const char* const kMeet = "CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT);"
                          "INSERT INTO t VALUES (1, 'a'), (2, 'b'), (3, 'c'), (4, 'd');"
                          "CREATE TABLE u (n INTEGER); INSERT INTO u VALUES (1);";

// The rows of both tables, as another connection reads them.
QStringList stored(const QString& path)
{
    auto db = dao::Database::open(path);
    QStringList rows;
    for (auto rs = db->openRecordset(QStringLiteral("SELECT 't', k, v FROM t UNION ALL SELECT 'u', n, NULL FROM u ORDER BY 1, 2, 3"),
                                     dao::RecordsetType::Snapshot);
         !rs.eof(); rs.moveNext())
        rows << QStringLiteral("%1 %2 %3").arg(rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString());
    return rows;
}

// Another terminal at the wait box gives up at once: a lock met is refused there and then.
bool refusedByLock(int number) { return number == dao::err::ReadLocked || number == dao::err::LockedByOther; }

// Runs a program of layer calls, one per ";"-separated step, as the body of a procedure (with
// `scoped`) or without one, and writes down what each step observes. A step refused by another
// terminal's lock ends the program there, as the procedure's handler would; any other error is
// written down and the program goes on. Steps: "open S" (the table t as recordset S), "index S",
// "seek S K", "field S", "eof S", "bof S", "first S", "next S", "last S", "count S", "mark S",
// "add S K", "edit S", "delete S", "cancel S", "close S", "write" (u through SQL), "begin",
// "commit", "rollback", "nest" and "unnest" (a procedure inside), "lock" and "unlock" (another
// terminal takes and lets go of the lock its commit takes). Between steps, where no recordset is
// freshly opened, no level is open and no lock is taken, `between` runs (another terminal's commit).
class Program {
public:
    Program(dao::Database& db, bool scoped) : db_(db), scoped_(scoped) {}

    QStringList run(const QString& text, const std::function<void()>& between)
    {
        if (scoped_)
            procedures_.push_back(std::make_unique<dao::FirstRowsReadLate>());
        bool refused = false;
        for (const QString& step : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const int error = errorOf([&] { perform(step.split(QLatin1Char(' '), Qt::SkipEmptyParts)); });
            if (refusedByLock(error)) {
                log_ << QStringLiteral("refused %1").arg(error);
                refused = true;
                break;
            }
            if (error != 0)
                log_ << QStringLiteral("%1: %2").arg(step).arg(error);
            if (between && levels_.empty() && !lock_ && std::none_of(fresh_.begin(), fresh_.end(), [](bool f) { return f; }))
                between();
        }
        // The procedure's end, then a look at what it kept.
        while (!procedures_.empty()) {
            const int error = refused ? 0 : errorOf([&] { procedures_.back()->readNow(); });
            if (refusedByLock(error) && !refused) {
                log_ << QStringLiteral("refused %1").arg(error);
                refused = true;
            }
            procedures_.pop_back();
        }
        while (!levels_.empty())
            levels_.pop_back();
        lock_.reset();
        if (!refused)
            observe(QStringLiteral("after"), [&] { return fields(0); });
        return log_;
    }

private:
    void perform(const QStringList& step)
    {
        const QString& op = step.at(0);
        const size_t slot = step.size() > 1 ? step.at(1).toUInt() : 0;
        dao::Recordset& rs = slots_[slot];
        if (op == u"open") {
            rs = db_.openRecordset(QStringLiteral("t"), dao::RecordsetType::Table);
            fresh_[slot] = true;
            return;
        }
        if (op == u"index") {
            rs.setIndex(QStringLiteral("PrimaryKey"));
            return;
        }
        if (op == u"begin") {
            levels_.emplace_back(db_);
        } else if (op == u"commit" || op == u"rollback") {
            if (op == u"commit")
                levels_.back().commit();
            levels_.pop_back();
        } else if (op == u"write") {
            db_.execute(QStringLiteral("UPDATE u SET n = n + 1"));
        } else if (op == u"nest") {
            if (scoped_)
                procedures_.push_back(std::make_unique<dao::FirstRowsReadLate>());
        } else if (op == u"unnest") {
            if (scoped_) {
                procedures_.back()->readNow();
                procedures_.pop_back();
            }
        } else if (op == u"lock") {
            // Taken already where another terminal holds it throughout: held either way.
            lock_.emplace(QStringList{db_.path(), QStringLiteral("committing")});
        } else if (op == u"unlock") {
            lock_.reset();
        } else if (op == u"close") {
            rs.close();
        } else {
            slotStep(op, step, rs);
        }
        fresh_.fill(false); // a begin, a write or a nested procedure reads what is left
    }

    void slotStep(const QString& op, const QStringList& step, dao::Recordset& rs)
    {
        const size_t slot = step.at(1).toUInt();
        if (op == u"seek") {
            rs.seek(QStringLiteral("="), step.at(2).toInt());
            log_ << QStringLiteral("seek nomatch %1").arg(rs.noMatch());
        } else if (op == u"field") {
            log_ << fields(slot);
        } else if (op == u"eof") {
            log_ << QStringLiteral("eof %1").arg(rs.eof());
        } else if (op == u"bof") {
            log_ << QStringLiteral("bof %1").arg(rs.bof());
        } else if (op == u"first") {
            rs.moveFirst();
        } else if (op == u"next") {
            rs.moveNext();
        } else if (op == u"last") {
            rs.moveLast();
        } else if (op == u"count") {
            log_ << QStringLiteral("count %1").arg(rs.recordCount());
        } else if (op == u"mark") {
            log_ << QStringLiteral("mark %1").arg(rs.bookmark());
        } else if (op == u"add" || op == u"cancel") {
            rs.addNew();
            rs.setField(QStringLiteral("k"), step.size() > 2 ? step.at(2).toInt() : 99);
            rs.setField(QStringLiteral("v"), QStringLiteral("new"));
            if (op == u"add")
                rs.update();
            else
                rs.cancelUpdate();
        } else if (op == u"edit") {
            rs.edit();
            rs.setField(QStringLiteral("v"), rs.field(QStringLiteral("v")).toString() + QStringLiteral("!"));
            rs.update();
        } else if (op == u"delete") {
            rs.deleteRecord();
        }
        fresh_[slot] = false;
    }

    QString fields(size_t slot) const
    {
        const dao::Recordset& rs = slots_[slot];
        return QStringLiteral("row %1 %2").arg(rs.field(0).toString(), rs.field(1).toString());
    }

    void observe(const QString& what, const std::function<QString()>& look)
    {
        QString seen;
        const int error = errorOf([&] { seen = look(); });
        log_ << what + QLatin1Char(' ') + (error != 0 ? QString::number(error) : seen);
    }

    dao::Database& db_;
    bool scoped_;
    std::array<dao::Recordset, 2> slots_;
    std::array<bool, 2> fresh_{};
    std::vector<dao::Transaction> levels_;
    std::vector<std::unique_ptr<dao::FirstRowsReadLate>> procedures_;
    std::optional<Holder> lock_; // another terminal's commit lock, taken by "lock"
    QStringList log_;
};

} // namespace

// The same calls with and without the procedure's late first-row read, on fresh copies of one
// meet: alone, with another terminal committing between the steps (never between an open and
// its first read), and with another terminal holding the commit lock throughout. The same
// observations, the same refusals at the same step, and the same rows left.
TEST_F(DaoTest, ATableReadLateObservesAndLeavesWhatItWouldReadAtTheOpen)
{
    const char* const programs[] = {
        "open 0; field 0; next 0; field 0; last 0; mark 0; bof 0; eof 0; count 0",
        "open 0; eof 0; bof 0; field 0; next 0; eof 0",
        "open 0; index 0; seek 0 3; field 0; seek 0 9; eof 0; next 0",
        "open 0; index 0; seek 0 9; field 0; first 0; field 0",
        "open 0; index 0; field 0; next 0; field 0",
        "open 0; add 0 0; field 0; count 0",
        "open 0; edit 0; field 0; next 0; field 0",
        "open 0; delete 0; field 0; next 0; field 0; count 0",
        "open 0; cancel 0; field 0",
        "open 0; open 1; next 1; delete 1; field 0; next 0; field 0",
        "open 0; write; field 0",
        "open 1; begin; add 1 0; open 0; rollback; field 0",
        "open 0; begin; add 0 0; commit; field 0",
        "begin; open 0; delete 0; open 1; commit; field 1",
        "open 1; field 1; begin; delete 1; open 0; rollback; field 0",
        "open 0; nest; write; unnest; field 0",
        "open 0; nest; open 1; add 1 0; unnest; field 1; field 0",
        "open 0; close 0; write",
        "open 0; index 0; seek 0 2; edit 0; field 0",
        "open 0; lock; write; unlock; field 0",
        "open 0; lock; add 0 0; unlock; field 0",
    };
    makeDatabase(QString::fromUtf8(kMeet), QStringLiteral("SOURCE.MDB"))->close();
    const QString source = path(QStringLiteral("SOURCE.MDB"));
    enum class Beside { Nothing, Commits, HoldsTheLock };
    int copies = 0;
    for (const char* program : programs) {
        for (const Beside beside : {Beside::Nothing, Beside::Commits, Beside::HoldsTheLock}) {
            SCOPED_TRACE(QStringLiteral("%1, beside: %2").arg(QString::fromUtf8(program)).arg(int(beside)).toStdString());
            std::vector<QStringList> logs;
            std::vector<QStringList> left;
            for (const bool scoped : {false, true}) {
                const QString copy = path(QStringLiteral("COPY%1.MDB").arg(++copies));
                ASSERT_TRUE(QFile::copy(source, copy));
                auto db = dao::Database::open(copy);
                auto other = dao::Database::open(copy);
                int commits = 0;
                const auto commit = [&] {
                    other->execute(QStringLiteral("UPDATE t SET v = v || ? WHERE k = ?"), {QStringLiteral("+"), ++commits % 4 + 1});
                };
                std::optional<Holder> holder;
                if (beside == Beside::HoldsTheLock) {
                    holder.emplace(QStringList{copy, QStringLiteral("committing")});
                    ASSERT_EQ(holder->line(), QStringLiteral("ready"));
                }
                ScriptedWaiter waiter([](int) { return false; });
                waiter.atOnce = true;
                {
                    Program run(*db, scoped);
                    logs.push_back(run.run(QString::fromUtf8(program), beside == Beside::Commits ? commit : std::function<void()>()));
                }
                holder.reset();
                EXPECT_EQ(db->transactionLevel(), 0);
                left.push_back(stored(copy));
            }
            EXPECT_EQ(logs[0], logs[1]) << logs[0].join(QStringLiteral(" / ")).toStdString() << "\n"
                                        << logs[1].join(QStringLiteral(" / ")).toStdString();
            EXPECT_EQ(left[0], left[1]);
        }
    }
}

// A call on a database closed meanwhile (a screen keeps the object) answers 3420, inside a
// procedure or not, and touches no freed handle.
TEST_F(DaoTest, EveryCallOnAClosedDatabaseAnswersThatTheObjectIsInvalid)
{
    struct Call {
        const char* name;
        std::function<void(dao::Database&)> call;
    };
    const Call calls[] = {
        {"table open", [](dao::Database& db) { db.openRecordset(QStringLiteral("t"), dao::RecordsetType::Table); }},
        {"dynaset open", [](dao::Database& db) { db.openRecordset(QStringLiteral("t"), dao::RecordsetType::Dynaset); }},
        {"snapshot open", [](dao::Database& db) { db.openRecordset(QStringLiteral("SELECT * FROM t"), dao::RecordsetType::Snapshot); }},
        {"statement", [](dao::Database& db) { db.execute(QStringLiteral("UPDATE u SET n = 2")); }},
        {"script", [](dao::Database& db) { db.executeScript(QStringLiteral("UPDATE u SET n = 2;")); }},
        {"change mark", [](dao::Database& db) { db.changeMark(); }},
        {"rows read", [](dao::Database& db) { db.readRows(QStringLiteral("SELECT n FROM u")).next(); }},
        {"row written", [](dao::Database& db) { db.rowWriter(QStringLiteral("UPDATE u SET n = 2")).run(); }},
        {"level begun", [](dao::Database& db) { dao::Transaction level(db); }},
    };
    makeDatabase(QString::fromUtf8(kMeet))->close();
    for (const bool inProcedure : {false, true}) {
        for (const Call& c : calls) {
            SCOPED_TRACE(std::string(c.name) + (inProcedure ? " inside a procedure" : ""));
            auto db = dao::Database::open(path());
            db->close();
            std::optional<dao::FirstRowsReadLate> procedure;
            if (inProcedure)
                procedure.emplace();
            EXPECT_EQ(errorOf([&] { c.call(*db); }), dao::err::ObjectInvalid);
            if (procedure) {
                EXPECT_EQ(errorOf([&] { procedure->readNow(); }), 0);
            }
        }
    }
}

// A table closed with its database while its first row is still unread is no part of its
// procedure's end: the procedure ends as the first row read at the open would let it.
TEST_F(DaoTest, ATableLeftUnreadWhenItsDatabaseClosesIsNotReadAtTheProceduresEnd)
{
    makeDatabase(QString::fromUtf8(kMeet))->close();
    auto db = dao::Database::open(path());
    dao::Recordset kept;
    dao::FirstRowsReadLate procedure;
    kept = db->openRecordset(QStringLiteral("t"), dao::RecordsetType::Table);
    db->close();
    EXPECT_EQ(errorOf([&] { procedure.readNow(); }), 0);
    EXPECT_EQ(errorOf([&] { (void)kept.field(0); }), dao::err::ObjectInvalid);
}

// EOF right after the open, and the first row's fields, read that row alone: the rows are read
// when the recordset is first moved through (another terminal's delete of the last row is
// seen then).
TEST_F(DaoTest, EofRightAfterATablesOpenReadsItsFirstRowAlone)
{
    makeDatabase(QString::fromUtf8(kMeet))->close();
    auto db = dao::Database::open(path());
    auto other = dao::Database::open(path());
    for (const bool inProcedure : {false, true}) {
        SCOPED_TRACE(inProcedure ? "inside a procedure" : "outside");
        std::optional<dao::FirstRowsReadLate> procedure;
        if (inProcedure)
            procedure.emplace();
        auto t = db->openRecordset(QStringLiteral("t"), dao::RecordsetType::Table);
        EXPECT_FALSE(t.eof());
        EXPECT_FALSE(t.bof());
        EXPECT_EQ(t.field(QStringLiteral("k")).toInt(), 1);
        other->execute(QStringLiteral("DELETE FROM t WHERE k = (SELECT max(k) FROM t)"));
        const int lastLeft = other->openRecordset(QStringLiteral("SELECT max(k) FROM t"), dao::RecordsetType::Snapshot).field(0).toInt();
        t.moveLast();
        EXPECT_EQ(t.field(QStringLiteral("k")).toInt(), lastLeft) << "the rows read as first moved through";
    }
}

// A table left unread on one database while a workspace level begins on it beside another
// that others write: the other terminal's lock is met by the begin, which waits through the
// wait box as every begin does, and the row is read inside the level.
TEST_F(DaoTest, ALevelBegunWhileATableOfOneOfItsDatabasesIsUnreadWaitsForTheLockAsABegin)
{
    makeDatabase(QString::fromUtf8(kMeet))->close();
    makeDatabase(QString::fromUtf8(kMeet), QStringLiteral("PRINT.MDB"))->close();
    dao::Workspace ws;
    auto meet = ws.openDatabase(path());
    meet->requireTransactionsForWrites();
    auto print = ws.openDatabase(path(QStringLiteral("PRINT.MDB")));
    dao::FirstRowsReadLate procedure;
    auto t = print->openRecordset(QStringLiteral("t"), dao::RecordsetType::Table);
    std::optional<Holder> other(std::in_place, QStringList{path(QStringLiteral("PRINT.MDB")), QStringLiteral("committing")});
    ASSERT_EQ(other->line(), QStringLiteral("ready"));
    ScriptedWaiter waiter([&](int) {
        other.reset();
        return true;
    });
    EXPECT_EQ(errorOf([&] {
                  dao::Transaction level(ws);
                  EXPECT_EQ(t.field(0).toInt(), 1);
                  level.commit();
              }),
              0);
    EXPECT_EQ(waiter.texts.size(), 1u);
    EXPECT_EQ(errorOf([&] { procedure.readNow(); }), 0);
}

// A table opened inside a level is read there: nothing of it is left for after the commit,
// where another terminal's lock would refuse the procedure with its rows stored.
TEST_F(DaoTest, ATableOpenedInsideALevelIsReadThereAndNothingIsRefusedAfterTheCommit)
{
    makeDatabase(QString::fromUtf8(kMeet))->close();
    auto db = dao::Database::open(path());
    ScriptedWaiter waiter([](int) { return false; });
    waiter.atOnce = true;
    std::optional<Holder> other;
    dao::FirstRowsReadLate procedure;
    dao::Recordset t;
    EXPECT_EQ(errorOf([&] {
                  dao::Transaction level(*db);
                  db->execute(QStringLiteral("UPDATE u SET n = 5"));
                  t = db->openRecordset(QStringLiteral("t"), dao::RecordsetType::Table);
                  level.commit();
                  other.emplace(QStringList{path(), QStringLiteral("committing")});
                  ASSERT_EQ(other->line(), QStringLiteral("ready"));
                  EXPECT_EQ(t.field(QStringLiteral("v")).toString(), QStringLiteral("a"));
                  procedure.readNow();
              }),
              0);
}

// A read another terminal's lock refuses leaves the recordset as it was before the read, inside a
// procedure or outside: once the lock is let go, the next look reads again and finds every row.
TEST_F(DaoTest, AReadRefusedByAnotherTerminalsLockLeavesTheRecordsetAsItWas)
{
    struct Refused {
        const char* name;
        dao::RecordsetType type;
        std::function<void(dao::Recordset&)> read;
    } reads[] = {
        {"move to the last row", dao::RecordsetType::Table, [](dao::Recordset& t) { t.moveLast(); }},
        {"move to the next row", dao::RecordsetType::Table, [](dao::Recordset& t) { t.moveNext(); }},
        {"count the rows", dao::RecordsetType::Table, [](dao::Recordset& t) { (void)t.recordCount(); }},
        {"seek at or after a key", dao::RecordsetType::Table,
         [](dao::Recordset& t) {
             t.setIndex(QStringLiteral("PrimaryKey"));
             t.seek(QStringLiteral(">="), 2);
         }},
        {"read again", dao::RecordsetType::Dynaset, [](dao::Recordset& t) { t.requery(); }},
    };
    makeDatabase(QString::fromUtf8(kMeet))->close();
    auto db = dao::Database::open(path());
    ScriptedWaiter waiter([](int) { return false; });
    waiter.atOnce = true;
    for (const Refused& refused : reads) {
        for (const bool inProcedure : {false, true}) {
            SCOPED_TRACE(std::string(refused.name) + (inProcedure ? ", inside a procedure" : ", outside"));
            std::optional<dao::FirstRowsReadLate> procedure;
            if (inProcedure)
                procedure.emplace();
            auto t = db->openRecordset(QStringLiteral("t"), refused.type);
            ASSERT_EQ(t.field(QStringLiteral("v")).toString(), QStringLiteral("a"));
            {
                Holder other({path(), QStringLiteral("committing")});
                ASSERT_EQ(other.line(), QStringLiteral("ready"));
                EXPECT_EQ(errorOf([&] { refused.read(t); }), dao::err::ReadLocked);
            }
            QString seen;
            EXPECT_EQ(errorOf([&] {
                          seen = QStringLiteral("eof %1, %2").arg(t.eof()).arg(t.field(QStringLiteral("v")).toString());
                          seen += QStringLiteral(", count %1").arg(t.recordCount());
                          t.moveLast();
                          seen += QStringLiteral(", last %1").arg(t.field(QStringLiteral("v")).toString());
                      }),
                      0);
            EXPECT_EQ(seen.toStdString(), "eof 0, a, count 4, last d");
        }
    }
}
