#include "heats/heat_sheet_results.h"

#include "common/conversion.h"
#include "heats/heat_sheet_entry_time.h"

#include <QStringList>

namespace heats {

namespace {

int reasonStatus(const RowField& field)
{
    return FNC_FieldConv(field(QStringLiteral("事由入力ステータス")), kFieldInteger, 0).toInt();
}

} // namespace

bool holdsResult(const RowField& field)
{
    const auto filled = [&field](const QString& name) { return !field(name).toString().trimmed().isEmpty(); };
    return reasonStatus(field) != 0 || filled(QStringLiteral("ゴール")) || filled(QStringLiteral("中間記録"));
}

QString resultShown(const RowField& field)
{
    const QString goal = shownSeatTime(field(QStringLiteral("ゴール"))).trimmed();
    if (!goal.isEmpty())
        return goal;
    // The stored statuses 1..4.
    static const QStringList reasons{QString(), QStringLiteral("棄権"), QStringLiteral("失格"), QStringLiteral("途中棄権"),
                                     QStringLiteral("OPEN")};
    const int status = reasonStatus(field);
    if (status > 0 && status < reasons.size())
        return reasons.at(status);
    return field(QStringLiteral("中間記録")).toString().trimmed();
}

} // namespace heats
