#pragma once
// The inside of a recordset: its rows in memory, the columns, the position and the
// edit buffer. Internal to the layer.

#include "platform/dao/column_facts.h"
#include "platform/dao/connection.h"
#include "platform/dao/recordset.h"
#include "platform/dao/recordset_rows.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace dao {
class FirstRowsReadLate;
}

namespace dao::detail {

class Criteria;

enum class Affinity { Integer, Real, Text, None };

struct Columns {
    QStringList names;
    QHash<QString, int> byName;      // exact name -> position (the common case, no folding)
    QHash<QString, int> byKey;       // jet::fieldKey(name) -> position
    ColumnFacts<bool> boolean;       // declared as a boolean: read -1/0 as bool
    ColumnFacts<Affinity> affinity;
    QStringList baseNames;           // column of the base table; empty when not writable
    // The names last found, by where their text lives: programs read the same literal
    // names row after row, and a pointer and a compare cost less than a hash. Shared by
    // the copies of one description, so that each new recordset of a statement finds the
    // names its program asked for before. Made with the description (describeColumns), as
    // `probes` is: none in columns not described, which hold no name to find.
    struct Recent {
        const QChar* text = nullptr;
        int index = -1;
    };
    std::shared_ptr<std::array<Recent, 64>> recent;
    // The keyed query of a Seek before the rows are read, by index and count of keys: made
    // once for the recordsets of a description, as a table is opened and sought again and again.
    struct ProbeText {
        QString index;
        qsizetype keys = 0;
        QString sql;
    };
    // The first row's query, in the table's own order, is kept there too, under no index and no key.
    std::shared_ptr<std::vector<ProbeText>> probes;
    const QString* probeText(const QString& index, qsizetype keys) const
    {
        if (probes)
            for (const ProbeText& known : *probes)
                if (known.keys == keys && known.index == index)
                    return &known.sql;
        return nullptr;
    }
    // Keeps the query for the recordsets of the description to come, and gives it.
    const QString& keepProbe(ProbeText made)
    {
        if (!probes)
            probes = std::make_shared<std::vector<ProbeText>>();
        probes->push_back(std::move(made));
        return probes->back().sql;
    }
    // The names a program reads together lie together: by their place, they take slots apart.
    Recent& slotOf(const QString& name) const
    {
        return (*recent)[(reinterpret_cast<quintptr>(name.constData()) >> 3) % recent->size()];
    }
    int find(const QString& name) const
    {
        if (recent) {
            const Recent& slot = slotOf(name);
            if (slot.text == name.constData() && slot.index >= 0 && slot.index < names.size()
                && QStringView(names.at(slot.index)) == QStringView(name))
                return slot.index;
        }
        return findAfresh(name);
    }
    int findAfresh(const QString& name) const; // and notes it as recent
    int require(const QString& name) const; // 3265 when missing
};

// The columns of a statement as described for a recordset writing `table`, and the
// statement's count of preparations then: a change of schema prepares it again.
struct DescribedColumns {
    Columns cols;
    QString table;
    int firstColumn = 0;
    int prepared = 0;
};

struct RecordsetState {
    std::shared_ptr<Connection> conn;
    RecordsetType type = RecordsetType::Snapshot;
    int options = 0;
    QString loadSql; // SQLite SQL; with rowid first when `table` is set
    QVariantList params;
    QString table;   // base table written by edits; empty: not updatable
    Columns cols;
    RowStore rows;
    qsizetype pos = 0;      // -1 before the first row, rows.size() after the last
    bool currentDeleted = false;
    bool noMatch = false;
    qint64 nextId = 1;      // row ids of recordsets without rowid
    Bookmark lastModified = -1;

    EditMode mode = EditMode::None;
    std::vector<QVariant> buffer;
    std::vector<bool> dirty;
    bool pessimistic = false;
    bool editLockHeld = false;

    QString indexName;
    std::vector<int> keyColumns;
    ColumnFacts<bool> keyDescending; // the index's own, shared

    // The schema cookie a table recordset opened by name was described under: each statement
    // that reads the table is checked against it, and the table described afresh when the
    // statement ran under another schema (another terminal's change, or this connection's own).
    std::optional<int> describedAt;
    // The same cookie while the description is taken on trust (an open outside a transaction,
    // which asks the file nothing), until a statement shows the schema it ran under.
    std::optional<int> describedUnder;
    int descriptions = 0; // times the columns were described afresh since the open

