#include "platform/dao/connection.h"

#include "platform/dao/blank_text.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/header_watch.h"
#include "platform/dao/jet_sql.h"
#include "platform/dao/lock_wait.h"
#include "platform/dao/sql_functions.h"
#include "platform/dao/transaction_rule.h"
#include "platform/dao/utf8_decode.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringEncoder>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <thread>

namespace dao::detail {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// The engine's own wait for another's lock before the operator is asked, and its wait
// between the operator's answers.
constexpr milliseconds kEngineWait{1000};
constexpr milliseconds kWaitWhileAsked{100};
milliseconds patience = kEngineWait;
// A step of the engine's wait: the holder that lets go is followed within it.
constexpr std::chrono::microseconds kPollStep{500};
// The longest a writer coming afresh lets one already waiting go first.
constexpr milliseconds kYieldLimit{100};
constexpr qsizetype kCacheLimit = 256;
// Connections of the process inside a transaction.
std::vector<Connection*> inTransaction;
// The holds in force, innermost last: the connections each keeps from the events its holder
// lets run, and the wording of their refusal.
struct Hold {
    std::vector<Connection*> connections;
    QString because;
};
std::vector<Hold> holds;

// The authorizer's actions that change the schema (and with it the schema cookie).
bool changesSchema(int action)
{
    switch (action) {
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_ALTER_TABLE:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE: return true;
    default: return false;
    }
}

void note(QStringList& list, const char* table)
{
    if (table == nullptr || std::strncmp(table, "sqlite_", 7) == 0)
        return;
    const QString name = QString::fromUtf8(table);
    if (!list.contains(name, Qt::CaseInsensitive))
        list.append(name);
}

} // namespace

Statement::~Statement() { sqlite3_finalize(handle); }

StatementUse::~StatementUse()
{
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
}

Connection::Connection(const QString& path, bool exclusive, bool readOnly, bool create)
    : path_(QFileInfo(path).absoluteFilePath()), exclusive_(exclusive), readOnly_(readOnly)
{
    const QFileInfo info(path_);
    if (!info.dir().exists())
        throw DaoError(err::InvalidPath, path);
    if (info.isDir())
        throw DaoError::withText(err::InvalidPath,
                       QStringLiteral("データベースファイルの場所に同じ名前のフォルダーがあるため、開けません。 (")
                           + path + QLatin1Char(')'));
    if (create && info.exists())
        throw DaoError(err::DatabaseExists, path);
    if (!create && !info.exists())
        throw DaoError(err::FileNotFound, path);
    // SQLite takes an empty file for a new database; a meet file never is one.
    if (!create && info.size() == 0)
        throw DaoError(err::UnrecognizedFormat, path);

    locks_.lockDatabase(path_, exclusive, readOnly);
    // Held now: a copy an interrupted compaction left beside the database is nobody's.
    if (!readOnly)
        QFile::remove(compactionWorkPath(path_));
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    const QByteArray file = path_.toUtf8();
    const int rc = sqlite3_open_v2(file.constData(), &db_, flags | SQLITE_OPEN_NOMUTEX, headerWatchingVfs());
    if (rc != SQLITE_OK) {
        const int code = db_ != nullptr ? sqlite3_extended_errcode(db_) : rc;
        sqlite3_close(db_);
        db_ = nullptr;
        locks_.close();
        if (create)
            QFile::remove(path_);
        throw DaoError(numberForSqlite(code, nullptr), path, code);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, &Connection::busyWait, this);
    // Set once: setting an authorizer makes the engine prepare every statement again.
    sqlite3_set_authorizer(db_, &Connection::authorize, this);
    registerJetFunctions(db_);
    // Its first reads meet another's commit as any read does.
    const auto read = [this](const char* sql) {
        const auto run = [this, sql] { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); };
        if (const int rc = readPastLock(run(), run); rc != SQLITE_OK)
            raise(rc);
    };
    try {
        // Reading the schema proves the file is a database; meet files live in shared
        // folders, so the journal stays a rollback journal.
        read("SELECT count(*) FROM sqlite_master");
        if (!readOnly)
            read(create ? "PRAGMA journal_mode=DELETE; PRAGMA user_version=0" : "PRAGMA journal_mode=DELETE");
    } catch (...) {
        close();
        if (create) // a database that could not be made leaves no empty file behind
            QFile::remove(path_);
        throw;
    }
}

