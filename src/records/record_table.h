#pragma once
// The records and standard times of `新記録` as the record settings keep them: one table
// cursor (index PrimaryKey, optimistic editing) shared by the records tab and the
// standard-times tab, the check for an unregistered entry, register and delete.
// Register and delete answer database errors themselves (editor convention) and never let
// one reach the caller; the other reads throw dao::DaoError.

#include "records/record_rules.h"

#include "platform/dao/recordset.h"

#include <optional>
#include <vector>

class DbProcedure;

namespace dao {
class Database;
}

namespace records {

enum class Tab { Records, Standards };

// What one tab's entry holds: the chosen category and name, the choice positions of sex,
// stroke and distance (-1 none) and the boxes' texts (standard times: the time alone).
struct RecordEntry {
    int category = -1; // 記録区分番号 as stored: class number, standard times 100 + it
    int nameNo = 0;     // 記録名称番号; 0 when the category has no name to choose
    int sex = -1, stroke = -1, distance = -1;
    QString time, date, holder, affiliation, venue;
};

// The entry's refusal before its time is checked (category, name, sex, stroke, distance
// not chosen); empty when it may go on.
QString selectionRefusal(const RecordEntry& entry, Tab tab);

class RecordTable {
public:
    explicit RecordTable(Tab tab) : tab_(tab) {}
    void open(dao::Database& db);
    void close() { rs_.close(); }
    dao::Recordset& recordset() { return rs_; }

    // The stored row of the entry's key, without its key texts.
    std::optional<RecordRow> find(const RecordEntry& entry);
    // 0 nothing unregistered, 1 no stored row for the entry's key, 2 the stored row differs.
    // An entry cleared to 男子, 自由形, 25 m with empty boxes holds nothing unregistered.
    int changeState(const RecordEntry& entry);
    // Whether the questions about an unregistered record ask about the entry: its state is
    // above 0 and something was typed. Choices made with every box empty (an operator looking
    // for a record) are no record: registered, they would only erase the stored one.
    bool unregistered(const RecordEntry& entry);

    // The list lines of a category (and record name) for one sex, by stroke code and distance.
    std::vector<RecordRow> rows(dao::Database& db, int category, int nameNo, int sex) const;

    // Adds the entry's row or, after the update question, overwrites it, in one transaction.
    // An empty time over a stored time is refused: it would erase the record.
    bool save(const RecordEntry& entry, const QString& title);
    // Deletes the entry's row after the question; refused unless a list line is chosen and the
    // entry is exactly a stored row. True when deleted.
    bool remove(const RecordEntry& entry, bool lineSelected, const QString& title);

private:
    // Adds or overwrites the row inside the save's transaction, as the operator settled it.
    void writeSettled(const RecordEntry& entry, bool exists, DbProcedure& proc);
    bool seek(const RecordEntry& entry);
    QVariantList keyOf(const RecordEntry& entry) const;
    void writeEntry(const RecordEntry& entry);

    Tab tab_;
    dao::Recordset rs_;
};

} // namespace records
