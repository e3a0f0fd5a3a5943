// AddNew / Edit / Update / Delete of a recordset: optimistic by default, written
// through to the base table at once.

#include "platform/dao/dao_error.h"
#include "platform/dao/jet_text.h"
#include "platform/dao/recordset.h"
#include "platform/dao/recordset_state.h"

#include <sqlite3.h>

#include <algorithm>

namespace dao {
namespace detail {
namespace {

QString quoted(const QString& name) { return quoteIdentifier(name); }

// The write of one Update is atomic and sees no other writer between its check and its
// write: outside a transaction it takes the write lock at once (BEGIN IMMEDIATE),
// inside one it is a savepoint of its own. Its statements come from the prepared cache:
// a fill loop runs them once a row.
class WriteGuard {
public:
    WriteGuard(Connection& conn, bool lockAlreadyHeld) : conn_(conn)
    {
        if (lockAlreadyHeld) {
            mode_ = Mode::Held;
        } else if (sqlite3_get_autocommit(conn.db()) != 0) {
            conn.run(QStringLiteral("BEGIN IMMEDIATE"));
            mode_ = Mode::Begun;
        } else {
            conn.run(QStringLiteral("SAVEPOINT zu_update"));
            mode_ = Mode::Savepoint;
        }
    }
    ~WriteGuard()
    {
        if (done_)
            return;
        try {
            if (mode_ == Mode::Savepoint)
                conn_.exec(QStringLiteral("ROLLBACK TO zu_update; RELEASE zu_update"));
            else if (mode_ == Mode::Begun)
                conn_.exec(QStringLiteral("ROLLBACK"));
        } catch (const DaoError&) {
        }
    }
    WriteGuard(const WriteGuard&) = delete;
    WriteGuard& operator=(const WriteGuard&) = delete;
    // Commits; a held pessimistic lock ends here too.
    void commit()
    {
        conn_.run(mode_ == Mode::Savepoint ? QStringLiteral("RELEASE zu_update") : QStringLiteral("COMMIT"));
        done_ = true;
    }

private:
    enum class Mode { Held, Begun, Savepoint };
    Connection& conn_;
    Mode mode_ = Mode::Held;
    bool done_ = false;
};

bool sameRow(const std::vector<QVariant>& a, const std::vector<QVariant>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), jet::sameValue);
}

} // namespace

QString RecordsetState::refreshSql() const
{
    if (!refreshText.isEmpty())
        return refreshText;
    QStringList columns;
    for (const QString& base : cols.baseNames)
        columns.append(base.isEmpty() ? QStringLiteral("NULL") : quoted(base));
    refreshText = QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) + QStringLiteral(" FROM ")
                  + quoted(table) + QStringLiteral(" WHERE rowid=?");
    return refreshText;
}

bool RecordsetState::fetchRow(qint64 id, std::vector<QVariant>& values)
{
    const std::shared_ptr<Statement> statement = conn->prepare(refreshSql());
    sqlite3_stmt* s = statement->handle;
    StatementUse use(s);
    sqlite3_bind_int64(s, 1, id);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE)
        return false;
    if (rc != SQLITE_ROW)
        conn->raise(rc);
    values.clear();
    for (int c = 0; c < static_cast<int>(cols.names.size()); ++c)
        values.push_back(columnValue(s, c, cols.boolean[static_cast<size_t>(c)]));
    return true;
}

namespace {

// Inserts the buffer: the set fields, or every field when `allFields` (a row written
// back after another user deleted it).
qint64 insertRow(RecordsetState& s, bool allFields)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (size_t c = 0; c < s.buffer.size(); ++c) {
        if (!s.dirty[c] && !allFields)
            continue;
        if (s.cols.baseNames.at(static_cast<qsizetype>(c)).isEmpty() || s.buffer[c].isNull())
            continue;
        names.append(quoted(s.cols.baseNames.at(static_cast<qsizetype>(c))));
        marks.append(QStringLiteral("?"));
        values.append(s.buffer[c]);
    }
    const QString sql = names.isEmpty()
                            ? QStringLiteral("INSERT INTO ") + quoted(s.table) + QStringLiteral(" DEFAULT VALUES")
                            : QStringLiteral("INSERT INTO ") + quoted(s.table) + QStringLiteral(" (")
                                  + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
                                  + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    s.conn->run(sql, values);
    return sqlite3_last_insert_rowid(s.conn->db());
}

void updateRow(RecordsetState& s, qint64 id)
{
    QStringList sets;
    QVariantList values;
    for (size_t c = 0; c < s.buffer.size(); ++c) {
        if (!s.dirty[c])
            continue;
        sets.append(quoted(s.cols.baseNames.at(static_cast<qsizetype>(c))) + QStringLiteral("=?"));
        values.append(s.buffer[c]);
    }
    values.append(id);
    s.conn->run(QStringLiteral("UPDATE ") + quoted(s.table) + QStringLiteral(" SET ")
                    + sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE rowid=?"),
                values);
}