Connection::~Connection()
{
    for (Hold& hold : holds)
        std::erase(hold.connections, this);
    held_ = false;
    closeKeepingLocks(); // whatever the levels: the connection goes
    locks_.close();
}

sqlite3* Connection::db() const
{
    if (db_ == nullptr)
        throw DaoError(err::ObjectInvalid);
    return db_;
}

void Connection::close()
{
    // The caller ends its level first: a transaction the engine ended under it is not
    // taken as one this close ended, so that a workspace commit never skips it.
    if (endedUnderCaller()) [[unlikely]]
        throw endedByEngine();
    // Closed now, its writes would be rolled back and drop out of the commit, which would then
    // report them stored. (A connection held for another's work is refused as held, below.)
    if (!held_ && wroteInTransaction()) [[unlikely]]
        throw DaoError(err::CloseInsideTransaction, path_);
    closeKeepingLocks();
    locks_.close();
}

void Connection::closeKeepingLocks()
{
    // The work that holds it ends its level itself once its events are over.
    if (held_) [[unlikely]]
        refuseWhileHeld(false);
    cache_.clear();
    idle_.clear();
    schema_ = SchemaCache{};
    if (db_ != nullptr)
        sqlite3_close_v2(db_); // an open transaction is rolled back
    db_ = nullptr;
    if (level_ > 0)
        endOutermost();
}

DaoError Connection::errorOf(int rc, const QString& context) const
{
    const int code = db_ != nullptr ? sqlite3_extended_errcode(db_) : rc;
    const char* message = db_ != nullptr ? sqlite3_errmsg(db_) : nullptr;
    QString detail = message != nullptr ? QString::fromUtf8(message) : QString();
    if (!context.isEmpty())
        detail = context + QStringLiteral(": ") + detail;
    return DaoError(numberForSqlite(code, message), detail, code);
}

void Connection::raise(int rc, const QString& context) const
{
    throw errorOf(rc, context);
}

int Connection::authorize(void* self, int action, const char* table, const char*, const char*, const char*)
{
    auto& conn = *static_cast<Connection*>(self);
    Statement* statement = conn.preparing_;
    if (changesSchema(action)) {
        // A statement kept prepared notes its change each time it runs (runBound); one of a
        // script, or one prepared again as it runs, is about to run now.
        if (statement != nullptr)
            statement->changesSchema = true;
        else
            conn.noteOwnSchemaChange();
        return SQLITE_OK;
    }
    if (statement == nullptr)
        return SQLITE_OK;
    switch (action) {
    case SQLITE_READ: note(statement->reads, table); break;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE: note(statement->writes, table); break;
    default: break;
    }
    return SQLITE_OK;
}

void Connection::noteOwnSchemaChange()
{
    if (db_ != nullptr)
        ownChangeRead_ = lastRead(db_).number;
}

int Connection::busyWait(void* self, int tries)
{
    // The operator has given up on the work under way already: the engine does not wait either.
    if (givingUpAtOnce())
        return 0;
    auto& conn = *static_cast<Connection*>(self);
    if (conn.onlySpilling())
        return 0;
    const steady_clock::time_point now = steady_clock::now();
    if (tries == 0) {
        conn.busySince_ = now;
        if (conn.takingWriteLock_)
            conn.locks_.markWaiting(true);
    }
    if (now - conn.busySince_ >= patience)
        return 0;
    std::this_thread::sleep_for(kPollStep);
    return 1;
}

bool Connection::onlySpilling() const
{
    // A level nested in a pessimistic edit's lock is no transaction of the caller's: the edit's
    // Update commits it, and waits as before.
    return level_ > 0 && !outerSavepoint_ && !committing_ && !readOnly_
        && sqlite3_txn_state(db_, "main") == SQLITE_TXN_WRITE;
}

void Connection::yieldToWaiters()
{
    const steady_clock::time_point until = steady_clock::now() + kYieldLimit;
    while (locks_.othersWaiting() && steady_clock::now() < until)
        std::this_thread::sleep_for(kPollStep);
}

