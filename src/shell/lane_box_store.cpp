/*
 * Moves the lane-box rows between the meet's table and memory, with each access run inside a
 * database procedure that deals with errors. Reading walks the table by its primary key; saving
 * clears the table and writes the assignment's rows again within one transaction. Both need the
 * meet database to be open already.
 */
#include "shell/lane_box_store.h"

#include "common/db_procedure.h"
#include "common/db_tools.h"
#include "common/swgene.h"

#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

namespace shell {
namespace {

const QString kTable = QStringLiteral("レーンボックス");

void nameTheData(DbProcedure& proc)
{
    proc.setDataLine(dberr::dataLine(QStringLiteral("レーンボックスデータ")));
}

} // namespace

std::optional<std::vector<LaneBoxRow>> readLaneBoxes(const QString& title)
{
    std::vector<LaneBoxRow> rows;
    DbProcedure proc(title);
    nameTheData(proc);
    const bool read = proc.run([&] {
        dao::Recordset rs = swgene::gDB->openRecordset(kTable, dao::RecordsetType::Table,
                                                       dao::RecordsetOption::ReadOnly);
        // Leaves `rows` empty while the run still counts as done, so the caller gets an empty list
        // here and nullopt for a failed read. It also keeps moveFirst off an empty table.
        if (FNC_RecordCount(rs) < 1)
            return; // no rows: the caller says so
        rs.setIndex(QStringLiteral("PrimaryKey"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QVariant box = rs.field(QStringLiteral("レーンボックス"));
            rows.push_back({rs.field(QStringLiteral("番号")).toInt(),
                            box.isNull() ? std::nullopt : std::optional<int>(box.toInt()),
                            rs.field(QStringLiteral("班組使用水路")).toBool()});
        }
        rs.close();
    });
    if (!read)
        return std::nullopt;
    return rows;
}

bool saveLaneBoxes(const LaneBoxAssignment& assignment, const QString& title)
{
    DbProcedure proc(title, DbProcedure::Kind::Editor);
    nameTheData(proc);
    proc.setOtherErrorIcon(ui::MsgIcon::Critical);
    return proc.run([&] {
        proc.beginTrans();
        // Cleared inside the transaction, so the old rows come back if writing a new one fails.
        proc.step([] { SUB_MeetTableClear(kTable); });
        dao::Recordset rs = swgene::gDB->openRecordset(kTable, dao::RecordsetType::Table);
        // Optimistic locking: the lock is taken at update rather than for the whole edit.
        rs.setLockEdits(false);
        for (const LaneBoxRow& row : assignment.rows())
            proc.step(
                [&] {
                    rs.addNew();
                    rs.setField(QStringLiteral("番号"), row.course);
                    rs.setField(QStringLiteral("レーンボックス"), row.box.value_or(0));
                    rs.setField(QStringLiteral("班組使用水路"), row.usable);
                    rs.update();
                },
                &rs);
        rs.close();
        proc.commitTrans();
    });
}

} // namespace shell
