#pragma once
// The record-name lists of `新記録名称`: the general list (category 0) and one list per
// class, filed under the class number as every reader of the lists asks for it.

#include "records/record_rules.h"

#include "platform/dao/recordset.h"

#include <utility>
#include <vector>

namespace dao {
class Database;
}

namespace records {

// One line of the class chooser and the class it stands for.
struct ClassChoice {
    int number = 0;
    QString line; // two blanks and the name in 20 bytes, then "◯" or "－"
};

// The classes (番号, クラス名称) in class-number order.
std::vector<std::pair<int, QString>> readClassNames(dao::Database& db);

class NameLists {
public:
    // Opens the name table (index PrimaryKey, optimistic editing); throws dao::DaoError.
    void open(dao::Database& db);
    void close() { rs_.close(); }
    dao::Recordset& recordset() { return rs_; }

    // The stored boxes of a list up to the first missing row (general list) or the first
    // missing row or empty name (class list, texts trimmed).
    NameList readGeneral();
    NameList readClass(int classNo);
    // The slot names of a category for the record-name choice: up to the first missing row
    // or empty name; "n name" with n right-aligned in 2.
    std::vector<QString> choiceItems(int category);
    // The chooser's lines for the classes in class-number order.
    std::vector<ClassChoice> classChoices(dao::Database& db);

    // Whether the general boxes differ from their rows; whether the shown class's boxes
    // differ (0 equal, 1 a slot without a row has content, 2 a stored row differs).
    bool generalChanged(const NameList& boxes);
    int classChanged(int classNo, const NameList& boxes);

    // Stores the shown class's ten rows (classNo above 0) and the ten general rows in one
    // transaction, with the editor convention; true when committed.
    bool save(const NameList& general, int classNo, const NameList& classSlots, const QString& title);

private:
    bool seek(int category, int slot);
    NameSlot slotHere() const;

    dao::Recordset rs_;
};

} // namespace records
