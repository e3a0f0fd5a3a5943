/*
 * Moves a run of keys up one at a time, working from a list of them read before the first update.
 */
#include "setup/renumber.h"

#include "platform/dao/database.h"

namespace setup {

void shiftRunUp(dao::Database& db, const QString& table, const QString& key, int from, int bound)
{
    dao::Recordset moving = db.openRecordset(
        QStringLiteral("SELECT %2 FROM %1 WHERE %2 >= ? AND %2 < ? ORDER BY %2 DESC").arg(table, key),
        dao::RecordsetType::Snapshot, 0, {from, bound});
    const QString move = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table, key);
    // With from 3 and bound 6, key 5 becomes 6, then 4 becomes 5 and 3 becomes 4.
    for (; !moving.eof(); moving.moveNext()) {
        const int number = moving.field(0).toInt();
        db.execute(move, {number + 1, number});
    }
}

} // namespace setup
