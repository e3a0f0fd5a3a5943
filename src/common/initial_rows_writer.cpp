#include "common/initial_rows_writer.h"

#include "common/conversion.h"
#include "common/initial_rows.h"
#include "common/settings_errors.h"
#include "common/swgene.h"
#include "platform/dao/workspace.h"

#include <optional>

namespace {

bool addRows(const QString& table, const std::vector<initial::Row>& rows, const QString& title,
             const QString& dataLine)
{
    if (!swgene::gWs || !swgene::gDB)
        return false;
    std::optional<dao::Transaction> level;
    dao::Recordset rs;
    const bool opened = settingsdb::editorStep(
        [&] {
            level.emplace(*swgene::gWs);
            rs = swgene::gDB->openRecordset(table, dao::RecordsetType::Table, dao::RecordsetOption::DenyWrite);
            rs.setLockEdits(false);
        },
        title, dataLine);
    if (!opened)
        return false;
    for (const initial::Row& row : rows) {
        const bool saved = settingsdb::editorStep(
            [&] {
                rs.addNew();
                for (const auto& [field, value] : row)
                    rs.setField(field, value);
                rs.update();
            },
            title, dataLine, &rs);
        if (!saved)
            return false; // the level rolls back as it goes out of scope
    }
    rs.close();
    return settingsdb::editorStep([&] { level->commit(); }, title, dataLine);
}

// The meet number as the two digits of its folder.
QString meetNumberText()
{
    return QStringLiteral("%1").arg(FNC_StrToInt(swgene::gDBNo), 2, 10, QLatin1Char('0'));
}

} // namespace

bool 大会設定初期値投入(bool bClass, const QString& sMeetName)
{
    return addRows(QStringLiteral("大会設定"), initial::meetSettingsRows(bClass, sMeetName, meetNumberText()),
                   QStringLiteral("大会設定初期値投入"), settingsdb::dataLine("大会設定データ"));
}

bool レーンボックス初期値投入()
{
    return addRows(QStringLiteral("レーンボックス"), initial::laneBoxRows(), QStringLiteral("レーンボックス初期値投入"),
                   settingsdb::dataLine("レーンボックスデータ"));
}

bool 新記録名称初期値投入(bool bClass)
{
    return addRows(QStringLiteral("新記録名称"), initial::recordNameRows(bClass), QStringLiteral("新記録名称初期値投入"),
                   settingsdb::dataLine("新記録名称データ"));
}

bool ポイントシステム設定初期値投入()
{
    return addRows(QStringLiteral("SWPSYS"), initial::pointOptionRows(), QStringLiteral("ポイントシステム設定初期値投入"),
                   settingsdb::dataLine("ポイントシステム設定データ"));
}
