/*
 * Counts rows by walking a recordset, and empties tables by name with one SQL statement. The count
 * moves the caller's cursor, so a bookmark taken before the walk leads back after it. The two
 * clearing procedures share one helper and differ only in the database they pass.
 */
#include "common/db_tools.h"

#include "common/swgene.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

#include <optional>

namespace {

void clearTable(dao::Database& db, const QString& table)
{
    // Brackets are stripped first, so "X" and "[X]" both end up as [X] in the statement.
    QString name = table;
    name.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    db.execute(QStringLiteral("DELETE FROM [") + name + QLatin1Char(']'));
}

} // namespace

std::int16_t FNC_RecordCount(dao::Recordset& rs)
{
    std::optional<dao::Bookmark> mark;
    try {
        mark = rs.bookmark();
    } catch (const dao::DaoError&) {
        // no current row: nothing to return to
    }
    int count = 0;
    try {
        rs.moveFirst();
        while (!rs.eof()) {
            // 32767 is the largest std::int16_t: row 32768 ends the walk with -1, so the cast
            // below cannot wrap.
            if (++count > 32767)
                return -1;
            rs.moveNext();
        }
    } catch (const dao::DaoError& e) {
        // moveFirst on an empty recordset raises NoCurrentRecord, which counts as 0 rows.
        return e.number() == dao::err::NoCurrentRecord ? 0 : -1;
    }
    if (mark) {
        try {
            rs.setBookmark(*mark);
        } catch (const dao::DaoError&) {
        }
    }
    return static_cast<std::int16_t>(count);
}

void SUB_MeetTableClear(const QString& sTable) { clearTable(*swgene::gDB, sTable); }

void SUB_PrintTableClear(const QString& sTable) { clearTable(*swgene::gPrintDB, sTable); }