int Connection::step(sqlite3_stmt* statement)
{
    if (held_) [[unlikely]]
        refuseWhileHeld(sqlite3_stmt_readonly(statement) != 0);
    const bool fresh = sqlite3_stmt_busy(statement) == 0;
    const int rc = sqlite3_step(statement);
    if (!fresh || (rc & 0xff) != SQLITE_BUSY || sqlite3_stmt_readonly(statement) == 0)
        return rc;
    // Nothing read yet and no lock held: the read starts again once the writer lets go.
    return readPastLock(rc, [statement] {
        sqlite3_reset(statement);
        return sqlite3_step(statement);
    });
}

int Connection::readPastLock(int rc, const std::function<int()>& again)
{
    if ((rc & 0xff) != SQLITE_BUSY || level_ > 0)
        return rc;
    Connection* const waiting[] = {this};
    waitPastLock(DaoError(err::ReadLocked, {}, rc), [&] {
        rc = again();
        return (rc & 0xff) != SQLITE_BUSY;
    }, waiting);
    return rc;
}

ShortBusyWaits::ShortBusyWaits() : kept_(patience) { patience = std::min(patience, kWaitWhileAsked); }
ShortBusyWaits::~ShortBusyWaits() { patience = kept_; }

std::shared_ptr<Statement> Connection::prepare(const QString& sql)
{
    auto it = cache_.find(sql);
    if (it != cache_.end()) {
        admit(**it);
        return *it;
    }
    if (cache_.size() >= kCacheLimit)
        cache_.clear();
    std::shared_ptr<Statement> statement = prepareUncached(sql);
    cache_.insert(sql, statement);
    return statement;
}

std::unique_ptr<Statement> Connection::takeStatement(const QString& sql)
{
    if (auto idle = idle_.extract(sql)) {
        std::unique_ptr<Statement> statement = std::move(idle.mapped());
        admit(*statement);
        return statement;
    }
    return prepareUncached(sql);
}

void Connection::giveBack(const QString& sql, std::unique_ptr<Statement> statement) noexcept
{
    if (db_ == nullptr || statement == nullptr || qsizetype(idle_.size()) >= kCacheLimit)
        return;
    sqlite3_reset(statement->handle); // ends a pass left half-read, and its read lock
    sqlite3_clear_bindings(statement->handle);
    idle_.try_emplace(sql, std::move(statement));
}

std::unique_ptr<Statement> Connection::prepareUncached(const QString& sql)
{
    auto statement = std::make_unique<Statement>();
    sqlite3* handle = db();
    preparing_ = statement.get();
    const auto prepared = qScopeGuard([this] { preparing_ = nullptr; });
    const QByteArray text = sql.toUtf8();
    // A connection that has not read the schema yet (or must read it again) reads it here.
    const auto prepareOnce = [&] {
        return sqlite3_prepare_v3(handle, text.constData(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT,
                                  &statement->handle, nullptr);
    };
    const int rc = readPastLock(prepareOnce(), prepareOnce);
    if (rc != SQLITE_OK)
        raise(rc, sql);
    if (statement->handle == nullptr)
        throw DaoError(err::SyntaxError, sql);
    admit(*statement);
    return statement;
}

QString Connection::translate(const QString& jetSql)
{
    const auto known = translated_.constFind(jetSql);
    if (known != translated_.constEnd())
        return *known;
    if (translated_.size() >= kCacheLimit)
        translated_.clear();
    return *translated_.insert(jetSql, jet::translateSql(jetSql));
}

std::optional<int> Connection::committedCookie() const
{
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || file == nullptr
        || file->pMethods == nullptr)
        return std::nullopt;
    // Bytes 18 and 19 are the file format's write and read versions (1: a rollback journal;
    // 2: a write-ahead log, whose commits the file's header does not show), 40 to 43 the cookie.
    std::array<unsigned char, 26> header{};
    if (file->pMethods->xRead(file, header.data(), static_cast<int>(header.size()), 18) != SQLITE_OK)
        return std::nullopt;
    if (header[0] != 1 || header[1] != 1)
        return std::nullopt;
    return static_cast<int>((std::uint32_t{header[22]} << 24) | (std::uint32_t{header[23]} << 16)
                            | (std::uint32_t{header[24]} << 8) | std::uint32_t{header[25]});
}

