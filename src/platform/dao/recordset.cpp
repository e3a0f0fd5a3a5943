#include "platform/dao/recordset.h"

#include "platform/dao/dao_error.h"
#include "platform/dao/header_watch.h"
#include "platform/dao/jet_text.h"
#include "platform/dao/recordset_state.h"

#include <sqlite3.h>

#include <utility>

namespace dao {
namespace detail {
namespace {

Affinity affinityOf(const char* declared)
{
    const QString type = QString::fromUtf8(declared != nullptr ? declared : "").toUpper();
    if (type.contains(QStringLiteral("INT")) || type.contains(QStringLiteral("BOOL"))
        || type.contains(QStringLiteral("YESNO")))
        return Affinity::Integer;
    if (type.contains(QStringLiteral("CHAR")) || type.contains(QStringLiteral("TEXT"))
        || type.contains(QStringLiteral("CLOB")))
        return Affinity::Text;
    if (type.contains(QStringLiteral("REAL")) || type.contains(QStringLiteral("FLOA"))
        || type.contains(QStringLiteral("DOUB")) || type.contains(QStringLiteral("NUM"))
        || type.contains(QStringLiteral("DEC")) || type.contains(QStringLiteral("CURR")))
        return Affinity::Real;
    return Affinity::None;
}

} // namespace

int Columns::findAfresh(const QString& name) const
{
    const auto exact = byName.constFind(name);
    if (exact != byName.constEnd()) {
        if (recent)
            slotOf(name) = {name.constData(), *exact};
        return *exact;
    }
    const auto it = byKey.constFind(jet::fieldKey(name));
    if (it != byKey.constEnd())
        return *it;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        return find(name.mid(dot + 1));
    return -1;
}

int Columns::require(const QString& name) const
{
    const int index = find(name);
    if (index < 0)
        throw DaoError(err::ItemNotFound, name);
    return index;
}

std::optional<QVariant> coerced(const QVariant& value, Affinity affinity)
{
    if (value.isNull() || value.typeId() != QMetaType::QString) {
        if (affinity == Affinity::Text && !value.isNull() && value.typeId() != QMetaType::QByteArray)
            return value.toString();
        return std::nullopt;
    }
    bool ok = false;
    if (affinity == Affinity::Integer) {
        const qlonglong n = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
    }
    if (affinity == Affinity::Integer || affinity == Affinity::Real) {
        const double d = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

RecordsetState::~RecordsetState()
{
    forgetFirstRowLeft(*this);
    forgetMarkLeft(*this);
    releaseLocks();
}

void RecordsetState::releaseEditLock()
{
    if (editLockHeld && conn->isOpen()) {
        editLockHeld = false;
        try {
            conn->undo(QStringLiteral("ROLLBACK"));
        } catch (const DaoError&) {
        }
    }
}

void RecordsetState::releaseLocks()
{
    releaseEditLock();
    if (tableOpen)
        conn->locks().closeTable(lockedTable, deniedRead, deniedWrite);
    tableOpen = deniedRead = deniedWrite = writableWhileOpen = readableWhileOpen = false;
}

void RecordsetState::describeColumns(Statement& described, int firstColumn)
{
    columnList.clear();
    fetchStatement.reset();
    deleteStatement.reset();
    insertCache = {};
    updateCache = {};
    rowidField = -2;
    defaultsKnown = false;
    identityKnown = false;
    // Every recordset of a statement has the same columns: they are worked out once, and
    // again only when the statement was prepared again.
    sqlite3_stmt* statement = described.handle;
    const int prepared = sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (const auto& known = described.described;
        known && known->prepared == prepared && known->firstColumn == firstColumn && known->table == table) {
        cols = known->cols;
        return;
    }
    cols = Columns{};
    cols.recent = std::make_shared<std::array<Columns::Recent, 64>>();
    cols.probes = std::make_shared<std::vector<Columns::ProbeText>>();
    const int count = sqlite3_column_count(statement);
    for (int i = firstColumn; i < count; ++i) {
        const int position = i - firstColumn;
        const QString name = QString::fromUtf8(sqlite3_column_name(statement, i));
        cols.names.append(name);
        if (!cols.byName.contains(name))
            cols.byName.insert(name, position);
        if (!cols.byKey.contains(jet::fieldKey(name)))
            cols.byKey.insert(jet::fieldKey(name), position);
        cols.boolean.push_back(declaredBoolean(statement, i));
        cols.affinity.push_back(affinityOf(sqlite3_column_decltype(statement, i)));
        const char* origin = sqlite3_column_table_name(statement, i);
        const char* column = sqlite3_column_origin_name(statement, i);
        const bool writable = !table.isEmpty() && origin != nullptr && column != nullptr
                              && QString::fromUtf8(origin).compare(table, Qt::CaseInsensitive) == 0;
        cols.baseNames.append(writable ? QString::fromUtf8(column) : QString());
        // Columns of a join are also found as table.column.
        if (origin != nullptr && column != nullptr) {
            const QString qualified = jet::fieldKey(QString::fromUtf8(origin) + QLatin1Char('.')
                                                    + QString::fromUtf8(column));
            if (!cols.byKey.contains(qualified))
                cols.byKey.insert(qualified, position);
        }
    }
    described.described = std::make_shared<const DescribedColumns>(DescribedColumns{cols, table, firstColumn, prepared});
}

bool RecordsetState::ranUnderDescribedSchema(int rc)
{
    if (!describedAt)
        return true;
    // A statement refused by another's lock read nothing: the next one tells.
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        return true;
    const LastRead read = lastRead(conn->db());
    std::optional<int> ranUnder;
    if (conn->changedSchemaIn(read.number)) // not in the file's header yet: the engine is asked
        ranUnder = conn->currentSchema().cookie();
    else if (read.cookie)
        ranUnder = read.cookie;
    else if (describedUnder) // the read did not show it: the file is asked
        ranUnder = conn->currentSchema().cookie();
    if (ranUnder && ranUnder != describedAt)
        return false;
    describedUnder.reset();
    return true;
}

namespace {

// Values kept by field, moved from the places of `before` to those of `now` by name; a field
// no longer there is dropped, a new one takes `none`.
template <typename Value>
std::vector<Value> byName(const Columns& before, const Columns& now, const std::vector<Value>& values, const Value& none)
{
    std::vector<Value> moved(static_cast<size_t>(now.names.size()), none);
    for (qsizetype c = 0; c < before.names.size() && static_cast<size_t>(c) < values.size(); ++c)
        if (const int at = now.find(before.names.at(c)); at >= 0)
            moved[static_cast<size_t>(at)] = values[static_cast<size_t>(c)];
    return moved;
}

} // namespace

void RecordsetState::describeAfresh()
{
    if (!tableExists(*conn, table))
        throw DaoError(err::NoSuchTable, table);
    const Columns before = cols;
    const std::shared_ptr<Statement> statement = conn->prepare(loadSql);
    describeColumns(*statement, 1);
    describedAt = describedUnder = conn->schema().cookie();
    ++descriptions;
    criteria.reset();
    criteriaText.clear();
    leadsIndexKnown = false;
    if (probe)
        probe->values = byName(before, cols, probe->values, QVariant());
    if (mode != EditMode::None) {
        // The fields set so far keep their values under their names.
        buffer = byName(before, cols, buffer, QVariant());
        dirty = byName(before, cols, dirty, false);
    }
    if (!indexName.isEmpty())
        resolveKeyColumns();
}

void RecordsetState::describeAgain(int attempt)
{
    if (attempt > 0)
        throw DaoError(err::ReadLocked, table, SQLITE_SCHEMA);
    describeAfresh();
}

void RecordsetState::confirmDescriptionNow()
{
    if (conn->currentSchema().cookie() != describedUnder)
        describeAfresh();
}

void RecordsetState::openUnread()
{
    const std::shared_ptr<Statement> statement = conn->prepare(loadSql);
    if (markScope != nullptr) {
        // Unmarked: asked now, the answer serves the first statement.
        conn->checkTableLocks(*statement);
        readOnOpensAnswer = true;
    } else {
        requireReadable(*statement);
    }
    describeColumns(*statement, 1);
    // An empty table stays unread too, at its end: a table filled through AddNew holds
    // none of the rows it writes in memory unless it is moved through.
    rows.clear();
    pos = 0;
    rowsRead = false;
    firstRowPending = true;
}

void RecordsetState::readFirstRow()
{
    // One statement, which reads at one moment on its own: no transaction is begun for it.
    if (conn->endedUnderCaller()) [[unlikely]]
        throw endedByEngine();
    for (int attempt = 0;; ++attempt) {
        const QString* sql = cols.probeText(QString(), 0);
        if (sql == nullptr)
            sql = &cols.keepProbe({QString(), 0, loadSql + QStringLiteral(" LIMIT 1")});
        // The first row is current from here on, as the caller first sees it: a change another
        // user makes to it afterwards is a conflict at Update.
        const std::shared_ptr<Statement> first = conn->prepare(*sql);
        requireReadable(*first);
        StatementUse use(first->handle);
        const int rc = conn->step(first->handle);
        if (!ranUnderDescribedSchema(rc)) {
            describeAgain(attempt);
            continue;
        }
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            conn->raise(rc); // still to be read: the next look tries again
        firstRowRead();
        if (rc == SQLITE_ROW)
            probe = tableRow(first->handle);
        probeMissed = emptyWhenOpened = rc == SQLITE_DONE;
        break;
    }
    // With an index chosen since the open, the first row of its order is current once the
    // rows are read; a table that holds none stays at its end.
    if (!keyColumns.empty() && !emptyWhenOpened) {
        probe.reset();
        probeMissed = false;
    }
}

void RecordsetState::firstRowRead()
{
    firstRowPending = false;
    forgetFirstRowLeft(*this);
}

Row RecordsetState::tableRow(sqlite3_stmt* statement) const
{
    Row row;
    row.id = sqlite3_column_int64(statement, 0);
    const size_t count = static_cast<size_t>(cols.names.size());
    row.values.reserve(count);
    for (size_t c = 0; c < count; ++c)
        withColumnValue(statement, static_cast<int>(c) + 1, cols.boolean[c],
                        [&row](auto&&... made) { row.values.emplace_back(std::forward<decltype(made)>(made)...); });
    return row;
}

void RecordsetState::ensureRows()
{
    if (rowsRead)
        return;
    // Every row read at once: the first of them, in the current order, is current.
    if (emptyWhenOpened && !probe) {
        // Found empty at the open, with no row added since: read as it was found then.
        firstRowRead();
        rowsRead = true;
        rows.clear();
        pos = 0;
        probeMissed = false;
        return;
    }
    const EditMode keepMode = mode;
    const int described = descriptions;
    load(); // refused, it leaves the recordset as it was
    mode = keepMode;
    sortByIndex();
    if (probe) {
        // The row the caller has seen keeps the values it was seen with, unless the table
        // changed its columns since: then it is the row as read now.
        pos = positionOf(*probe);
        if (pos < rows.size() && rows[pos].id == probe->id) {
            if (described == descriptions)
                rows[pos].values = probe->values;
        } else if (described != descriptions) {
            for (qsizetype at = 0; at < rows.size(); ++at)
                if (rows[at].id == probe->id)
                    pos = at;
        }
    } else if (probeMissed)
        pos = rows.size();
    probe.reset();
    probeMissed = false;
}

void RecordsetState::load()
{
    const int first = table.isEmpty() ? 0 : 1;
    for (int attempt = 0;; ++attempt) {
        const std::shared_ptr<Statement> statement = conn->prepare(loadSql);
        requireReadable(*statement);
        sqlite3_stmt* s = statement->handle;
        StatementUse use(s);
        bindAll(s, params);
        // The first step prepares again a statement kept from before a change of schema, so
        // the columns are described after it.
        int rc = conn->step(s);
        if (!ranUnderDescribedSchema(rc)) {
            describeAgain(attempt);
            continue;
        }
        if (cols.names.isEmpty() && (rc == SQLITE_ROW || rc == SQLITE_DONE))
            describeColumns(*statement, first);
        // Read apart from the rows held: a read refused on the way leaves the recordset as it
        // was, and the next look reads again.
        RowStore read;
        const int count = static_cast<int>(cols.names.size());
        for (; rc == SQLITE_ROW; rc = conn->step(s)) {
            Row row;
            row.id = first == 1 ? sqlite3_column_int64(s, 0) : nextId++;
            row.values.reserve(static_cast<size_t>(count));
            for (int c = 0; c < count; ++c)
                withColumnValue(s, c + first, cols.boolean[static_cast<size_t>(c)],
                                [&row](auto&&... made) { row.values.emplace_back(std::forward<decltype(made)>(made)...); });
            read.append(std::move(row));
        }
        if (rc != SQLITE_DONE)
            conn->raise(rc);
        rows.replaceWith(std::move(read));
        rowsRead = true;
        firstRowRead();
        pos = 0;
        currentDeleted = false;
        mode = EditMode::None;
        return;
    }
}

std::optional<bool> RecordsetState::currentBeforeRowsRead()
{
    if (rowsRead || currentDeleted)
        return std::nullopt;
    if (firstRowPending && keyColumns.empty())
        readFirstRow();
    if (probe)
        return true;
    if (probeMissed || emptyWhenOpened)
        return false;
    return std::nullopt;
}

bool RecordsetState::hasCurrent() const
{
    if (firstRowPending && keyColumns.empty())
        const_cast<RecordsetState*>(this)->readFirstRow();
    if (probe)
        return !currentDeleted;
    const_cast<RecordsetState*>(this)->ensureRows();
    return !currentDeleted && pos >= 0 && pos < rows.size();
}

Row& RecordsetState::current()
{
    if (const Row* row = readyCurrent())
        return const_cast<Row&>(*row);
    // In the table's own order its first row is read alone; in an index's, with all rows.
    if (firstRowPending && keyColumns.empty())
        readFirstRow();
    if (probe && !currentDeleted)
        return *probe;
    ensureRows();
    if (currentDeleted)
        throw DaoError(err::RecordDeleted);
    if (!hasCurrent())
        throw DaoError(err::NoCurrentRecord);
    return rows[pos];
}

const Row& RecordsetState::current() const { return const_cast<RecordsetState*>(this)->current(); }

void RecordsetState::requireUpdatable() const
{
    if (table.isEmpty() || (options & RecordsetOption::ReadOnly) != 0 || conn->readOnly())
        throw DaoError(err::ReadOnly);
}

void RecordsetState::requireReadable(const Statement& statement)
{
    // While this recordset marks the table open, another holder's deny-read open is
    // refused, so the table stays readable until the recordset closes.
    if (readableWhileOpen)
        return;
    if (markScope != nullptr) {
        if (std::exchange(readOnOpensAnswer, false))
            return;
        markOpenNow();
    }
    conn->checkTableLocks(statement);
    readableWhileOpen = type == RecordsetType::Table && tableOpen && lockedTable == table;
}

void RecordsetState::markOpenNow()
{
    if (markScope == nullptr)
        return;
    forgetMarkLeft(*this);
    readOnOpensAnswer = false; // asked again, marked: another may have denied it since
    // A database closed meanwhile has no lock file.
    if (!conn->isOpen())
        return;
    try {
        conn->locks().openTable(lockedTable, false, false);
        tableOpen = true;
    } catch (const DaoError&) {
        // Never refused by the lock file's rules; were it, each statement goes on asking.
    }
}

void RecordsetState::requireTableWritable()
{
    // While this recordset marks the table open, another holder's deny open is refused,
    // so a table found writable stays writable until the recordset closes: the lock file
    // is asked once, not before every write. A refusal is asked again each time.
    if (writableWhileOpen)
        return;
    markOpenNow(); // a table written is used past one read
    // Marked later than its open, the table is asked what its open would have asked: another
    // holder may have denied reading it in between.
    if (type == RecordsetType::Table && tableOpen && !readableWhileOpen) {
        if (conn->locks().readDenied(table))
            throw DaoError(err::TableExclusive, table);
        readableWhileOpen = lockedTable == table;
    }
    if (conn->locks().writeDenied(table))
        throw DaoError(err::LockedByOther, table);
    writableWhileOpen = tableOpen && lockedTable == table;
}

} // namespace detail

using detail::RecordsetState;

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&& other) noexcept : state_(std::move(other.state_)) {}

Recordset& Recordset::operator=(Recordset&& other) noexcept
{
    state_ = std::move(other.state_);
    return *this;
}

std::weak_ptr<const void> Recordset::lifetime() const
{
    if (!alive_)
        alive_ = std::make_shared<const char>('\0');
    return alive_;
}
Recordset::Recordset(std::unique_ptr<RecordsetState> state) : state_(std::move(state)) {}

RecordsetState& Recordset::state() const
{
    if (!state_ || !state_->conn->isOpen())
        throw DaoError(err::ObjectInvalid);
    return *state_;
}

RecordsetState& Recordset::withRows() const
{
    RecordsetState& s = state();
    s.ensureRows();
    return s;
}

bool Recordset::isOpen() const { return state_ && state_->conn->isOpen(); }
void Recordset::close() { state_.reset(); }
RecordsetType Recordset::type() const { return state().type; }

bool Recordset::updatable() const
{
    const RecordsetState& s = state();
    return !s.table.isEmpty() && (s.options & RecordsetOption::ReadOnly) == 0 && !s.conn->readOnly();
}

bool Recordset::eof() const
{
    if (const std::optional<bool> current = state().currentBeforeRowsRead())
        return !*current;
    const RecordsetState& s = withRows();
    return !s.currentDeleted && s.pos >= s.rows.size();
}

bool Recordset::bof() const
{
    const std::optional<bool> current = state().currentBeforeRowsRead();
    if (current == true)
        return false;
    const RecordsetState& s = withRows();
    return s.rows.empty() || (!s.currentDeleted && s.pos < 0);
}

void Recordset::moveFirst()
{
    RecordsetState& s = withRows();
    if (s.rows.empty())
        throw DaoError(err::NoCurrentRecord);
    s.pos = 0;
    s.currentDeleted = false;
}

void Recordset::moveLast()
{
    RecordsetState& s = withRows();
    if (s.rows.empty())
        throw DaoError(err::NoCurrentRecord);
    s.pos = s.rows.size() - 1;
    s.currentDeleted = false;
}

void Recordset::moveNext()
{
    RecordsetState& s = withRows();
    if (s.currentDeleted) {
        s.currentDeleted = false; // the row after the deleted one already sits at pos
        return;
    }
    if (s.pos >= s.rows.size())
        throw DaoError(err::NoCurrentRecord);
    ++s.pos;
}

void Recordset::movePrevious()
{
    RecordsetState& s = withRows();
    if (s.currentDeleted) {
        s.currentDeleted = false;
        --s.pos;
        return;
    }
    if (s.pos < 0)
        throw DaoError(err::NoCurrentRecord);
    --s.pos;
}

int Recordset::recordCount() const { return static_cast<int>(withRows().rows.size()); }

Bookmark Recordset::bookmark() const { return state().current().id; }

void Recordset::setBookmark(Bookmark mark)
{
    RecordsetState& s = withRows();
    for (qsizetype i = 0; i < s.rows.size(); ++i) {
        if (s.rows[i].id == mark) {
            s.pos = i;
            s.currentDeleted = false;
            return;
        }
    }
    throw DaoError(err::InvalidBookmark);
}

Bookmark Recordset::lastModified() const { return state().lastModified; }

int Recordset::fieldCount() const
{
    RecordsetState& s = state();
    s.confirmDescription();
    return static_cast<int>(s.cols.names.size());
}

QString Recordset::fieldName(int index) const
{
    RecordsetState& s = state();
    s.confirmDescription();
    if (index < 0 || index >= s.cols.names.size())
        throw DaoError(err::ItemNotFound, QString::number(index));
    return s.cols.names.at(index);
}

bool Recordset::hasField(const QString& name) const { return fieldIndex(name) >= 0; }
int Recordset::fieldIndex(const QString& name) const
{
    RecordsetState& s = state();
    s.confirmDescription();
    return s.cols.find(name);
}

namespace {

// The field of a row not ready yet: found (and read, if need be) first. Apart from valueAt(),
// which every field read runs and which stays small enough to be inlined.
[[gnu::noinline]] const QVariant& valueOfRowFound(const RecordsetState& s, int index)
{
    const std::vector<QVariant>& values = s.current().values;
    // The row's read found the table changed since the place was taken: no such place now.
    if (static_cast<size_t>(index) >= values.size()) [[unlikely]]
        throw DaoError(err::ItemNotFound, QString::number(index));
    return values[static_cast<size_t>(index)];
}

inline const QVariant& valueAt(const RecordsetState& s, int index)
{
    if (s.mode != EditMode::None)
        return s.buffer[static_cast<size_t>(index)];
    if (const detail::Row* row = s.readyCurrent()) [[likely]]
        return row->values[static_cast<size_t>(index)];
    return valueOfRowFound(s, index);
}

[[gnu::noinline]] const QVariant& fieldBeforeItsRowIsReady(RecordsetState& s, const QString& name)
{
    if (!s.describedUnder) // nothing taken on trust: the description stands
        return valueAt(s, s.cols.require(name));
    s.confirmDescriptionNow();
    for (;;) {
        // Found by name again where the row's read described the table afresh.
        const int described = s.descriptions;
        const QVariant& value = valueAt(s, s.cols.require(name));
        if (described == s.descriptions)
            return value;
    }
}

} // namespace

QVariant Recordset::field(const QString& name) const { return fieldRef(name); }
QVariant Recordset::field(int index) const { return fieldRef(index); }

const QVariant& Recordset::fieldRef(const QString& name) const
{
    RecordsetState& s = state();
    // The common case, a row read and current: its schema was seen by its read.
    if (s.mode == EditMode::None)
        if (const detail::Row* row = s.readyCurrent()) [[likely]]
            return row->values[static_cast<size_t>(s.cols.require(name))];
    return fieldBeforeItsRowIsReady(s, name);
}

const QVariant& Recordset::fieldRef(int index) const
{
    RecordsetState& s = state();
    s.confirmDescription();
    if (index < 0 || index >= s.cols.names.size())
        throw DaoError(err::ItemNotFound, QString::number(index));
    return valueAt(s, index);
}

void Recordset::setField(const QString& name, const QVariant& value)
{
    RecordsetState& s = state();
    s.confirmDescription();
    const int index = s.cols.require(name);
    if (s.mode == EditMode::None)
        throw DaoError(err::NotInEditMode);
    if (s.cols.baseNames.at(index).isEmpty())
        throw DaoError(err::FieldNotUpdatable, name);
    s.buffer[static_cast<size_t>(index)] = value;
    s.dirty[static_cast<size_t>(index)] = true;
}

EditMode Recordset::editMode() const { return state().mode; }
bool Recordset::noMatch() const { return state().noMatch; }
void Recordset::setLockEdits(bool pessimistic) { state().pessimistic = pessimistic; }
bool Recordset::lockEdits() const { return state().pessimistic; }
bool Recordset::restartable() const { return state().type != RecordsetType::Table; }

void Recordset::requery()
{
    RecordsetState& s = state();
    if (s.type == RecordsetType::Table)
        throw DaoError(err::NotSupported);
    s.load();
}

void Recordset::readAgain()
{
    RecordsetState& s = state();
    s.releaseEditLock();
    s.probe.reset();
    s.probeMissed = false;
    s.load();
    s.sortByIndex();
}

} // namespace dao