    QString lockedTable;
    bool tableOpen = false; // marked open in the lock file (closed with the recordset)
    bool deniedRead = false;
    bool deniedWrite = false;
    bool writableWhileOpen = false; // found writable while the table was marked open
    bool readableWhileOpen = false; // found readable while the table was marked open
    // A table opened by name in a procedure, outside a transaction, is not marked open in the
    // lock file at its open: the open asks the lock file whether another holder denies reading
    // it, as a query does, and the table's first statement reads on that answer (only the
    // procedure's own work comes between). It is marked open before its second statement, as
    // its procedure lets other work run (a box, a screen, a lock wait) and as its procedure
    // ends with it still open. So a table opened, read once and closed costs one question of
    // the lock file, not a mark and its release; one kept or used further stays marked as long
    // as it is open.
    FirstRowsReadLate* markScope = nullptr; // the procedure whose tables left unmarked list it
    bool readOnOpensAnswer = false;         // the first statement reads on the open's answer

    // A table recordset reads its rows when first moved through: until then its first
    // row, or the one row a Seek for equal keys finds, is all it holds.
    bool rowsRead = true;
    // The open reads no row: its first row is read when the caller first needs it (a field
    // read, an Edit, the Update of an added row), and not at all where a Seek or the rows
    // read come first. Every look at `probe`, `probeMissed` or `emptyWhenOpened` of an
    // unread table goes through current(), hasCurrent(), ensureRows() or readFirstRow().
    bool firstRowPending = false;
    FirstRowsReadLate* lateScope = nullptr; // the procedure whose unread tables list it
    std::optional<Row> probe; // the row a Seek found before the rows were read
    bool probeMissed = false; // a Seek before the rows were read found none
    // Opened on an empty table, with no row added since: the position stays at the end
    // whatever the index, as it would with the (no) rows read.
    bool emptyWhenOpened = false;
    int queriedSeeks = 0;

    // FindFirst (recordset_find.cpp): the criteria last parsed, the fields that lead an
    // index of the base table, and where each row id sits.
    QString criteriaText;
    std::shared_ptr<Criteria> criteria;
    std::vector<bool> leadsIndex;
    bool leadsIndexKnown = false;
    QHash<qint64, qsizetype> positionById;
    quint64 positionsVersion = ~quint64{0};

    ~RecordsetState();
    void load();
    void openUnread(); // checks the locks and describes the columns; reads no row
    void readFirstRow(); // what the open reads of an unread table, read when first needed
    void firstRowRead(); // read now, or no longer needed: off its procedure's list
    Row tableRow(sqlite3_stmt* statement) const; // row id, then every field
    void ensureRows();
    void sortByIndex();
    bool probeSeek(const QVariantList& keys); // false: the keys need the rows in memory
    void describeColumns(Statement& statement, int firstColumn);
    // After a statement that reads the table (`rc` its result): true when it ran under the
    // schema the columns were described under, or nothing is left to tell. False when the
    // schema changed since: the caller describes the table afresh (describeAgain) and runs its
    // statement again.
    bool ranUnderDescribedSchema(int rc);
    // The open's look at the table made again under the schema as it is now: 3078 when the
    // table is gone, else its columns and the current index's found afresh; the fields of the
    // row seen and of an edit keep their values under their names.
    void describeAfresh();
    // describeAfresh() for the `attempt`th run of one statement: once. A statement that finds
    // the schema changed again right after is refused as a read another's work kept from the
    // table (3187), never run round and round.
    void describeAgain(int attempt);
    // Before the description is read out ahead of any statement (a field's name, place or
    // count, an added row's buffer): one taken on trust is checked against the file's header
    // first, and described afresh when the schema changed.
    void confirmDescription()
    {
        if (describedUnder) [[unlikely]]
            confirmDescriptionNow();
    }
    void confirmDescriptionNow();
    void resolveKeyColumns(); // the current index's columns, by indexName
    Row& current();
    const Row& current() const;
    // The current row in the common case, rows read and a row current; null otherwise, where
    // current() does the rest. Every field read asks, so it is looked at inline.
    const Row* readyCurrent() const
    {
        return rowsRead && !probe && !currentDeleted && pos >= 0 && pos < rows.size() ? &rows[pos] : nullptr;
    }
    bool hasCurrent() const;
    // Whether a table not moved through yet has a current row, known from the one row it
    // holds (its first, read alone, or the one a Seek found); none when that takes every row.
    std::optional<bool> currentBeforeRowsRead();
    void requireUpdatable() const;
    void requireTableWritable(); // 3260 while another holder denies writing the table
    // Before a statement that reads the table: 3008 while another holder denies reading it,
    // asked of the lock file as little as its mark allows.
    void requireReadable(const Statement& statement);
    void markOpenNow(); // a table whose mark was left for later is marked open from here on
    void releaseEditLock(); // the pessimistic edit's write lock only
    void releaseLocks();

