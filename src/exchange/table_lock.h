#pragma once
// Tables held for an import: opened so that no other user may read or write them, waiting
// for other users' locks with growing pauses until the operator gives up.

#include "platform/dao/recordset.h"

#include <QString>

#include <functional>
#include <vector>

namespace dao {
class Database;
}

namespace exchange {

class TableLocks {
public:
    explicit TableLocks(dao::Database& db) : db_(db) {}

    // (wait text, status line "text(Err= n)", whether the error changed) → true to give up.
    using WaitAnswer = std::function<bool(const QString&, const QString&, bool)>;

    // Holds the table until this object goes; false when the operator gave up.
    bool hold(const QString& table, const WaitAnswer& wait);

private:
    dao::Database& db_;
    std::vector<dao::Recordset> held_;
};

} // namespace exchange
