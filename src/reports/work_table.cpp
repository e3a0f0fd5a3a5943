/*
 * Writes report rows into a table of the print database and reads rows of the meet database into
 * memory. A WorkTable spans one transaction from its construction to finish; if it is destroyed
 * earlier, for example by an exception in a fill, its work is rolled back. The reading functions
 * give each row as a MapRow, and the rows of one query share a single map from column name to
 * position, so the names are not stored again with each row.
 */
#include "reports/work_table.h"

#include "common/db_tools.h"
#include "common/register_batches.h"
#include "common/swgene.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/row_reader.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace reports {

// The transaction begins in the initializer, before the table is emptied, so a rollback also
// brings back the rows that were there. The recordset opened next keeps other writers out and
// supplies the column names for the insert.
WorkTable::WorkTable(const QString& table) : transaction_(*swgene::gPrintDB)
{
    SUB_PrintTableClear(table);
    rs_ = swgene::gPrintDB->openRecordset(table, dao::RecordsetType::Table, dao::RecordsetOption::DenyWrite);
    QStringList columns, marks;
    for (int i = 0; i < rs_.fieldCount(); ++i) {
        columns << u'[' + rs_.fieldName(i) + u']';
        marks << QStringLiteral("?");
    }
    // For a table t with columns a and b this gives INSERT INTO [t] ([a],[b]) VALUES (?,?). The
    // brackets let names that are not plain identifiers through.
    insert_ = swgene::gPrintDB->rowWriter(QStringLiteral("INSERT INTO [") + table + QStringLiteral("] (") +
                                          columns.join(u',') + QStringLiteral(") VALUES (") + marks.join(u',') + u')');
}

WorkTable::~WorkTable()
{
    // An exception leaving a destructor would end the program, so an error on closing stops here
    // and the rollback still runs.
    try {
        if (rs_.isOpen())
            rs_.close();
    } catch (const dao::DaoError&) {
        // the fill's own error is the one reported
    }
    transaction_.rollback();
}

void WorkTable::add(const WorkRow& row)
{
    addNumbered(row, 1);
}

void WorkTable::addAll(const std::vector<WorkRow>& rows)
{
    for (const WorkRow& row : rows)
        add(row);
}

void WorkTable::addByPosition(const WorkRow& row)
{
    addNumbered(row, 0);
}

void WorkTable::addNumbered(const WorkRow& row, int firstColumnKey)
{
    // The keys are ordered: checking the first and last checks them all, before any is bound.
    const auto column = [firstColumnKey](int key) { return key - firstColumnKey + 1; };
    // With keys from 1, key 4 means the fourth column; with keys from 0, key 3 does. An empty row
    // has no first or last key to check and goes straight on to the insert.
    if (!row.empty() && (column(row.begin()->first) < 1 || column(row.rbegin()->first) > rs_.fieldCount()))
        throw std::out_of_range("the work table has no column " +
                                std::to_string(column(row.begin()->first) < 1 ? column(row.begin()->first)
                                                                              : column(row.rbegin()->first)));
    // The insert counts its values from 0, hence one less than the column number.
    for (const auto& [key, value] : row)
        insert_->setValue(column(key) - 1, value);
    insert_->run();
}

void WorkTable::finish()
{
    // Closed before the commit; the destructor then finds the recordset closed and leaves it
    // alone.
    rs_.close();
    transaction_.commit();
}

namespace {

MapRow::Columns columnsOf(const dao::RowReader& reader)
{
    const auto positions = std::make_shared<QHash<QString, qsizetype>>();
    for (int c = 0; c < reader.columnCount(); ++c)
        positions->insert(reader.columnNames().at(c), c); // a repeated name reads as its last column
    return positions;
}

// The values are copied in column order, the order columnsOf numbers them in, so the row stays
// usable after the reader has moved on.
MapRow currentRow(const dao::RowReader& reader, const MapRow::Columns& columns)
{
    QList<QVariant> values;
    values.reserve(reader.columnCount());
    for (int c = 0; c < reader.columnCount(); ++c)
        values.append(reader.value(c));
    return MapRow(columns, std::move(values));
}

} // namespace

void forEachMeetRow(const QString& sql, const QVariantList& params, const std::function<void(const MapRow&)>& each)
{
    dao::RowReader reader = swgene::gDB->readRows(sql, params);
    const MapRow::Columns columns = columnsOf(reader);
    while (reader.next())
        each(currentRow(reader, columns));
}

void forEachSwimmerRow(int first, int last, const std::function<void(const MapRow&)>& each)
{
    MapRow::Columns columns; // alike in every batch
    readSwimmersInBatches(*swgene::gDB, QStringLiteral("選手番号, *"), first, last, [&](const dao::RowReader& reader) {
        // No reader exists before the first batch, so the positions are built on the first row and
        // reused from then on.
        if (!columns)
            columns = columnsOf(reader);
        each(currentRow(reader, columns));
    });
}

std::vector<MapRow> readMeetRows(const QString& sql, const QVariantList& params)
{
    std::vector<MapRow> rows;
    forEachMeetRow(sql, params, [&rows](const MapRow& row) { rows.push_back(row); });
    return rows;
}

std::vector<MapRow> readAll(dao::Recordset& rs)
{
    std::vector<MapRow> rows;
    const int columns = rs.fieldCount();
    const auto positions = std::make_shared<QHash<QString, qsizetype>>();
    for (int c = 0; c < columns; ++c)
        positions->insert(rs.fieldName(c), c); // a repeated name reads as its last column
    // Starts at the current row without rewinding and leaves the recordset at its end.
    for (; !rs.eof(); rs.moveNext()) {
        QList<QVariant> values;
        values.reserve(columns);
        for (int c = 0; c < columns; ++c)
            values.append(rs.field(c));
        rows.emplace_back(positions, std::move(values));
    }
    return rows;
}

} // namespace reports
