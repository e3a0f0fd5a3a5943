#include "platform/dao/database.h"

#include "platform/dao/connection.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/recordset_state.h"

#include <QFile>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <optional>

namespace dao {
namespace {

// How much of a refused script its error names.
constexpr qsizetype kScriptShown = 80;

// A recordset source without blanks is a table name ("[表]" allowed).
bool isTableName(const QString& source, QString& table)
{
    QString s = source.trimmed();
    if (s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']')))
        s = s.mid(1, s.size() - 2);
    if (s.isEmpty() || std::any_of(s.cbegin(), s.cend(), [](QChar c) { return c.isSpace(); }))
        return false;
    table = s;
    return true;
}

// The statement that reads a table by name, with its row id first where it is written through;
// made once for the table a program opens again and again.
QString tableReadSql(const QString& table, bool withRowid)
{
    struct Made {
        QString table;
        bool withRowid = false;
        QString sql;
    };
    thread_local Made last;
    if (last.sql.isEmpty() || last.withRowid != withRowid || last.table != table)
        last = {table, withRowid, detail::withIdentifier(withRowid ? u"SELECT rowid,* FROM " : u"SELECT * FROM ", table)};
    return last.sql;
}

// The single table every column of a SELECT comes from, or empty: then the rows
// cannot be written back.
QString baseTableOf(detail::Connection& conn, const QString& sql)
{
    static const QRegularExpression notUpdatable(
        QStringLiteral("^\\s*SELECT\\s+DISTINCT\\b|\\bGROUP\\s+BY\\b|\\bUNION\\b|\\bHAVING\\b"),
        QRegularExpression::CaseInsensitiveOption);
    if (!sql.trimmed().startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive))
        return {};
    const std::shared_ptr<detail::Statement> statement = conn.prepare(sql);
    // Worked out once a preparation of the statement: a screen opens the same one heat after heat.
    // Only a statement of the updatable shape is ever marked worked out, so the pattern is not
    // matched again for it.
    const int prepared = sqlite3_stmt_status(statement->handle, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (statement->baseTablePrepared == prepared)
        return statement->baseTable;
    if (sql.contains(notUpdatable))
        return {};
    QString table;
    for (int i = 0; i < sqlite3_column_count(statement->handle); ++i) {
        const char* origin = sqlite3_column_table_name(statement->handle, i);
        if (origin == nullptr) {
            table.clear();
            break;
        }
        const QString name = QString::fromUtf8(origin);
        if (!table.isEmpty() && table.compare(name, Qt::CaseInsensitive) != 0) {
            table.clear();
            break;
        }
        table = name;
    }
    statement->baseTable = table;
    statement->baseTablePrepared = prepared;
    return table;
}

} // namespace

namespace detail {

bool tableExists(Connection& conn, const QString& table)
{
    SchemaCache& schema = conn.currentSchema();
    if (const std::optional<bool> known = schema.tableExists(table))
        return *known;
    const std::shared_ptr<Statement> statement =
        conn.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE"));
    StatementUse use(statement->handle);
    bindValue(statement->handle, 1, table);
    const int rc = conn.step(statement->handle);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        conn.raise(rc, table); // a file held for a moment is not a missing table
    schema.noteTable(table, rc == SQLITE_ROW);
    return rc == SQLITE_ROW;
}

} // namespace detail

Database::Database(std::shared_ptr<detail::Connection> connection) : connection_(std::move(connection)) {}

Database::~Database() = default;

QString lockFilePath(const QString& databasePath) { return detail::LockFile::pathFor(databasePath); }

std::shared_ptr<Database> Database::open(const QString& path, bool exclusive, bool readOnly)
{
    auto connection = std::make_shared<detail::Connection>(path, exclusive, readOnly, false);
    return std::shared_ptr<Database>(new Database(std::move(connection)));
}

std::shared_ptr<Database> Database::create(const QString& path)
{
    auto connection = std::make_shared<detail::Connection>(path, false, false, true);
    return std::shared_ptr<Database>(new Database(std::move(connection)));
}

const QString& Database::path() const { return connection_->path(); }
void Database::requireTransactionsForWrites() { connection_->requireTransactionsForWrites(); }
bool Database::isOpen() const { return connection_->isOpen(); }
bool Database::isExclusive() const { return connection_->exclusive(); }
bool Database::isReadOnly() const { return connection_->readOnly(); }
void Database::close() { connection_->close(); }
int Database::transactionLevel() const { return connection_->level(); }
void Database::beginTrans() { connection_->begin(); }
void Database::commitTrans() { connection_->commit(); }
void Database::rollback() { connection_->rollback(); }

void Database::rollbackQuietly() noexcept
{
    try {
        if (isOpen() && transactionLevel() > 0)
            rollback();
    } catch (const std::exception&) {
    }
}

void Database::execute(const QString& sql, const QVariantList& params)
{
    recordsAffected_ = 0;
    recordsAffected_ = connection_->run(connection_->translate(sql), params);
}