// The row id after an update: a changed INTEGER PRIMARY KEY is the row id itself.
qint64 idAfterUpdate(RecordsetState& s, qint64 id)
{
    for (size_t c = 0; c < s.buffer.size(); ++c) {
        if (!s.dirty[c])
            continue;
        const QByteArray column = s.cols.baseNames.at(static_cast<qsizetype>(c)).toUtf8();
        const char* type = nullptr;
        int primaryKey = 0;
        sqlite3_table_column_metadata(s.conn->db(), nullptr, s.table.toUtf8().constData(),
                                      column.constData(), &type, nullptr, nullptr, &primaryKey,
                                      nullptr);
        if (primaryKey != 0 && type != nullptr && QString::fromUtf8(type).toUpper() == QStringLiteral("INTEGER"))
            return s.buffer[c].toLongLong();
    }
    return id;
}

void placeNewRow(RecordsetState& s, Row row)
{
    const qsizetype at = s.keyColumns.empty() ? static_cast<qsizetype>(s.rows.size()) : s.sortedPosition(row);
    s.rows.insert(s.rows.begin() + at, std::move(row));
    if (at <= s.pos)
        ++s.pos;
}

} // namespace
} // namespace detail

using detail::RecordsetState;

void Recordset::addNew()
{
    RecordsetState& s = state();
    s.requireUpdatable();
    if (s.conn->locks().writeDenied(s.table))
        throw DaoError(err::LockedByOther, s.table);
    s.buffer.assign(s.cols.names.size(), QVariant());
    s.dirty.assign(s.cols.names.size(), false);
    s.mode = EditMode::AddNew;
}

void Recordset::edit()
{
    RecordsetState& s = state();
    s.requireUpdatable();
    detail::Row& row = s.current();
    if (s.pessimistic && sqlite3_get_autocommit(s.conn->db()) != 0) {
        // The write lock is the row lock: held from Edit to Update.
        s.conn->exec(QStringLiteral("BEGIN IMMEDIATE"));
        s.editLockHeld = true;
    }
    if (s.pessimistic) {
        std::vector<QVariant> now;
        if (!s.fetchRow(row.id, now)) {
            s.releaseLocks();
            throw DaoError(err::RecordDeleted);
        }
        row.values = now;
    }
    s.buffer = row.values;
    s.dirty.assign(s.cols.names.size(), false);
    s.mode = EditMode::Edit;
}

void Recordset::cancelUpdate()
{
    RecordsetState& s = state();
    if (s.mode == EditMode::None)
        throw DaoError(err::NotInEditMode);
    s.mode = EditMode::None;
    if (s.editLockHeld) {
        s.editLockHeld = false;
        s.conn->exec(QStringLiteral("ROLLBACK"));
    }
}

void Recordset::update()
{
    RecordsetState& s = state();
    if (s.mode == EditMode::None)
        throw DaoError(err::NotInEditMode);
    if (s.conn->locks().writeDenied(s.table))
        throw DaoError(err::LockedByOther, s.table);
    detail::WriteGuard guard(*s.conn, s.editLockHeld);
    detail::Row fresh;
    if (s.mode == EditMode::AddNew) {
        fresh.id = detail::insertRow(s, false);
    } else {
        detail::Row& row = s.current();
        std::vector<QVariant> now;
        if (row.vanished) {
            // The row was deleted meanwhile and the user chose to write it anyway.
            fresh.id = detail::insertRow(s, true);
        } else if (!s.fetchRow(row.id, now)) {
            row.vanished = true;
            throw DaoError(err::RecordDeleted);
        } else if (!detail::sameRow(now, row.values)) {
            row.values = now; // read again: a repeated Update overwrites
            throw DaoError(err::WriteConflict);
        } else if (std::find(s.dirty.begin(), s.dirty.end(), true) != s.dirty.end()) {
            detail::updateRow(s, row.id);
            fresh.id = detail::idAfterUpdate(s, row.id);
        } else {
            fresh.id = row.id;
        }
    }
    s.fetchRow(fresh.id, fresh.values);
    guard.commit();
    s.editLockHeld = false;
    s.lastModified = fresh.id;
    if (s.mode == EditMode::AddNew) {
        detail::placeNewRow(s, std::move(fresh));
    } else {
        detail::Row& row = s.current();
        row = std::move(fresh);
    }
    s.mode = EditMode::None;
}

void Recordset::deleteRecord()
{
    RecordsetState& s = state();
    s.requireUpdatable();
    const detail::Row& row = s.current();
    if (s.conn->locks().writeDenied(s.table))
        throw DaoError(err::LockedByOther, s.table);
    const QString sql = QStringLiteral("DELETE FROM ") + detail::quoted(s.table) + QStringLiteral(" WHERE rowid=?");
    const int changed = s.conn->run(sql, {row.id});
    if (changed == 0 && !row.vanished)
        throw DaoError(err::RecordDeleted);
    s.rows.erase(s.rows.begin() + s.pos);
    s.currentDeleted = true;
    s.mode = EditMode::None;
}

} // namespace dao
