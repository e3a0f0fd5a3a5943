/*
 * Reads and writes both name registers through one set of functions, with a RegisterTable
 * supplying the table and column names for the SQL. A placement is worked out beforehand from the
 * registered numbers; placementMovesReferences can then tell whether other tables use the numbers
 * about to move, and placeRegisterRow carries the move out. Writes take effect at commit, so an
 * exception on the way leaves before it.
 */
#include "teams/register_store.h"

#include "common/rows_read.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "setup/renumber.h"

#include <QStringList>

namespace teams {

namespace {

// The field order relies on selectAll's column list: key, name, reading.
RegisterRow rowFrom(const dao::Recordset& rs) { return {rs.field(0).toInt(), rs.field(1), rs.field(2)}; }

QString selectAll(const RegisterTable& t)
{
    return QStringLiteral("SELECT %1, %2, %3 FROM %4").arg(t.key, t.name, t.reading, t.table);
}

void insertRow(dao::Database& db, const RegisterTable& t, const RegisterRow& row)
{
    db.execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)").arg(t.table, t.key, t.name, t.reading),
               {row.number, row.name, row.reading});
}

} // namespace

const RegisterTable& affiliationTable()
{
    // Built on the first call and shared from then on. Affiliation numbers are held in three
    // swimmer columns and one team column, so each has its own probe.
    static const RegisterTable table{QStringLiteral("所属"), QStringLiteral("所属番号"), QStringLiteral("所属名"),
                                     QStringLiteral("ヨミガナ"),
                                     {columnReference(QStringLiteral("選手マスター"), QStringLiteral("所属1")),
                                      columnReference(QStringLiteral("選手マスター"), QStringLiteral("所属2")),
                                      columnReference(QStringLiteral("選手マスター"), QStringLiteral("所属3")),
                                      columnReference(QStringLiteral("チームマスター"), QStringLiteral("所属番号"))}};
    return table;
}

const RegisterTable& organisationTable()
{
    static const RegisterTable table{QStringLiteral("団体"), QStringLiteral("団体番号"), QStringLiteral("団体名"),
                                     QStringLiteral("カナ"),
                                     {columnReference(QStringLiteral("選手マスター"), QStringLiteral("団体番号"))}};
    return table;
}

std::vector<RegisterRow> readRegister(dao::Database& db, const RegisterTable& table)
{
    // Column 1 is the key, so the rows come in the ascending order that the placement rules need.
    // An empty table gives an empty vector.
    dao::Recordset rs = db.openRecordset(selectAll(table) + QStringLiteral(" ORDER BY 1"), dao::RecordsetType::Snapshot);
    std::vector<RegisterRow> rows;
    for (; !rs.eof(); rs.moveNext())
        rows.push_back(rowFrom(rs));
    return rows;
}

std::optional<RegisterRow> readRegisterRow(dao::Database& db, const RegisterTable& table, int number)
{
    dao::Recordset rs = db.openRecordset(selectAll(table) + QStringLiteral(" WHERE %1 = ?").arg(table.key),
                                         dao::RecordsetType::Snapshot, 0, {number});
    if (rs.eof())
        return std::nullopt;
    return rowFrom(rs);
}

void saveRegisterRow(dao::Workspace& ws, dao::Database& db, const RegisterTable& table, const RegisterRow& row,
                     common::UnreadOverwrite& guard)
{
    dao::Transaction transaction(ws);
    // The check runs inside the transaction that also writes, and its result decides between
    // UPDATE and INSERT.
    const bool stored =
        !db.openRecordset(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table.table, table.key), dao::RecordsetType::Snapshot, 0,
                          {row.number})
             .eof();
    if (stored) {
        // The guard must run before the UPDATE: if it throws, the stored name and reading have not
        // been touched and commit is not reached.
        guard.beforeOverwrite();
        db.execute(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?").arg(table.table, table.name, table.reading, table.key),
                   {row.name, row.reading, row.number});
    } else {
        insertRow(db, table, row);
    }
    transaction.commit();
}

void placeRegisterRow(dao::Workspace& ws, dao::Database& db, const RegisterTable& table, const Placement& placement,
                      const QVariant& name, const QVariant& reading)
{
    if (placement.kind == Placement::Kind::Refused)
        return;
    dao::Transaction transaction(ws);
    // The run moves first because its lowest row still holds the number the new row needs. With
    // number 6 and bound 8, rows 6 and 7 become 7 and 8, and 6 is free for the insert.
    if (placement.kind == Placement::Kind::Renumber)
        setup::shiftRunUp(db, table.table, table.key, placement.number, placement.bound);
    insertRow(db, table, {placement.number, name, reading});
    transaction.commit();
}

bool deleteRegisterRow(dao::Workspace& ws, dao::Database& db, const RegisterTable& table, int number)
{
    dao::Transaction transaction(ws);
    db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table.table, table.key), {number});
    // Taken straight after the DELETE, since the count belongs to the latest statement. Zero means
    // no row had that number; the rows after a deleted one keep their numbers.
    const bool deleted = db.recordsAffected() > 0;
    transaction.commit();
    return deleted;
}

QString columnReference(const QString& table, const QString& column)
{
    // The range is half-open like the placement's run: 6 and 8 match 6 and 7. The parameters are
    // numbered, so probes joined into one statement share the same two values.
    return QStringLiteral("SELECT 1 FROM %1 WHERE %2 >= ?1 AND %2 < ?2").arg(table, column);
}

bool placementMovesReferences(dao::Database& db, const std::vector<QString>& references, const Placement& placement)
{
    // Only a renumbering changes existing numbers. The empty list must also stop here, as EXISTS
    // needs at least one query inside it.
    if (placement.kind != Placement::Kind::Renumber || references.empty())
        return false;
    const QString probes = QStringList(references.begin(), references.end()).join(QStringLiteral(" UNION ALL "));
    const QVariantList params{placement.number, placement.bound};
    dao::Recordset rs = db.openRecordset(QStringLiteral("SELECT EXISTS (%1)").arg(probes),
                                         dao::RecordsetType::Snapshot, 0, params);
    // SELECT EXISTS yields one row holding 0 or 1 whether or not a probe matches, so no
    // end-of-records test is needed.
    return rs.field(0).toInt() != 0;
}

QString movedReferencesQuestion()
{
    // Tells the user that the following numbers shift by one while the numbers held by swimmers
    // and teams stay as they are, then asks whether to insert.
    return QStringLiteral("挿入により後ろの番号が１つずつ繰り下がります。") + QStringLiteral("\r\n")
           + QStringLiteral("この番号を使っている選手・チーム等の番号は変更されません。") + QStringLiteral("\r\n")
           + QStringLiteral("挿入しますか？");
}

} // namespace teams
