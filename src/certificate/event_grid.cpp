/*
 * Builds the list of meet days and fills the work table CRS40 with the events of a chosen period.
 * An entry made by dayList goes through periodOf to become a date range, which SUB_ProgGridSet
 * uses to copy programme rows from the meet database into the print database. After that,
 * eventRows reads the table back and storeEventCell changes single cells in it.
 */
#include "certificate/event_grid.h"

#include "common/conversion.h"
#include "common/swgene.h"
#include "common/vocabulary.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"

#include <QDate>

namespace crs {

namespace {

const QString kDateFormat = QStringLiteral("yyyy/MM/dd");

QString text(const dao::Recordset& rs, const char* name)
{
    return FNC_FieldConv(rs.field(QString::fromUtf8(name)), kFieldValueOrEmpty, 0).toString();
}

// A work-table cell as stored (blanks kept, null empty).
QString cell(const dao::Recordset& rs, const char* name) { return rs.field(QString::fromUtf8(name)).toString(); }

int whole(const dao::Recordset& rs, const char* name)
{
    return FNC_FieldConv(rs.field(QString::fromUtf8(name)), kFieldInteger, 0).toInt();
}

} // namespace

// Comparing the texts gives date order because yyyy/MM/dd has fixed width with the year first.
// From 2002/04/12 to 2002/04/14 the result is 全日程 and then 1日目 to 3日目, four entries in all.
QStringList dayList(const QString& firstDay, const QString& lastDay)
{
    QStringList days;
    if (firstDay > lastDay)
        return days;
    days << QStringLiteral("全日程");
    const QDate first = QDate::fromString(firstDay, kDateFormat);
    const QDate last = QDate::fromString(lastDay, kDateFormat);
    if (!first.isValid() || !last.isValid())
        return days;
    int n = 1;
    for (QDate day = first; day <= last; day = day.addDays(1), ++n)
        days << QString::number(n) + QStringLiteral("日目   ") + day.toString(kDateFormat);
    return days;
}

Period periodOf(int entryIndex, const QString& entry, const QString& firstDay, const QString& lastDay)
{
    if (entryIndex == 0)
        return {firstDay, lastDay};
    // The date is the last 10 characters of the entry, the length of yyyy/MM/dd, so dayList must
    // keep it at the end. "2日目   2002/04/13" gives 2002/04/13 as both bounds.
    const QString date = entry.right(10);
    return {date, date};
}

int SUB_ProgGridSet(dao::Database& meetDb, dao::Database& printDb, bool classDivision, const Period& period)
{
    // gTaishoNo names what a failing step worked on: 1 the programme, 2 the work table.
    const QString sql =
        classDivision
            ? QStringLiteral("SELECT プログラム.*, クラス.クラス名称 FROM プログラム INNER JOIN クラス"
                             " ON プログラム.クラス番号 = クラス.番号")
            : QStringLiteral("SELECT プログラム.*, '' AS クラス名称 FROM プログラム");
    // Set before each database action so that, when one throws, the variable still names the side
    // that was being worked on.
    swgene::gTaishoNo = kTargetProgramme;
    // Both bounds are inclusive, so a one-day period matches its day. Both forms of the query
    // supply a クラス名称 column, which lets the loop below read it without knowing about class
    // division.
    dao::Recordset rs = meetDb.openRecordset(
        sql + QStringLiteral(" WHERE プログラム.日付 >= ? AND プログラム.日付 <= ? AND プログラム.競技番号 > 0"
                             " ORDER BY プログラム.競技番号"),
        dao::RecordsetType::Snapshot, 0, {period.from, period.to});
    swgene::gTaishoNo = kTargetWorkTable;
    // Emptying and refilling form one unit, and the programme is opened beforehand, so a failure
    // there leaves the old list untouched.
    dao::Transaction transaction(printDb);
    printDb.execute(QStringLiteral("DELETE FROM CRS40"));
    int count = 0;
    for (; !rs.eof(); ++count) {
        swgene::gTaishoNo = kTargetWorkTable;
        printDb.execute(QStringLiteral("INSERT INTO CRS40 (FLDA, FLDB, FLDC, FLDD, FLDE, FLDF, FLDG)"
                                       " VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {whole(rs, "競技番号"), FNC_CodeText(3, short(whole(rs, "性別"))), text(rs, "種目"),
                         text(rs, "距離"), text(rs, "クラス名称"), whole(rs, "組"), text(rs, "予決")});
        // moveNext() reads the programme, hence the switch; the top of the loop switches back
        // before the next insert.
        swgene::gTaishoNo = kTargetProgramme;
        rs.moveNext();
    }
    swgene::gTaishoNo = kTargetWorkTable;
    transaction.commit();
    return count;
}

void storeEventCell(dao::Database& printDb, int row, int column, const QString& value)
{
    static const char* const columns[] = {"FLDA", "FLDB", "FLDC", "FLDD", "FLDE", "FLDF", "FLDG"};
    // A column outside 0 to 6 is ignored, which also keeps the array index valid.
    if (column < 0 || column > 6)
        return;
    // FLDA and FLDF hold numbers, so the typed text is converted for them; eventRows reads the
    // same two as whole numbers.
    const bool number = column == 0 || column == 5;
    // The row is found by counting in rowid order: row 2 skips two rows and updates the third.
    // Past the end the subquery yields null, which matches nothing, so no row changes.
    printDb.execute(QStringLiteral("UPDATE CRS40 SET ") + QString::fromUtf8(columns[column])
                        + QStringLiteral(" = ? WHERE rowid = (SELECT rowid FROM CRS40 ORDER BY rowid LIMIT 1 OFFSET ?)"),
                    {number ? QVariant(FNC_StrToInt(value)) : QVariant(value), row});
}

std::vector<EventRow> eventRows(dao::Database& printDb)
{
    std::vector<EventRow> rows;
    for (dao::Recordset rs = printDb.openRecordset(QStringLiteral("SELECT * FROM CRS40"), dao::RecordsetType::Snapshot);
         !rs.eof(); rs.moveNext())
        rows.push_back({whole(rs, "FLDA"), cell(rs, "FLDB"), cell(rs, "FLDC"), cell(rs, "FLDD"), cell(rs, "FLDE"),
                        whole(rs, "FLDF"), cell(rs, "FLDG")});
    return rows;
}

} // namespace crs
