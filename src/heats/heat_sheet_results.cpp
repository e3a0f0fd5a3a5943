#include "heats/heat_sheet_results.h"

#include "common/conversion.h"
#include "heats/heat_sheet_entry_time.h"

#include <QStringList>

namespace heats {

namespace {

int reasonStatus(const std::vector<QVariant>& row, const ResultColumns& at)
{
    return FNC_FieldConv(fieldAt(row, at.status), kFieldInteger, 0).toInt();
}

bool filled(const std::vector<QVariant>& row, std::size_t column)
{
    return !fieldAt(row, column).toString().trimmed().isEmpty();
}

} // namespace

bool holdsResult(const std::vector<QVariant>& row, const ResultColumns& at)
{
    return reasonStatus(row, at) != 0 || filled(row, at.goal) || filled(row, at.split);
}

QString resultShown(const std::vector<QVariant>& row, const ResultColumns& at)
{
    const QString goal = shownSeatTime(fieldAt(row, at.goal)).trimmed();
    if (!goal.isEmpty())
        return goal;
    // The stored statuses 1..4.
    static const QStringList reasons{QString(), QStringLiteral("棄権"), QStringLiteral("失格"), QStringLiteral("途中棄権"),
                                     QStringLiteral("OPEN")};
    const int status = reasonStatus(row, at);
    if (status > 0 && status < reasons.size())
        return reasons.at(status);
    return fieldAt(row, at.split).toString().trimmed();
}

} // namespace heats
