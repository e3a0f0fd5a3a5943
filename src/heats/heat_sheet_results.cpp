#include "heats/heat_sheet_results.h"

#include "common/conversion.h"
#include "heats/heat_sheet_entry_time.h"
#include "platform/dao/recordset.h"

#include <QStringList>

namespace heats {

namespace {

int reasonStatus(const dao::Recordset& rows)
{
    return FNC_FieldConv(rows.field(QStringLiteral("事由入力ステータス")), kFieldInteger, 0).toInt();
}

} // namespace

bool holdsResult(const dao::Recordset& rows)
{
    const auto filled = [&rows](const QString& field) { return !rows.field(field).toString().trimmed().isEmpty(); };
    return reasonStatus(rows) != 0 || filled(QStringLiteral("ゴール")) || filled(QStringLiteral("中間記録"));
}

QString resultShown(const dao::Recordset& rows)
{
    const QString goal = shownSeatTime(rows.field(QStringLiteral("ゴール"))).trimmed();
    if (!goal.isEmpty())
        return goal;
    // The stored statuses 1..4.
    static const QStringList reasons{QString(), QStringLiteral("棄権"), QStringLiteral("失格"), QStringLiteral("途中棄権"),
                                     QStringLiteral("OPEN")};
    const int status = reasonStatus(rows);
    if (status > 0 && status < reasons.size())
        return reasons.at(status);
    return rows.field(QStringLiteral("中間記録")).toString().trimmed();
}

} // namespace heats
