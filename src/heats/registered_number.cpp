#include "heats/registered_number.h"

#include "platform/dao/database.h"

namespace heats {

bool isRegistered(dao::Database& db, int number, bool team)
{
    dao::RowReader row = db.readRows(team ? QStringLiteral("SELECT 1 FROM チームマスター WHERE チーム番号 = ?")
                                          : QStringLiteral("SELECT 1 FROM 選手マスター WHERE 選手番号 = ?"),
                                     {number});
    return row.next();
}

} // namespace heats
