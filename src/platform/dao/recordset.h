#pragma once
// Recordsets of table, dynaset and snapshot kind in the shape the programs use them:
// MoveFirst/Next/Previous/Last, EOF/BOF, RecordCount, Bookmark, Fields by name,
// AddNew/Edit/Update/Delete, Requery, Index + Seek + NoMatch, FindFirst/FindNext.
//
// Rows are read when the recordset opens (one prepared statement, one pass); edits
// are written through at once. Edits are optimistic: Update after Edit writes only when
// the row still holds the values it had when it was read (3197 when another connection
// changed it, 3167 when it was deleted). After a 3197 the row counts as read again, so
// repeating the Update overwrites.

#include <QString>
#include <QVariant>

#include <memory>

namespace dao {

namespace detail {
class Connection;
struct RecordsetState;
} // namespace detail

enum class RecordsetType { Table, Dynaset, Snapshot };

// Open options (combinable).
namespace RecordsetOption {
constexpr int None = 0;
constexpr int DenyWrite = 1; // no other user may write the table while it is open
constexpr int DenyRead = 2;  // no other user may read the table while it is open
constexpr int ReadOnly = 4;
} // namespace RecordsetOption

enum class EditMode { None, Edit, AddNew };

using Bookmark = qint64;

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;

    bool isOpen() const;
    void close();
    // Expires when this object is destroyed (its rows moved to another object do not take
    // it along): for work asked of the recordset once its scope may have ended.
    std::weak_ptr<const void> lifetime() const;
    RecordsetType type() const;
    bool updatable() const;

    // Position
    bool eof() const;
    bool bof() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    int recordCount() const;
    Bookmark bookmark() const;      // 3021 without a current row
    void setBookmark(Bookmark mark); // 3159 when the row is gone
    Bookmark lastModified() const;

    // Fields: by name (any case, full- or half-width digits) or by position.
    int fieldCount() const;
    QString fieldName(int index) const;
    bool hasField(const QString& name) const;
    // The position field(name) reads, or -1 when there is no such field: a reader of many
    // rows finds its fields once.
    int fieldIndex(const QString& name) const;
    QVariant field(const QString& name) const; // null field: a null QVariant
    QVariant field(int index) const;
    // The field itself, not a copy, for readers of many fields row after row; checked as
    // field() is. Valid only until the recordset next moves, edits, writes, reads its rows
    // again or closes: copy it to keep it.
    const QVariant& fieldRef(const QString& name) const;
    const QVariant& fieldRef(int index) const;
    void setField(const QString& name, const QVariant& value);

    // Editing
    EditMode editMode() const;
    void addNew();
    void edit();
    void update();
    void cancelUpdate();
    void deleteRecord();
    // Pessimistic (true): Edit holds the write lock until Update or CancelUpdate.
    void setLockEdits(bool pessimistic);
    bool lockEdits() const;

    // Reads the rows again (dynaset and snapshot; 3251 on a table).
    void requery();
    bool restartable() const;
    // Reads the rows again as stored, a table's too (in its index order), dropping a pending
    // edit: for a writer whose transaction was rolled back, whose rows must be compared
    // with what is stored again rather than with what it wrote.
    void readAgain();

    // Table recordsets: the index in use ("PrimaryKey" = the primary key) and Seek with
    // "=", "<", "<=", ">", ">=" over the first keys.size() fields of the index.
    void setIndex(const QString& name);
    QString index() const;
    void seek(const QString& comparison, const QVariantList& keys);
    void seek(const QString& comparison, const QVariant& key) { seek(comparison, QVariantList{key}); }

    // Criteria text of the engine, evaluated here (field = value, <>, <, >, LIKE,
    // Is Null, &, AND, OR, NOT, parentheses).
    void findFirst(const QString& criteria);
    void findNext(const QString& criteria);
    void findPrevious(const QString& criteria);
    void findLast(const QString& criteria);
    bool noMatch() const;

private:
    friend class Database;
    explicit Recordset(std::unique_ptr<detail::RecordsetState> state);
    detail::RecordsetState& state() const;
    detail::RecordsetState& withRows() const; // the state with every row read
    std::unique_ptr<detail::RecordsetState> state_;
    mutable std::shared_ptr<const char> alive_; // made on the first lifetime(); never moved
};

} // namespace dao
