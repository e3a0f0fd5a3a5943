// AddNew / Edit / Update / Delete of a recordset: optimistic by default, written
// through to the base table at once.

#include "platform/dao/dao_error.h"
#include "platform/dao/jet_text.h"
#include "platform/dao/recordset.h"
#include "platform/dao/recordset_state.h"

#include <sqlite3.h>

#include <algorithm>
#include <optional>

namespace dao {
namespace detail {
namespace {

// The check of an Update or Delete and its write see no other writer between them.
// Outside a transaction they take the write lock first (BEGIN IMMEDIATE); inside one
// the transaction's read lock already keeps every other writer from committing, and the
// write itself is one statement, atomic on its own.
class WriteGuard {
public:
    WriteGuard(Connection& conn, bool lockAlreadyHeld, bool checkBeforeWrite) : conn_(conn)
    {
        readFirstRowsBeforeWrite(&conn);
        if (lockAlreadyHeld) {
            mode_ = Mode::Held;
        } else if (checkBeforeWrite && sqlite3_get_autocommit(conn.db()) != 0) {
            conn.exec(QStringLiteral("BEGIN IMMEDIATE"));
            mode_ = Mode::Begun;
        }
    }
    ~WriteGuard()
    {
        if (mode_ == Mode::Begun && !done_) {
            try {
                conn_.undo(QStringLiteral("ROLLBACK"));
            } catch (const DaoError&) {
            }
        }
    }
    WriteGuard(const WriteGuard&) = delete;
    WriteGuard& operator=(const WriteGuard&) = delete;
    // Commits; a held pessimistic lock ends here too.
    void commit()
    {
        if (mode_ != Mode::Joined)
            conn_.exec(QStringLiteral("COMMIT"));
        done_ = true;
    }

private:
    enum class Mode { Joined, Held, Begun };
    Connection& conn_;
    Mode mode_ = Mode::Joined;
    bool done_ = false;
};

bool sameRow(const std::vector<QVariant>& a, const std::vector<QVariant>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), jet::sameValue);
}

// The row as the table holds it now, when it is still the row that was read; else the
// row counts as deleted by another user (3167), whatever took its row id since.
std::vector<QVariant> stillTheRowRead(RecordsetState& s, Row& row)
{
    std::vector<QVariant> now;
    if (!s.fetchRow(row.id, now) || !s.sameIdentity(now, row.values)) {
        row.vanished = true;
        throw DaoError(err::RecordDeleted);
    }
    return now;
}

bool anyFieldSet(const RecordsetState& s) { return std::find(s.dirty.begin(), s.dirty.end(), true) != s.dirty.end(); }

void placeNewRow(RecordsetState& s, Row row)
{
    const qsizetype at = s.keyColumns.empty() ? s.rows.size() : s.sortedPosition(row);
    s.rows.insert(at, std::move(row));
    if (at <= s.pos)
        ++s.pos;
}

} // namespace
} // namespace detail

using detail::RecordsetState;

void Recordset::addNew()
{
    // A table whose rows are not read yet stays unread: the new row is read with the others.
    RecordsetState& s = state();
    s.requireUpdatable(); // a table another user denies writing refuses the Update
    s.confirmDescription();
    // Emptied and made null afresh: cheaper than assigning a null to every field.
    s.buffer.clear();
    s.buffer.resize(s.cols.names.size());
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
        try {
            row.values = detail::stillTheRowRead(s, row);
        } catch (const DaoError&) {
            s.releaseEditLock(); // the recordset stays open: its table marks stay too
            throw;
        }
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
        s.conn->undo(QStringLiteral("ROLLBACK"));
    }
}

void Recordset::update()
{
    RecordsetState& s = state();
    if (s.mode == EditMode::None)
        throw DaoError(err::NotInEditMode);
    s.requireTableWritable();
    s.conn->refuseWriteOutsideTransaction(u"Update ", s.table);
    const bool editing = s.mode == EditMode::Edit;
    detail::WriteGuard guard(*s.conn, s.editLockHeld, editing);
    detail::Row fresh;
    if (!editing) {
        // The row current before the add stays current: read before the table holds the new one.
        if (s.firstRowPending)
            s.readFirstRow();
        fresh.id = s.insertBuffer(false);
        s.emptyWhenOpened = false;
        if (s.rowsRead)
            fresh = s.insertedRow(fresh.id);
    } else {
        detail::Row& row = s.current();
        if (row.vanished) {
            // The row was deleted meanwhile and the user chose to write it anyway.
            fresh = s.insertedRow(s.insertBuffer(true));
        } else if (std::optional<detail::Row> written = detail::anyFieldSet(s) ? s.updateIfUnchanged(row) : std::nullopt) {
            // The row held what was read: checked and written in one statement.
            fresh = std::move(*written);
        } else {
            std::vector<QVariant> now = detail::stillTheRowRead(s, row);
            if (!detail::sameRow(now, row.values)) {
                row.values = std::move(now); // read again: a repeated Update overwrites
                throw DaoError(err::WriteConflict);
            }
            if (detail::anyFieldSet(s))
                fresh = s.updateBuffer(row.id, now);
            else
                fresh = {row.id, std::move(now), false};
        }
    }
    guard.commit();
    s.editLockHeld = false;
    s.lastModified = fresh.id;
    if (editing)
        s.current() = std::move(fresh);
    else if (s.rowsRead)
        detail::placeNewRow(s, std::move(fresh));
    s.mode = EditMode::None;
}

void Recordset::deleteRecord()
{
    RecordsetState& s = withRows();
    s.requireUpdatable();
    detail::Row& row = s.current();
    s.requireTableWritable();
    // A row found deleted by another user before is gone already: only its place in
    // the recordset goes.
    if (!row.vanished) {
        s.conn->refuseWriteOutsideTransaction(u"Delete ", s.table);
        detail::WriteGuard guard(*s.conn, s.editLockHeld, true);
        if (!s.deleteIfSameRow(row)) {
            // Gone, or the key compares equal only by value: the row read again tells.
            detail::stillTheRowRead(s, row);
            s.deleteRow(row.id);
        }
        guard.commit();
        s.editLockHeld = false;
    }
    s.rows.erase(s.pos);
    s.currentDeleted = true;
    s.mode = EditMode::None;
}

} // namespace dao