SchemaCache& Connection::currentSchema()
{
    // Outside a transaction the file holds what the next read sees: a schema another
    // connection changed, or this one, shows as another cookie in its header. The header is
    // read without a lock: a commit under way either has written the new cookie, read as
    // changed, or not, and then its change is not made yet. Inside a transaction this
    // connection's own changes are not in the file yet, so the engine is asked.
    if (sqlite3_get_autocommit(db_) != 0 && schema_.cookie().has_value() && committedCookie() == schema_.cookie())
        return schema_;
    int cookie = 0;
    {
        const std::shared_ptr<Statement> statement = prepare(QStringLiteral("PRAGMA schema_version"));
        StatementUse use(statement->handle);
        const int rc = step(statement->handle);
        if (rc != SQLITE_ROW)
            raise(rc);
        cookie = sqlite3_column_int(statement->handle, 0);
    }
    if (schema_.sync(cookie)) {
        cache_.clear();
        idle_.clear();
    }
    return schema_;
}

void Connection::checkTableLocks(const Statement& statement) const
{
    // Tables found free and known to stay free are not asked about again until the lock
    // file's mark says that may have changed: a save runs the same statements lane by lane.
    if (statement.tablesFreeAt == locks_.freeMark())
        return;
    bool allStayFree = true;
    for (const QString& table : statement.reads) {
        bool staysFree = false;
        if (locks_.readDenied(table, level_ > 0, &staysFree))
            throw DaoError(err::TableExclusive, table);
        allStayFree = allStayFree && staysFree;
    }
    for (const QString& table : statement.writes) {
        bool staysFree = false;
        if (locks_.writeDenied(table, level_ > 0, &staysFree))
            throw DaoError(err::LockedByOther, table);
        allStayFree = allStayFree && staysFree;
    }
    if (allStayFree)
        statement.tablesFreeAt = locks_.freeMark();
}

int Connection::run(const QString& sql, const QVariantList& params)
{
    const std::shared_ptr<Statement> statement = prepare(sql);
    BoundTextRoom texts; // outlives the run, which clears the bindings
    bindAll(statement->handle, params, &texts); // refuses a wrong count before binding anything
    return runBound(*statement);
}

int Connection::runBound(const Statement& statement)
{
    admit(statement);
    StatementUse use(statement.handle);
    if (sqlite3_stmt_readonly(statement.handle) == 0) {
        if (writesRefused()) [[unlikely]]
            refuseWrite(QString::fromUtf8(sqlite3_sql(statement.handle)));
        readFirstRowsBeforeWrite(this);
    }
    checkTableLocks(statement);
    int rc;
    while ((rc = sqlite3_step(statement.handle)) == SQLITE_ROW) {
    }
    if (statement.changesSchema)
        noteOwnSchemaChange();
    if (rc != SQLITE_DONE)
        raise(rc);
    if (level_ > 0 && sqlite3_stmt_readonly(statement.handle) == 0)
        wrote_ = true;
    return sqlite3_changes(db_);
}

void Connection::exec(const QString& sql)
{
    if (held_) [[unlikely]]
        refuseWhileHeld(false);
    undo(sql);
}

void Connection::undo(const QString& sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db(), sql.toUtf8().constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        raise(rc);
}

