#pragma once
// A database file opened shared, exclusively or read-only; SQL execution; the entry to
// recordsets. One SQLite connection per open database.

#include "platform/dao/recordset.h"
#include "platform/dao/row_reader.h"
#include "platform/dao/row_writer.h"

#include <QString>
#include <QVarLengthArray>
#include <QVariant>

#include <memory>
#include <vector>

namespace dao {

namespace detail {
class Connection;
class ReadTransaction;
struct RecordsetState;
struct LateReads;
}

class Database {
public:
    // Opens an existing file. Exclusive: no other user may have it open (3356, or 3006
    // when another holds it exclusively); shared: fails with 3006 while another holds it
    // exclusively. Missing file 3024, not a database 3343.
    static std::shared_ptr<Database> open(const QString& path, bool exclusive = false,
                                          bool readOnly = false);
    // Creates a new empty database file and opens it shared; 3204 when it exists.
    static std::shared_ptr<Database> create(const QString& path);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const;
    // Marks a database other users write beside this process: from now on every write to it
    // (a statement, a recordset's Update or Delete) needs an open transaction
    // (transaction_rule.h).
    void requireTransactionsForWrites();
    bool isOpen() const;
    bool isExclusive() const;
    bool isReadOnly() const;

    // Runs one statement, the engine's SQL forms allowed; each ? takes the next
    // parameter. A statement is atomic: when any row fails, none is changed.
    void execute(const QString& sql, const QVariantList& params = {});
    // Rows changed by the last execute.
    int recordsAffected() const { return recordsAffected_; }
    // A number that changes whenever another user commits a change to the database: the
    // same number twice means nothing was written elsewhere in between.
    qint64 changeMark();

    // Runs SQLite statements (schema files) as one transaction; inside one, a level and a write of it.
    void executeScript(const QString& sqlText);
    void executeScriptFile(const QString& path);

    // `source` is a table name or a SELECT statement (the engine's forms allowed).
    Recordset openRecordset(const QString& source, RecordsetType type = RecordsetType::Dynaset,
                            int options = 0, const QVariantList& params = {});

    // The rows of a SELECT statement (the engine's forms allowed), read as it steps.
    RowReader readRows(const QString& sql, const QVariantList& params = {});
    // One statement (the engine's forms allowed) prepared to be run again and again.
    RowWriter rowWriter(const QString& sql);

    // Closing ends its recordsets and an unwritten level; a written level refuses it (transaction_rule.h).
    void close();

    // Transaction levels, begun and ended only through `Transaction` (workspace.h).
    int transactionLevel() const;

private:
    friend class Workspace;
    friend class Transaction;
    friend class ReadTogether;
    void beginTrans();
    void commitTrans();
    void rollback();
    // Rolls back the innermost level, if any; a connection that is gone or broken has
    // dropped its transaction itself.
    void rollbackQuietly() noexcept;
    explicit Database(std::shared_ptr<detail::Connection> connection);
    std::shared_ptr<detail::Connection> connection_;
    int recordsAffected_ = 0;
};

// Several reads that see the database at one moment: outside a transaction they share one
// read transaction, so that no other terminal's save lands between them and the shared
// lock is taken once. Inside a transaction (or another such scope) it does nothing.
class ReadTogether {
public:
    explicit ReadTogether(Database& db);
    ~ReadTogether();
    ReadTogether(const ReadTogether&) = delete;
    ReadTogether& operator=(const ReadTogether&) = delete;

private:
    std::unique_ptr<detail::ReadTransaction> read_;
};

// The unread tables of one procedure, whose every refusal one handler answers. While it is the
// procedure running (the innermost, and no events of other windows run inside it), a table
// opened by name outside a transaction reads no row at its open: its first row is read when the
// caller first needs it (a field, EOF, an Edit), before its connection writes, inside a level
// its connection begins (so that another terminal's lock is refused as the begin, not as the
// read) and before that level commits, or at readNow(), once the body has run. So a refusal of
// that read still comes inside the procedure's handler, before anything it writes, and an open
// followed by a Seek reads the sought row alone. Nothing another procedure does reads or drops
// the tables this one left unread: a procedure started inside it reads them first, as this
// one's (its constructor throws the refusal into this procedure's body), and one started by
// another window's events while this one waits or asks has tables of its own. Outside any, and
// inside a transaction, the open reads the first row itself. Such a table's mark in the lock
// file is left for later too (RecordsetState::markScope): this procedure marks what it still
// holds open as it lets other work run and as it ends.
class FirstRowsReadLate {
public:
    // Reads first what the enclosing procedure left unread.
    FirstRowsReadLate();
    ~FirstRowsReadLate();
    FirstRowsReadLate(const FirstRowsReadLate&) = delete;
    FirstRowsReadLate& operator=(const FirstRowsReadLate&) = delete;
    // Reads the first row of every table this procedure opened and left unread.
    void readNow();

private:
    friend struct detail::LateReads;
    // A procedure lists a few tables: they are kept in place, with nothing allocated for them.
    using Tables = QVarLengthArray<detail::RecordsetState*, 8>;
    FirstRowsReadLate* enclosing_;
    Tables unread_; // in the order opened
    Tables unmarked_; // open, their mark in the lock file left for later
};

// The lock file the layer keeps beside a database while it is open (it stays after
// closing, for the next user).
QString lockFilePath(const QString& databasePath);

// Copies `source` into a new compact file `target` (3204 when it exists). The source
// must not be open elsewhere (it is opened exclusively meanwhile).
void compactDatabase(const QString& source, const QString& target);

// Compacts a database in place: a compact copy is made beside it, checked, and put in
// its place while the database is held exclusively. The database keeps its owner, group
// and mode; a copy left by an interrupted compaction is removed at the next open.
void compactInPlace(const QString& path);

// Gives `file` the owner, group and mode of `model`, as far as this user may change them
// (a file that replaces a database must stay writable by the same users).
void keepFileAccess(const QString& model, const QString& file);

// The work file of an in-place compaction of the database at `path`.
QString compactionWorkPath(const QString& path);

} // namespace dao
