/*
 * Turns the stored meet period into a first date and a day count, then checks the operator's two
 * day numbers against that count.
 */
#include "print/cover_days.h"

#include "common/conversion.h"

#include <QVariant>

#include <algorithm>

namespace print {

bool periodSet(const QVariant& start, const QVariant& end)
{
    return !start.isNull() && !end.isNull() && !start.toString().isEmpty() && !end.toString().isEmpty();
}

CoverPeriod coverPeriod(const QString& start, const QString& end)
{
    const QDate first = QDate::fromString(start.trimmed(), QStringLiteral("yyyy/MM/dd"));
    const QDate last = QDate::fromString(end.trimmed(), QStringLiteral("yyyy/MM/dd"));
    if (!first.isValid() || !last.isValid())
        return {};
    // Both ends count: 07/01 to 07/03 is 2 + 1 = 3 days. An end before the start clamps to 0.
    const qint64 days = first.daysTo(last) + 1;
    return {first, static_cast<int>(std::clamp<qint64>(days, 0, 365))};
}

std::variant<CoverRange, QString> coverRange(const QString& firstBox, const QString& lastBox, int days)
{
    CoverRange range{1, days};
    const QString boxes[2] = {firstBox, lastBox};
    for (int i = 0; i < 2; ++i) {
        const int n = FNC_StrToInt(boxes[i]);
        if (n < 1)
            continue;
        if (n > days)
            return QStringLiteral("開催日数の範囲を超えています。");
        (i == 0 ? range.first : range.last) = n;
    }
    // With days 0 and empty boxes the range is still 1 to 0 and is refused here, so a returned
    // range holds at least one day.
    if (range.last < range.first)
        return QStringLiteral("範囲を確認してください。");
    return range;
}

} // namespace print
