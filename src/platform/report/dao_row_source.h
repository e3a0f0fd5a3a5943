#pragma once
// Reads a report's work table from its data file (PRINT.MDB) through the database layer.

#include "platform/report/row_table.h"

namespace report {

class DaoRowSource : public RowSource {
public:
    explicit DaoRowSource(QString dataFile) : dataFile_(std::move(dataFile)) {}

    // Opens the data file shared and read-only, reads every row of the table in stored
    // order and closes it again. A database error becomes a ReportError (DataUnreadable)
    // whose text carries the engine's text and number.
    RowTable read(const QString& table) override;

private:
    QString dataFile_;
};

} // namespace report
