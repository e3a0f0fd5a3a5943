/*
 * Reads a range of swimmer numbers as successive limited queries, each starting just past the last
 * number delivered.
 */
#include "common/register_batches.h"

#include "platform/dao/database.h"

namespace {

// Rows of one read: a few milliseconds of another terminal's wait.
constexpr int kBatchRows = 500;

} // namespace

void readSwimmersInBatches(dao::Database& meet, const QString& columns, int first, int last,
                           const std::function<void(const dao::RowReader&)>& row)
{
    const QString sql = QStringLiteral("SELECT ") + columns
                        + QStringLiteral(" FROM 選手マスター WHERE 選手番号 >= ? AND 選手番号 <= ? ORDER BY 選手番号 LIMIT %1")
                              .arg(kBatchRows);
    // from is 64-bit so that number + 1 can pass a last of 2147483647 and end the loop.
    for (qint64 from = first; from <= last;) {
        dao::RowReader rows = meet.readRows(sql, {from, last});
        int read = 0;
        qint64 number = from;
        while (rows.next()) {
            ++read;
            number = rows.int64(0);
            row(rows);
        }
        // A short batch means the range is exhausted: 1200 rows take reads of 500, 500 and 200.
        if (read < kBatchRows)
            return;
        from = number + 1;
    }
}
