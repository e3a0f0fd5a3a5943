#pragma once
// One open SQLite connection with what hangs on it: the lock file, the cache of
// prepared statements (with the tables each statement reads and writes), the
// transaction levels. Shared by a Database and the recordsets opened on it, so that a
// recordset outliving its database fails cleanly (3420) instead of touching a freed
// handle. Internal to the layer.

#include "platform/dao/dao_error.h"
#include "platform/dao/lock_file.h"
#include "platform/dao/schema_cache.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace dao {
class FirstRowsReadLate;
}

namespace dao::detail {

struct DescribedColumns; // recordset_state.h

struct Statement {
    sqlite3_stmt* handle = nullptr;
    QStringList reads;  // tables the statement reads
    QStringList writes; // tables the statement writes
    bool changesSchema = false; // makes, drops or alters a table, an index, a view or a trigger
    // Its columns as a recordset last described them, kept for the next recordset of it.
    std::shared_ptr<const DescribedColumns> described;
    // Its column names and yes/no columns as a row reader last found them, and the statement's
    // count of preparations then: a reader of the same text takes them unless it was prepared
    // again since.
    QStringList readerNames;
    std::vector<bool> readerBoolean;
    int readerPrepared = -1;
    // The one table every column comes from (empty when none), as worked out for a
    // recordset when the statement was prepared as many times as baseTablePrepared says.
    QString baseTable;
    int baseTablePrepared = -1;
    // The lock file's free mark when its tables were last found free and staying free.
    mutable quint64 tablesFreeAt = 0;
    ~Statement();
};

class Connection {
public:
    Connection(const QString& path, bool exclusive, bool readOnly, bool create);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* db() const;                         // throws 3420 once closed
    bool isOpen() const { return db_ != nullptr; }
    const QString& path() const { return path_; }
    bool exclusive() const { return exclusive_; }
    bool readOnly() const { return readOnly_; }
    LockFile& locks() { return locks_; }
    // Both refused while a hold keeps the connection (hold()); close() also while the engine
    // has ended the transaction under the caller's level (endedUnderCaller()).
    void close();
    // Closes the SQLite handle but keeps the lock file's locks (to replace the file).
    void closeKeepingLocks();

    // A prepared statement for SQLite SQL, from the cache. Reset and cleared by the caller.
    std::shared_ptr<Statement> prepare(const QString& sql);
    // A statement of its own, outside the cache (one stepped over a long pass).
    std::unique_ptr<Statement> prepareUncached(const QString& sql);
    // A statement of its own for SQLite SQL: one given back earlier for the same text, else
    // a new one. Readers and writers built per event take the same text again and again.
    std::unique_ptr<Statement> takeStatement(const QString& sql);
    // Keeps a statement of its own, reset and unbound, for the next takeStatement.
    void giveBack(const QString& sql, std::unique_ptr<Statement> statement) noexcept;
    // The engine's SQL as SQLite SQL, translated once per text: programs run the same
    // statement text row after row.
    QString translate(const QString& jetSql);
    // Refuses with 3008 / 3260 when another holder denies the statement's tables.
    void checkTableLocks(const Statement& statement) const;
    // Runs a statement that returns no rows (or whose rows are ignored); returns changes.
    int run(const QString& sql, const QVariantList& params = {});
    // Runs a statement whose values are bound, after the table-lock check; resets it and
    // forgets its values on every way out. Returns changes.
    int runBound(const Statement& statement);
    // Runs SQL without preparing it for the cache (scripts, savepoints).
    void exec(const QString& sql);
    // Runs SQL that takes back this connection's own work (ROLLBACK, ROLLBACK TO): never
    // refused, so that every way out of a level ends it.
    void undo(const QString& sql);
    // Runs a statement kept prepared (BEGIN IMMEDIATE, COMMIT: once a transaction) and
    // returns its result code, SQLITE_OK for done, as sqlite3_exec would.
    int runKept(const QString& sql);
    // Steps a statement. A read outside any transaction that meets a writer's lock at its
    // first step waits through the program's waiter and is refused with 3187 when given up.
    int step(sqlite3_stmt* statement);
    // The result `rc` of a read (a first step, a preparation that reads the schema), or,
    // when it met another's lock outside any transaction, that of `again` once the read got
    // past it through the program's waiter; refused with 3187 when given up.
    int readPastLock(int rc, const std::function<int()>& again);

    // A database other users write beside this process: a write while no transaction is
    // open is refused (transaction_rule.h), as it could stop halfway.
    void requireTransactionsForWrites() { transactionsForWrites_ = true; }
    // Refuses `what` then `object` (a writing statement's text, or the recordset write and its
    // table) when this database needs a transaction for writes and none is open, any write
    // once the engine has ended the transaction the caller still holds, and any write while
    // the connection is held (hold()).
    void refuseWriteOutsideTransaction(QStringView what, QStringView object = {}) const
    {
        if (writesRefused()) [[unlikely]]
            refuseWrite(what, object);
    }
    bool writesRefused() const
    {
        return held_ || (level_ > 0 ? sqlite3_get_autocommit(db_) != 0 || writtenElsewhere() : transactionsForWrites_);
    }
    // The connections a workspace transaction's outermost level began on: once one of them has
    // written in it, a write on another is refused. Each leaves when its outermost level ends.
    static void shareWrites(std::span<Connection* const> begun);
    // Counts a write made apart from the layer's statements (a script) in the open transaction.
    void noteWritten()
    {
        if (level_ > 0)
            wrote_ = true;
    }
    // True when something was written since the outermost level began and is still in it (a
    // level rolled back takes its writes out).
    bool wroteInTransaction() const
    {
        return level_ > 0 && db_ != nullptr && (wrote_ || sqlite3_total_changes64(db_) != changesAtBegin_);
    }