int Connection::runKept(const QString& sql)
{
    const std::shared_ptr<Statement> statement = prepare(sql);
    StatementUse use(statement->handle);
    const int rc = sqlite3_step(statement->handle);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

void Connection::begin()
{
    if (held_) [[unlikely]]
        refuseWhileHeld(false);
    if (level_ == 0) {
        // The outermost level takes the write lock at once: a transaction that read first and
        // asked for the lock later would be refused outright beside a busy writer.
        // Inside a pessimistic edit's row lock the lock is held already: the level nests in it.
        outerSavepoint_ = sqlite3_get_autocommit(db()) == 0;
        if (outerSavepoint_ || readOnly_) {
            exec(outerSavepoint_ ? QStringLiteral("SAVEPOINT zu_level_1") : QStringLiteral("BEGIN"));
        } else {
            // Between terminals saving without pause, the one that waited goes next.
            yieldToWaiters();
            takingWriteLock_ = true;
            const auto waited = qScopeGuard([this] {
                takingWriteLock_ = false;
                locks_.markWaiting(false);
            });
            static const QString beginImmediate = QStringLiteral("BEGIN IMMEDIATE");
            if (const int rc = runKept(beginImmediate); rc != SQLITE_OK)
                raise(rc);
        }
        inTransaction.push_back(this);
        changesAtBegin_ = sqlite3_total_changes64(db_);
        wrote_ = false;
    } else {
        // A savepoint outside any transaction would begin one of its own, which its release
        // commits: after the engine ended the caller's transaction nothing more is begun.
        if (endedUnderCaller())
            throw endedByEngine();
        exec(QStringLiteral("SAVEPOINT zu_level_%1").arg(level_ + 1));
        writtenBelow_.push_back(wroteInTransaction());
    }
    ++level_;
    // Inside the level, where another terminal's lock was met as the begin's own refusal:
    // the write lock held now lets no other commit come between.
    try {
        readFirstRowsLeft(this);
    } catch (...) {
        rollback();
        throw;
    }
}

void Connection::commit()
{
    if (held_) [[unlikely]]
        refuseWhileHeld(false);
    if (level_ == 0)
        return;
    if (endedUnderCaller()) {
        // The engine ended the transaction itself after a failed statement: nothing to commit,
        // at this level or any other. An inner level is left to the caller's rollback, as
        // after any failed release.
        if (level_ == 1 && !outerSavepoint_)
            endOutermost();
        throw endedByEngine();
    }
    // Still inside the level: a refusal leaves it to the caller's rollback, nothing stored.
    readFirstRowsLeft(this);
    if (level_ > 1 || outerSavepoint_) {
        exec(QStringLiteral("RELEASE zu_level_%1").arg(level_));
        if (--level_ == 0)
            endOutermost();
        else
            writtenBelow_.pop_back();
        return;
    }
    commitOutermost();
}

void Connection::commitOutermost()
{
    static const QString commitText = QStringLiteral("COMMIT");
    committing_ = true;
    const auto committed = qScopeGuard([this] { committing_ = false; });
    const auto tryCommit = [this] { return runKept(commitText); };
    int rc = tryCommit();
    std::optional<DaoError> failure;
    if ((rc & 0xff) == SQLITE_BUSY) {
        // Readers still inside their reading hold the commit off; they end on their own, and
        // the operator may give up on them.
        try {
            Connection* const waiting[] = {this};
            waitPastLock(errorOf(rc), [&] { return ((rc = tryCommit()) & 0xff) != SQLITE_BUSY; }, waiting,
                         LockWait::Commit);
        } catch (const DaoError& givenUp) {
            failure = givenUp;
        }
    }
    if (!failure && rc != SQLITE_OK)
        failure = errorOf(rc);
    if (failure)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    endOutermost();
    if (failure)
        throw *failure;
}

void Connection::rollback()
{
    if (level_ == 0)
        return;
    if (level_ > 1 || outerSavepoint_) {
        const QString name = QStringLiteral("zu_level_%1").arg(level_);
        const bool outermost = level_ == 1;
        const bool ended = endedUnderCaller(); // nothing left to take back
        bool writtenBefore = true;
        if (outermost) {
            endOutermost();
        } else {
            --level_;
            writtenBefore = writtenBelow_.back();
            writtenBelow_.pop_back();
        }
        if (!ended)
            undo(QStringLiteral("ROLLBACK TO ") + name + QStringLiteral("; RELEASE ") + name);
        // What the level wrote is gone: it no longer counts as written.
        if (!writtenBefore) {
            wrote_ = false;
            changesAtBegin_ = sqlite3_total_changes64(db_);
        }
        return;
    }
    const bool open = db_ != nullptr && sqlite3_get_autocommit(db_) == 0;
    endOutermost();
    if (open)
        undo(QStringLiteral("ROLLBACK"));
}

void Connection::shareWrites(std::span<Connection* const> begun)
{
    const auto group = std::make_shared<std::vector<Connection*>>(begun.begin(), begun.end());
    for (Connection* connection : begun)
        connection->writeGroup_ = group;
}

void Connection::endOutermost()
{
    if (writeGroup_) {
        std::erase(*writeGroup_, this);
        writeGroup_.reset();
    }
    level_ = 0;
    outerSavepoint_ = false;
    writtenBelow_.clear();
    std::erase(inTransaction, this);
    locks_.endTransaction();
}

bool Connection::writtenElsewhere() const
{
    return writeGroup_ != nullptr
           && std::any_of(writeGroup_->cbegin(), writeGroup_->cend(), [this](const Connection* other) {
                  return other != this && other->wroteInTransaction();
              });
}

int Connection::openTransactions() { return static_cast<int>(inTransaction.size()); }

bool Connection::holdsOthersOut()
{
    return std::any_of(inTransaction.cbegin(), inTransaction.cend(),
                       [](const Connection* connection) { return connection->transactionsForWrites_; });
}

void Connection::hold(std::span<Connection* const> also, const QString& because)
{
    Hold added{{also.begin(), also.end()}, because};
    for (Connection* connection : inTransaction)
        if (std::find(added.connections.cbegin(), added.connections.cend(), connection) == added.connections.cend())
            added.connections.push_back(connection);
    for (Connection* connection : added.connections)
        connection->held_ = true;
    holds.push_back(std::move(added));
}

void Connection::release()
{
    if (holds.empty())
        return;
    for (Connection* connection : holds.back().connections)
        connection->held_ = false;
    holds.pop_back();
    // What an outer hold keeps stays kept.
    for (const Hold& outer : holds)
        for (Connection* connection : outer.connections)
            connection->held_ = true;
}

void Connection::refuseWhileHeld(bool reading) const
{
    const QString because = holds.empty() ? QString() : holds.back().because;
    throw DaoError(reading ? err::ReadLocked : err::LockedByOther, because);
}

DaoError endedByEngine()
{
    return DaoError(err::DiskError, QStringLiteral("the transaction was rolled back by the engine"));
}

ReadTransaction::ReadTransaction(Connection& conn)
{
    // A BEGIN now would start a transaction of its own under the caller's level, and what
    // was written in it would be stored while the caller's commit is refused.
    if (conn.endedUnderCaller()) [[unlikely]]
        throw endedByEngine();
    if (sqlite3_get_autocommit(conn.db()) == 0)
        return;
    if (const int rc = conn.runKept(QStringLiteral("BEGIN")); rc != SQLITE_OK)
        conn.raise(rc);
    begun_ = &conn;
}

ReadTransaction::~ReadTransaction()
{
    if (begun_ == nullptr || !begun_->isOpen() || sqlite3_get_autocommit(begun_->db()) != 0)
        return; // none begun, or an error already ended it
    if (begun_->runKept(QStringLiteral("COMMIT")) != SQLITE_OK)
        sqlite3_exec(begun_->db(), "ROLLBACK", nullptr, nullptr, nullptr); // nothing was written
}

QString quoteIdentifier(const QString& name) { return withIdentifier({}, name); }

QString withIdentifier(QStringView before, const QString& name)
{
    // Written in one pass into a string of its final size: every table open quotes its name.
    constexpr QChar quote = QLatin1Char('"');
    QString quoted(before.size() + name.size() + name.count(quote) + 2, Qt::Uninitialized);
    QChar* out = std::copy(before.begin(), before.end(), quoted.data());
    *out++ = quote;
    for (const QChar c : name) {
        *out++ = c;
        if (c == quote)
            *out++ = quote;
    }
    *out = quote;
    return quoted;
}

namespace {

// The UTF-8 of blank fields of up to 512 characters, read and bound without a copy. Made at
// compile time: every text read and bound looks at it.
constexpr auto kBlankBytes = [] {
    std::array<char, 512> blanks{};
    for (char& blank : blanks)
        blank = ' ';
    return blanks;
}();
constexpr qsizetype kBlankWidth = static_cast<qsizetype>(kBlankBytes.size());

// True when every byte is below 0x80, looked at eight bytes at a time.
bool isAscii(const char* bytes, qsizetype size)
{
    constexpr quint64 kHighBits = 0x8080808080808080ULL;
    quint64 seen = 0;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, bytes + i, sizeof word);
        seen |= word;
    }
    for (; i < size; ++i)
        seen |= static_cast<unsigned char>(bytes[i]);
    return (seen & kHighBits) == 0;
}