qint64 Database::changeMark()
{
    const std::shared_ptr<detail::Statement> statement = connection_->prepare(QStringLiteral("PRAGMA data_version"));
    detail::StatementUse use(statement->handle);
    const int rc = connection_->step(statement->handle);
    if (rc != SQLITE_ROW)
        connection_->raise(rc);
    return sqlite3_column_int64(statement->handle, 0);
}

void Database::executeScript(const QString& sqlText)
{
    detail::Connection& conn = *connection_;
    conn.db();
    // Inside a transaction the script is one more write of it: refused before it runs where a
    // write would be, and counted once it has run.
    if (conn.level() > 0)
        conn.refuseWriteOutsideTransaction(u"script: ", QStringView(sqlText).left(kScriptShown));
    conn.begin();
    try {
        conn.exec(sqlText);
        conn.commit();
    } catch (...) {
        conn.rollback();
        throw;
    }
    conn.noteWritten();
}

void Database::executeScriptFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DaoError(err::FileNotFound, path);
    executeScript(QString::fromUtf8(file.readAll()));
}

ReadTogether::ReadTogether(Database& db) : read_(std::make_unique<detail::ReadTransaction>(*db.connection_)) {}

ReadTogether::~ReadTogether() = default;

RowReader Database::readRows(const QString& sql, const QVariantList& params)
{
    return RowReader(connection_, sql, params);
}

RowWriter Database::rowWriter(const QString& sql)
{
    return RowWriter(connection_, sql);
}

Recordset Database::openRecordset(const QString& source, RecordsetType type, int options, const QVariantList& params)
{
    detail::Connection& conn = *connection_;
    conn.db(); // 3420 once closed, before anything asks the engine
    // A table recordset's open asks at most one statement of the engine for the schema (its
    // cookie, and only when the file's header shows it changed) and reads its first row in a
    // read transaction of its own, or later (FirstRowsReadLate): it needs no read transaction
    // around the whole open. The others read their rows with the schema in one.
    std::optional<detail::ReadTransaction> read;
    if (type == RecordsetType::Table) {
        if (conn.endedUnderCaller()) [[unlikely]]
            throw detail::endedByEngine();
    } else {
        read.emplace(conn);
    }
    auto state = std::make_unique<detail::RecordsetState>();
    state->conn = connection_;
    state->type = type;
    state->options = options;
    state->params = params;
    QString table;
    if (isTableName(source, table)) {
        // Outside a transaction a table recordset takes a table its connection knows at its
        // word, asking nothing of the file: each statement that reads it tells which schema it ran
        // under (RecordsetState::ranUnderDescribedSchema), and the table is described again if
        // that changed.
        const bool outsideTransaction = type == RecordsetType::Table && sqlite3_get_autocommit(conn.db()) != 0;
        const bool known = outsideTransaction && conn.schema().cookie().has_value()
                           && conn.schema().tableExists(table).value_or(false);
        if (!known && !detail::tableExists(conn, table))
            throw DaoError(err::NoSuchTable, table);
        if (type == RecordsetType::Table)
            state->describedAt = conn.schema().cookie();
        if (outsideTransaction)
            state->describedUnder = conn.schema().cookie();
        const bool writable = type != RecordsetType::Snapshot;
        state->table = writable ? table : QString();
        state->loadSql = tableReadSql(table, writable);
    } else {
        if (type == RecordsetType::Table)
            throw DaoError(err::NotSupported, source);
        const QString sql = conn.translate(source);
        state->loadSql = sql;
        if (type == RecordsetType::Dynaset) {
            const QString base = baseTableOf(conn, sql);
            if (!base.isEmpty()) {
                const QString withRowid = QStringLiteral("SELECT ") + detail::quoteIdentifier(base) + QStringLiteral(".rowid,")
                                          + sql.trimmed().mid(6);
                try {
                    conn.prepare(withRowid);
                    state->table = base;
                    state->loadSql = withRowid;
                } catch (const DaoError&) {
                    // an alias hides the table name: the rows stay read-only
                }
            }
        }
    }
    // The table stays open for others to see (a deny open elsewhere is refused meanwhile)
    // for a recordset over a table by name or a dynaset writing one table.
    const bool denyRead = (options & RecordsetOption::DenyRead) != 0;
    const bool denyWrite = (options & RecordsetOption::DenyWrite) != 0;
    state->lockedTable = table.isEmpty() ? state->table : table;
    const bool ordinaryTableOpen = type == RecordsetType::Table && !denyRead && !denyWrite;
    if (ordinaryTableOpen && detail::leaveMarkForLater(*state)) {
        // marked at its second statement, or as its procedure waits or ends
    } else if (denyRead || denyWrite || !state->lockedTable.isEmpty()) {
        conn.locks().openTable(state->lockedTable, denyRead, denyWrite);
        state->tableOpen = true;
        state->deniedRead = denyRead;
        state->deniedWrite = denyWrite;
    }
    if (type == RecordsetType::Table) {
        state->openUnread();
        if (!detail::leaveFirstRowForLater(*state))
            state->readFirstRow();
    } else {
        state->load();
    }
    return Recordset(std::move(state));
}

} // namespace dao
