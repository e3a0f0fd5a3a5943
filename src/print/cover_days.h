#pragma once
// The days of the meet a cover-page run prints: the meet period counted in days (at most
// 365, none while the period is not set) and the range the operator gives in day numbers,
// an empty box (or 0 or less) standing for the first or the last day.

#include <QDate>
#include <QString>
#include <QVariant>

#include <variant>

namespace print {

struct CoverPeriod {
    QDate first;
    int days = 0; // 0: no day can be printed
};

// From the stored 始期間 and 終期間 ("yyyy/mm/dd"); no days when either is not a date.
CoverPeriod coverPeriod(const QString& start, const QString& end);
// False while 始期間 or 終期間 is null or empty: the screen offers to set the period.
bool periodSet(const QVariant& start, const QVariant& end);

struct CoverRange {
    int first = 1;
    int last = 0;
};

// The days to print, or the message that refuses the range.
std::variant<CoverRange, QString> coverRange(const QString& firstBox, const QString& lastBox, int days);

} // namespace print