    // While the program lets events run inside a piece of work (the waiter asked about a
    // lock, a routine's loop or box inside its transaction), those events may not use the
    // connections the work is about (`also`: begun, read or committed) nor any connection inside
    // a transaction of this process: a begin, a commit, a close, a statement or a recordset on
    // them is refused before it touches anything (3260 for a write, 3187 for a read, with
    // `because` as the detail), so that nothing nests in the work or takes its statement. Holds
    // nest; each is taken only for the length of one letting of events (lock_wait.cpp,
    // events_apart.cpp), never around the work's own steps.
    static void hold(std::span<Connection* const> also, const QString& because);
    // Ends the innermost hold.
    static void release();
    // Refuses the statement while the connection is held.
    void admit(const Statement& statement) const
    {
        if (held_) [[unlikely]]
            refuseWhileHeld(sqlite3_stmt_readonly(statement.handle) != 0);
    }

    // The schema cache, emptied first (with the prepared statements, whose columns may
    // have changed) when the schema changed since it was filled. Outside a transaction, where
    // the file's header shows the cookie the cache was filled under, nothing more is asked;
    // else one short statement.
    SchemaCache& currentSchema();
    // The schema cache as the last currentSchema() found it, asking nothing.
    SchemaCache& schema() { return schema_; }
    // True when this connection changed the schema inside the read transaction numbered `read`
    // (header_watch.h): the file's header, read as that transaction began, does not show the
    // change until it is committed, while the engine's statements run under it already.
    bool changedSchemaIn(unsigned read) const { return ownChangeRead_ != 0 && ownChangeRead_ == read; }

    [[noreturn]] void raise(int rc, const QString& context = {}) const;
    DaoError errorOf(int rc, const QString& context = {}) const;