    // Seeking and ordering by the current index.
    int compareKey(const Row& row, const QVariantList& keys) const;
    bool indexLess(const Row& a, const Row& b) const;
    qsizetype sortedPosition(const Row& row) const;
    qsizetype positionOf(const Row& row) const; // where the row with that id and key sits
    // Writing (recordset_write.cpp). Statements are prepared once per recordset and
    // shape of write (which fields are set).
    struct CachedWrite {
        std::vector<bool> fields;
        std::shared_ptr<Statement> statement;
    };
    QString columnList;   // the base column of each field, NULL where none
    std::shared_ptr<Statement> fetchStatement;
    std::shared_ptr<Statement> deleteStatement;
    std::shared_ptr<Statement> guardedDeleteStatement; // deletes only the row read
    CachedWrite insertCache;
    std::vector<bool> insertFields; // the fields an insert writes, kept from row to row
    CachedWrite updateCache;
    CachedWrite guardedUpdateCache; // writes only while the row holds what was read
    int rowidField = -2; // the field that is the row id (INTEGER PRIMARY KEY); -1 none, -2 not known yet
    std::vector<bool> withDefault; // fields whose column has a default
    bool defaultsKnown = false;
    std::vector<int> identityColumns; // fields that tell one row from another
    bool identityKnown = false;

    // The base column of each field for a SELECT list, NULL where none.
    const QString& baseColumns();
    // One row as the table holds it now; false when it is gone.
    bool fetchRow(qint64 id, std::vector<QVariant>& values);
    // True when `now` is the row that was read as `read`, not another row that took its
    // row id since: the same values in the fields that identify a row of the table.
    bool sameIdentity(const std::vector<QVariant>& now, const std::vector<QVariant>& read);
    int rowidColumn();
    bool hasDefault(size_t field); // whether the field's column has a default, looked up once
    const std::vector<int>& identity(); // identityColumns, found once
    // Writes the edit buffer as a new row and gives its row id.
    qint64 insertBuffer(bool allFields);
    // The row insertBuffer() last wrote, as the table stores it.
    Row insertedRow(qint64 id);
    Row updateBuffer(qint64 id, const std::vector<QVariant>& now);
    // Writes the changed fields where the row still holds `row`'s values and gives the
    // row as stored; empty (nothing written) when it does not, or when that cannot be
    // asked in the statement itself.
    std::optional<Row> updateIfUnchanged(const Row& row);
    Row storedAfterUpdate(qint64 id, const std::vector<QVariant>& before);
    void deleteRow(qint64 id);
    // Deletes the row where its row id still holds the row read (the same key); false,
    // with nothing deleted, where it does not.
    bool deleteIfSameRow(const Row& row);
};

// The value as a column of that affinity takes it for a compare; none where it stays as it is.
std::optional<QVariant> coerced(const QVariant& value, Affinity affinity);
// Whether the table or view exists, as the current schema has it (asked of the file once the
// cache may be out of date).
bool tableExists(Connection& conn, const QString& table);
// The first column of each row of `sql`, which takes `argument` as its parameter(s).
QStringList namesFrom(Connection& conn, const QString& sql, const QString& argument);
// The column of `table` that is its row id (a lone INTEGER PRIMARY KEY), or empty.
QString rowidAliasOf(Connection& conn, const QString& table);

// Within the procedure running (a FirstRowsReadLate, database.h) and outside a transaction: the
// table's open leaves its first row to be read later, listed as that procedure's; false
// elsewhere, where the open reads it itself. The recordset is taken off the list once read.
bool leaveFirstRowForLater(RecordsetState& state);
void forgetFirstRowLeft(RecordsetState& state);
// Likewise for the table's mark in the lock file (markScope): false where the open marks it.
bool leaveMarkForLater(RecordsetState& state);
void forgetMarkLeft(RecordsetState& state);

} // namespace dao::detail
