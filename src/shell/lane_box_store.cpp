#include "shell/lane_box_store.h"

#include "common/swgene.h"

#include "platform/dao/dao_error.h"
#include "platform/dao/workspace.h"

namespace shell {
namespace {

const QString kTable = QStringLiteral("レーンボックス");

QString withDataLine(const dao::DaoError& error)
{
    const int n = error.number();
    if (n == 3008 || n == 3189 || n == 3261)
        return error.text() + QStringLiteral("\r(対象：レーンボックスデータ)");
    if (n == dao::err::Duplicate || n == dao::err::LockedByOther)
        return QStringLiteral("他の端末がデータを扱っているため処理しませんでした。");
    return error.text();
}

} // namespace

LaneBoxRead readLaneBoxes()
{
    LaneBoxRead out;
    try {
        dao::Recordset rs = swgene::gDB->openRecordset(kTable, dao::RecordsetType::Table,
                                                       dao::RecordsetOption::ReadOnly);
        rs.setIndex(QStringLiteral("PrimaryKey"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QVariant box = rs.field(QStringLiteral("レーンボックス"));
            out.rows.push_back({rs.field(QStringLiteral("番号")).toInt(),
                                box.isNull() ? std::nullopt : std::optional<int>(box.toInt()),
                                rs.field(QStringLiteral("班組使用水路")).toBool()});
        }
    } catch (const dao::DaoError& error) {
        if (error.number() != dao::err::NoCurrentRecord) {
            out.error = error.number();
            out.text = withDataLine(error);
        }
    }
    return out;
}

LaneBoxSave saveLaneBoxes(const LaneBoxAssignment& assignment)
{
    try {
        dao::Transaction transaction(*swgene::gWs);
        swgene::gDB->execute(QStringLiteral("DELETE FROM ") + kTable);
        dao::Recordset rs = swgene::gDB->openRecordset(kTable, dao::RecordsetType::Table);
        rs.setLockEdits(false);
        for (const LaneBoxRow& row : assignment.rows()) {
            rs.addNew();
            rs.setField(QStringLiteral("番号"), row.course);
            rs.setField(QStringLiteral("レーンボックス"), row.box.value_or(0));
            rs.setField(QStringLiteral("班組使用水路"), row.usable);
            rs.update();
        }
        rs.close();
        transaction.commit();
        return {};
    } catch (const dao::DaoError& error) {
        return {error.number(), withDataLine(error)};
    }
}

} // namespace shell