    // Transaction levels: the outermost begins the transaction and takes the write lock
    // first (3260 while another holds it); inner levels are savepoints. A commit or rollback
    // of the outermost ends the transaction on every path.
    int level() const { return level_; }
    // True when the caller holds a level but the engine has ended the transaction under it
    // (a full disk, an I/O error, an interrupt): nothing is begun, written or committed on it
    // until the caller ends its level.
    bool endedUnderCaller() const { return level_ > 0 && db_ != nullptr && sqlite3_get_autocommit(db_) != 0; }
    void begin();
    void commit();
    void rollback();
    // Connections of the process inside a transaction.
    static int openTransactions();
    // True while a transaction of this process is open on a database other users write: it
    // holds them out, so nothing of this process may wait for the operator meanwhile.
    static bool holdsOthersOut();

private:
    // The engine's wait for another's lock: short steps of a fixed length, so that a lock let
    // go is seen at once and not after a growing sleep. None while onlySpilling().
    static int busyWait(void* self, int tries);
    // True while the lock the engine asks for can only be the one to write changed pages into
    // the file before the commit: the caller's write transaction holds the write lock already and
    // is not committing. The engine takes it when a long transaction outgrows its page cache;
    // another terminal's read holds it off until that read ends, which may be long after, and a
    // wait at every page would leave the transaction crawling. Refused at once, the engine keeps
    // those pages in memory and tries again at the next page; the commit still waits, through
    // the program's waiter, for the readers to end.
    bool onlySpilling() const;
    // Notes the tables the statement being prepared reads and writes.
    static int authorize(void* self, int action, const char* table, const char*, const char*, const char*);
    // Before taking the write lock afresh, lets a holder already waiting for it go first.
    void yieldToWaiters();
    // Commits, through the waiter while readers hold the commit off; rolls back when given up.
    void commitOutermost();
    [[noreturn]] void refuseWrite(QStringView what, QStringView object = {}) const;
    [[noreturn]] void refuseWhileHeld(bool reading) const;
    bool writtenElsewhere() const;
    // The schema cookie committed in the file's header, read through the engine's own handle
    // of the file without a lock; none where the file keeps no rollback journal's header (a
    // database in memory, a write-ahead log) or cannot be read.
    std::optional<int> committedCookie() const;
    // Notes a change of schema made by this connection in its read transaction open now.
    void noteOwnSchemaChange();
    unsigned ownChangeRead_ = 0; // the read transaction of the connection's last change of schema
    bool held_ = false;
    std::shared_ptr<std::vector<Connection*>> writeGroup_;
    sqlite3_int64 changesAtBegin_ = 0;
    bool wrote_ = false; // a statement that writes ran (a table made counts no rows)
    // For each inner level open, whether the transaction had written before it began: a level
    // rolled back leaves it as written as it was then.
    std::vector<bool> writtenBelow_;
    std::chrono::steady_clock::time_point busySince_;
    bool takingWriteLock_ = false;
    bool committing_ = false;
    // The statement being prepared, whose tables the authorizer notes; none otherwise (the
    // engine also asks while it prepares a statement again after a change of schema).
    Statement* preparing_ = nullptr;
    sqlite3* db_ = nullptr;
    QString path_;
    bool exclusive_;
    bool readOnly_;
    void endOutermost();
    int level_ = 0;
    bool outerSavepoint_ = false; // the outermost level nests in a pessimistic edit's lock
    bool transactionsForWrites_ = false;
    LockFile locks_;
    QHash<QString, std::shared_ptr<Statement>> cache_;
    std::map<QString, std::unique_ptr<Statement>> idle_; // given back, by SQL text
    QHash<QString, QString> translated_;
    SchemaCache schema_;
};

// Reads the first row of each table the procedure running (a FirstRowsReadLate) left unread on
// `only`: before the connection writes, once a level it begins is begun and before the level
// commits, so that such a read is never refused after something was written. Another procedure's
// tables are not its to read.
void readFirstRowsLeft(const Connection* only);
// The same before a write outside any level: refused by another's lock, with the write's 3260.
void readFirstRowsBeforeWrite(const Connection* only);
// While the events another window starts run inside a procedure, that procedure is set aside:
// what they open reads its first row at the open, or is listed as their own procedure's.
FirstRowsReadLate* setFirstRowsAside();
void takeFirstRowsBack(FirstRowsReadLate* setAside);

// While it lives the engine's own waits are short: the operator is being asked already.
class ShortBusyWaits {
public:
    ShortBusyWaits();
    ~ShortBusyWaits();
    ShortBusyWaits(const ShortBusyWaits&) = delete;
    ShortBusyWaits& operator=(const ShortBusyWaits&) = delete;

private:
    std::chrono::milliseconds kept_;
};

// Several short reads in one read transaction when none is open, so that SQLite takes
// its shared lock (and looks for a journal) once rather than for each statement.
class ReadTransaction {
public:
    explicit ReadTransaction(Connection& conn);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Connection* begun_ = nullptr;
};

// The refusal of a commit or a write after the engine itself rolled back the transaction
// (a full disk, an I/O error, an interrupt) while the caller still holds its level.
DaoError endedByEngine();

// "name" quoted as an SQL identifier.
QString quoteIdentifier(const QString& name);
// `before` followed by "name" quoted, made in one piece.
QString withIdentifier(QStringView before, const QString& name);

// Room for the UTF-8 of the texts a statement is bound with, which SQLite then takes without
// a copy of its own. It must outlive the statement's run: declare it before the statement's
// StatementUse. Texts that do not fit are copied by SQLite as without it.
class BoundTextRoom {
public:
    BoundTextRoom() = default;
    BoundTextRoom(const BoundTextRoom&) = delete;
    BoundTextRoom& operator=(const BoundTextRoom&) = delete;
    char* free() { return room_.data() + used_; }
    qsizetype left() const { return static_cast<qsizetype>(room_.size()) - used_; }
    void use(const char* end) { used_ = end - room_.data(); }
    // Once the run's bindings are cleared, its room serves the next run.
    void empty() { used_ = 0; }

private:
    std::array<char, 4096> room_;
    qsizetype used_ = 0;
};

void bindAll(sqlite3_stmt* statement, const QVariantList& params, BoundTextRoom* room = nullptr);
void bindValue(sqlite3_stmt* statement, int index, const QVariant& value, BoundTextRoom* room = nullptr);
// True when the result column is declared as a boolean (its -1/0 read as bool).
bool declaredBoolean(sqlite3_stmt* statement, int column);
// The value of a result column; `boolean` makes -1/0 a bool.
QVariant columnValue(sqlite3_stmt* statement, int column, bool boolean);
// A text column's value from its UTF-8 bytes.
QString textOfColumn(const char* text, int bytes);
// The value of a result column as columnValue() gives it, handed to `make` as what a QVariant
// is built from (nothing for a null): a row's values are built in place.
template <typename Make>
decltype(auto) withColumnValue(sqlite3_stmt* statement, int column, bool boolean, Make&& make)
{
    // The column is found once and its value read from there: each sqlite3_column_* call
    // would find it again.
    sqlite3_value* value = sqlite3_column_value(statement, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return make();
    case SQLITE_INTEGER: {
        const qlonglong v = sqlite3_value_int64(value);
        return boolean ? make(v != 0) : make(v);
    }
    case SQLITE_FLOAT: return make(sqlite3_value_double(value));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
        return make(QByteArray(data, sqlite3_value_bytes(value)));
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return make(textOfColumn(text, sqlite3_value_bytes(value)));
    }
    }
}
// Resets and unbinds on scope exit.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
    ~StatementUse();
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* s_;
};

} // namespace dao::detail
