/*
 * Copies a whole table into a RowTable in memory, so the caller works on the rows after the
 * database is closed, and turns database errors into ReportError.
 */
#include "platform/report/dao_row_source.h"

#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/report/report_control.h"
#include "platform/report/report_error.h"

namespace report {

RowTable DaoRowSource::read(const QString& table)
{
    try {
        auto database = dao::Database::open(dataFile_, false, true);
        dao::Recordset rs = database->openRecordset(table, dao::RecordsetType::Snapshot);
        RowTable rows;
        const int columns = rs.fieldCount();
        for (int c = 0; c < columns; ++c)
            rows.columns << rs.fieldName(c);
        // The count only sizes the buffer; the loop runs to eof, so a low count loses no rows.
        rows.rows.reserve(rs.recordCount());
        for (; !rs.eof(); rs.moveNext()) {
            // Cells follow the order of rows.columns, so one index serves both a column's name and
            // its value.
            std::vector<QVariant> row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row.push_back(rs.field(c));
            rows.rows.push_back(std::move(row));
        }
        rs.close();
        database->close();
        return rows;
    } catch (const dao::DaoError& error) {
        // Only dao::DaoError is translated; other exceptions pass through unchanged.
        throw ReportError(ReportErrorNumber::DataUnreadable,
                          QStringLiteral("ワークテーブル「%1」を読めません（%2）: %3 (%4)")
                              .arg(table, dataFile_, error.text())
                              .arg(error.number()));
    }
}

RowSourceFactory defaultRowSourceFactory()
{
    return [](const QString& dataFile) { return std::make_unique<DaoRowSource>(dataFile); };
}

} // namespace report
