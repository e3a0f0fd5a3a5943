/*
 * Decides from a lane row as read whether it carries a result, and picks the one text that stands
 * for it. A column the table lacks reads as an empty value, since kNoColumn lies beyond the end of
 * the row.
 */
#include "heats/heat_sheet_results.h"

#include "common/conversion.h"
#include "heats/heat_sheet_entry_time.h"

#include <QStringList>

#include <algorithm>

namespace heats {

namespace {

int reasonStatus(const std::vector<QVariant>& row, const ResultColumns& at)
{
    return fieldInteger(fieldAt(row, at.status));
}

// A field holding more than white space; a text is looked at in place.
bool filled(const std::vector<QVariant>& row, std::size_t column)
{
    const QVariant& value = fieldAt(row, column);
    if (value.typeId() != QMetaType::QString)
        return !value.toString().trimmed().isEmpty();
    // An empty text has no character that fails the test, so it counts as not filled.
    const auto& text = *static_cast<const QString*>(value.constData());
    return !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

} // namespace

bool holdsResult(const std::vector<QVariant>& row, const ResultColumns& at)
{
    return reasonStatus(row, at) != 0 || filled(row, at.goal) || filled(row, at.split);
}

QString resultShown(const std::vector<QVariant>& row, const ResultColumns& at)
{
    // A goal time wins even when the row also has a reason.
    const QString goal = shownSeatTime(fieldAt(row, at.goal)).trimmed();
    if (!goal.isEmpty())
        return goal;
    // The stored statuses 1..4.
    static const QStringList reasons{QString(), QStringLiteral("棄権"), QStringLiteral("失格"), QStringLiteral("途中棄権"),
                                     QStringLiteral("OPEN")};
    const int status = reasonStatus(row, at);
    // The list has five entries, so 1 to 4 name a reason; 0 or an unknown status such as 7 falls
    // through to the split.
    if (status > 0 && status < reasons.size())
        return reasons.at(status);
    return fieldAt(row, at.split).toString().trimmed();
}

} // namespace heats
