#pragma once
// A report work table of PRINT.MDB (swgene::gPrintDB) while a fill writes it: emptied and
// filled inside one transaction, so that a list costs one disk flush and a failed fill
// leaves the table as it was, and opened so that no one else writes it meanwhile.

#include "platform/dao/recordset.h"
#include "platform/dao/row_writer.h"
#include "platform/dao/workspace.h"
#include "reports/source_row.h"

#include <functional>
#include <optional>
#include <vector>

namespace reports {

class WorkTable {
public:
    explicit WorkTable(const QString& table);
    ~WorkTable(); // rolls back what was not finished
    WorkTable(const WorkTable&) = delete;
    WorkTable& operator=(const WorkTable&) = delete;

    // Appends one row; the keys are column numbers (1 = フィールド1).
    void add(const WorkRow& row);
    // Appends the rows in order.
    void addAll(const std::vector<WorkRow>& rows);
    // Appends one row whose keys are 0-based column positions (0 = フィールド1).
    void addByPosition(const WorkRow& row);
    // The table's insert of one row, every column by 0-based position, for fills that bind
    // their values themselves; run() appends the row.
    dao::RowWriter& writer() { return *insert_; }
    // Commits the rows and closes the table.
    void finish();

private:
    // Appends one row whose keys number the columns from firstColumnKey (the first column).
    void addNumbered(const WorkRow& row, int firstColumnKey);

    dao::Transaction transaction_;
    dao::Recordset rs_; // held open: no one else writes the table meanwhile
    std::optional<dao::RowWriter> insert_; // one row, every column: one statement serves every row
};

// Every row of a recordset from its current one (a fresh recordset: all), as plain rows.
std::vector<MapRow> readAll(dao::Recordset& rs);

// Every row a query of the open meet gives for its parameters, read in one pass.
std::vector<MapRow> readMeetRows(const QString& sql, const QVariantList& params);

// Calls `each` with every row the query gives, one at a time as it is read: a long list
// is never held in memory whole. The rows are those readMeetRows gives.
void forEachMeetRow(const QString& sql, const QVariantList& params, const std::function<void(const MapRow&)>& each);

// Calls `each` with every swimmer of 選手マスター numbered `first` to `last`, every column, in
// number order, read a batch at a time (readSwimmersInBatches): another terminal's save waits
// for one batch, not for the register.
void forEachSwimmerRow(int first, int last, const std::function<void(const MapRow&)>& each);

} // namespace reports
