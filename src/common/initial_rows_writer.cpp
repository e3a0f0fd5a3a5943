/*
 * Writes the starting rows into the open meet. Each public function picks its table, its rows and
 * the texts for messages, then hands them to one shared routine that opens the table, adds the
 * rows and commits. The rows come ready made from the initial namespace, so a changed default
 * belongs there and not here.
 */
#include "common/initial_rows_writer.h"

#include "common/conversion.h"
#include "common/initial_rows.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "platform/dao/database.h"

namespace {

bool addRows(const QString& table, const std::vector<initial::Row>& rows, const QString& title,
             const QString& dataName)
{
    // Without an open workspace and database the answer is false before any DbProcedure exists, so
    // this refusal shows no box.
    if (!swgene::gWs || !swgene::gDB)
        return false;
    DbProcedure proc(title, DbProcedure::Kind::Editor);
    proc.setDataLine(dberr::dataLine(dataName));
    return proc.run([&] {
        // The transaction starts before the table is opened and is committed after it is closed,
        // so all rows of the call belong to it.
        proc.beginTrans();
        dao::Recordset rs =
            swgene::gDB->openRecordset(table, dao::RecordsetType::Table, dao::RecordsetOption::DenyWrite);
        rs.setLockEdits(false);
        // Each row is a step of its own, from addNew to update, rather than the whole table being
        // one step.
        for (const initial::Row& row : rows)
            proc.step(
                [&] {
                    rs.addNew();
                    for (const auto& [field, value] : row)
                        rs.setField(field, value);
                    rs.update();
                },
                &rs);
        rs.close();
        proc.commitTrans();
    });
}

// The meet number as the two digits of its folder.
QString meetNumberText()
{
    // Padded with zeros to at least two digits: 7 gives "07", 12 stays "12".
    return QStringLiteral("%1").arg(FNC_StrToInt(swgene::gDBNo), 2, 10, QLatin1Char('0'));
}

} // namespace

bool 大会設定初期値投入(bool bClass, const QString& sMeetName)
{
    return addRows(QStringLiteral("大会設定"), initial::meetSettingsRows(bClass, sMeetName, meetNumberText()),
                   QStringLiteral("大会設定初期値投入"), QStringLiteral("大会設定データ"));
}

bool レーンボックス初期値投入()
{
    return addRows(QStringLiteral("レーンボックス"), initial::laneBoxRows(), QStringLiteral("レーンボックス初期値投入"),
                   QStringLiteral("レーンボックスデータ"));
}

bool 新記録名称初期値投入(bool bClass, bool bGeneralOnly)
{
    std::vector<initial::Row> rows = initial::recordNameRows(bClass);
    // The filter runs after the rows are built with bClass, so the general list still follows the
    // class setting: with classes 109 rows shrink to 10, and number 6 among them stays blank.
    if (bGeneralOnly)
        std::erase_if(rows, [](const initial::Row& row) { return !initial::isGeneralRecordName(row); });
    return addRows(QStringLiteral("新記録名称"), rows, QStringLiteral("新記録名称初期値投入"),
                   QStringLiteral("新記録名称データ"));
}

bool ポイントシステム設定初期値投入()
{
    return addRows(QStringLiteral("SWPSYS"), initial::pointOptionRows(), QStringLiteral("ポイントシステム設定初期値投入"),
                   QStringLiteral("ポイントシステム設定データ"));
}