void bindText(sqlite3_stmt* statement, int index, QStringView text, BoundTextRoom* room)
{
    // Blank fields (unused marks and splits) are bound from the one buffer of blanks.
    if (!text.isEmpty() && text.size() <= kBlankWidth && isAllBlanks(text)) {
        sqlite3_bind_text(statement, index, kBlankBytes.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        return;
    }
    thread_local QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const qsizetype needed = utf8.requiredSpace(text.size());
    if (room != nullptr && room->left() >= needed) {
        char* const start = room->free();
        char* const end = utf8.appendToBuffer(start, text);
        room->use(end);
        sqlite3_bind_text(statement, index, start, static_cast<int>(end - start), SQLITE_STATIC);
        return;
    }
    // Else one buffer reused from call to call, which SQLite copies.
    thread_local QByteArray buffer;
    buffer.resize(needed);
    char* const end = utf8.appendToBuffer(buffer.data(), text);
    sqlite3_bind_text(statement, index, buffer.constData(), static_cast<int>(end - buffer.constData()), SQLITE_TRANSIENT);
}

} // namespace

void bindValue(sqlite3_stmt* statement, int index, const QVariant& value, BoundTextRoom* room)
{
    if (value.isNull()) {
        sqlite3_bind_null(statement, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool: sqlite3_bind_int(statement, index, value.toBool() ? -1 : 0); return;
    // The whole numbers statements bind most, read in place.
    case QMetaType::Int: sqlite3_bind_int64(statement, index, *static_cast<const int*>(value.constData())); return;
    case QMetaType::LongLong:
        sqlite3_bind_int64(statement, index, *static_cast<const qlonglong*>(value.constData()));
        return;
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: sqlite3_bind_int64(statement, index, value.toLongLong()); return;
    case QMetaType::Double:
    case QMetaType::Float: sqlite3_bind_double(statement, index, value.toDouble()); return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(statement, index, bytes.constData(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDate:
        bindValue(statement, index, value.toDate().toString(QStringLiteral("yyyy/MM/dd")), room);
        return;
    case QMetaType::QDateTime:
        bindValue(statement, index,
                  value.toDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")), room);
        return;
    case QMetaType::QString:
        bindText(statement, index, *static_cast<const QString*>(value.constData()), room);
        return;
    default: bindText(statement, index, value.toString(), room); return;
    }
}

void bindAll(sqlite3_stmt* statement, const QVariantList& params, BoundTextRoom* room)
{
    if (params.size() != sqlite3_bind_parameter_count(statement))
        throw DaoError(err::TooFewParameters);
    for (int i = 0; i < params.size(); ++i)
        bindValue(statement, i + 1, params.at(i), room);
}

bool declaredBoolean(sqlite3_stmt* statement, int column)
{
    const char* declared = sqlite3_column_decltype(statement, column);
    const QString type = QString::fromUtf8(declared != nullptr ? declared : "").toUpper();
    return type.contains(QStringLiteral("BOOL")) || type.contains(QStringLiteral("YESNO"));
}

QVariant columnValue(sqlite3_stmt* statement, int column, bool boolean)
{
    return withColumnValue(statement, column, boolean, [](auto&&... made) { return QVariant(std::forward<decltype(made)>(made)...); });
}

QString textOfColumn(const char* text, int bytes)
{
    // Blank fields (unused split and mark fields) come back as shared blanks, not decoded.
    if (bytes > 0 && bytes <= kBlankWidth && text[0] == ' ' && std::memcmp(text, kBlankBytes.data(), size_t(bytes)) == 0)
        return blankText(bytes);
    // Times, marks and codes are ASCII, whose UTF-8 is its Latin-1: the cheaper decoding.
    if (isAscii(text, bytes))
        return QString::fromLatin1(text, bytes);
    return decodeUtf8(text, bytes);
}

} // namespace dao::detail
