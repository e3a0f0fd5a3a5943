/*
 * Reads from 記録マスター the numbers already tied to seats or relay legs and keeps them in a set for
 * quick lookup. The query depends on the entrant, and heldNumbers decides whether it is run at
 * all.
 */
#include "exchange/import_results.h"

#include "platform/dao/database.h"
#include "platform/dao/row_reader.h"

namespace exchange {

namespace {

// A seat's event is a relay; unknown (no programme row) counts as either.
const QString kRelaySeat = QStringLiteral(
    "(NOT EXISTS (SELECT 1 FROM プログラム p WHERE p.競技番号 = r.競技番号 AND p.種目 NOT IN ('リレー', 'メドレーリレー')))");
const QString kIndividualSeat = QStringLiteral(
    "(NOT EXISTS (SELECT 1 FROM プログラム p WHERE p.競技番号 = r.競技番号 AND p.種目 IN ('リレー', 'メドレーリレー')))");

QString numbersQuery(Entrant entrant)
{
    if (entrant == Entrant::Team)
        return QStringLiteral("SELECT 選手番号 FROM 記録マスター r WHERE ") + kRelaySeat;
    QString sql = QStringLiteral("SELECT 選手番号 FROM 記録マスター r WHERE ") + kIndividualSeat;
    // Swimmers also count as relay legs, so the columns 第1泳者 to 第4泳者 are joined in; UNION drops
    // duplicates.
    for (int leg = 1; leg <= 4; ++leg)
        sql += QStringLiteral(" UNION SELECT 第%1泳者 FROM 記録マスター").arg(leg);
    return sql;
}

} // namespace

ResultNumbers::ResultNumbers(dao::Database& db, Entrant entrant)
{
    dao::RowReader rows = db.readRows(numbersQuery(entrant));
    while (rows.next()) {
        // Empty cells, text, 0 and negative values name nobody and are passed over.
        if (rows.storage(0) == dao::RowReader::Storage::Integer && rows.int64(0) > 0)
            numbers_.insert(static_cast<int>(rows.int64(0)));
    }
}

ResultNumbers heldNumbers(dao::Database& db, Entrant entrant, bool fromStartNumber)
{
    // The empty set makes holds() answer false for any number.
    return fromStartNumber ? ResultNumbers(db, entrant) : ResultNumbers();
}

QString heldNumberReason()
{
    return QStringLiteral("記録データのある登録Ｎｏのため取り込みません。");
}

} // namespace exchange
