/*
 * Edits the fixed-width rows of the manual entry and finds a row by its code. Each change function
 * picks the total columns that depend on the edited one, and carry moves them by the difference
 * between the old and the new value before it stores the typed text. A changed subtotal moves
 * every total kept; a changed total moves at most its class counterpart.
 */
#include "points/manual_rows.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/swgene.h"
#include "points/point_options.h"
#include "points/point_text.h"
#include "points/target_code.h"

#include <optional>
#include <vector>

namespace points {

namespace {

struct Adjustment {
    int at;
    QString text;
};

// X becomes X - old + new; below zero leaves it blank; nothing past 9999.9.
std::optional<QString> adjusted(const QString& row, int at, int oldTenths, int newTenths)
{
    // A total of 120 with its subtotal going from 50 to 70 gives 140, written as 14.0. The sum is
    // made in long long so that it cannot overflow before the limits are tested.
    const long long value = static_cast<long long>(pointTenths(rowValue(row, at))) - oldTenths + newTenths;
    if (value < 0)
        return QString(6, QLatin1Char(' '));
    if (value > kMaxStoredTenths)
        return std::nullopt;
    return manualPointText(static_cast<int>(value));
}

// Applies the adjustments of the columns `at` and then the typed text at `edited`, or
// nothing when one of them does not fit.
bool carry(QString& row, const std::vector<int>& columns, int edited, const QString& typed)
{
    // Read before anything is written, since the edited column still holds the old value.
    const int oldTenths = pointTenths(rowValue(row, edited));
    const int newTenths = pointTenths(typed);
    // The new texts are collected first and written only when all of them fit, so a refused change
    // leaves the row untouched.
    std::vector<Adjustment> changes;
    for (int at : columns) {
        const std::optional<QString> text = adjusted(row, at, oldTenths, newTenths);
        if (!text)
            return false;
        changes.push_back({at, *text});
    }
    for (const Adjustment& change : changes)
        SUB_ByteMidSet(row, change.at, change.text);
    SUB_ByteMidSet(row, edited, typedColumn(typed));
    return true;
}

bool overallKept(short grouping) { return grouping == 1 || grouping == 3; }
bool sexKept(short grouping) { return grouping == 2 || grouping == 3; }

} // namespace

ManualSettings ManualSettings::fromSysd()
{
    // Filled by position, so the order must follow the members' declaration.
    return {swgene::gSysd[42].toString(), sysdShort(43, 1), sysdShort(44, 1), swgene::gSysd[1].toBool()};
}

QString manualPointText(int tenths)
{
    // 75 becomes 7.5 with three blanks in front. The value must not be negative, or the remainder
    // would bring its own sign; adjusted sorts such values out beforehand.
    return (QString::number(tenths / 10) + QLatin1Char('.') + QString::number(tenths % 10)).rightJustified(6, QLatin1Char(' '));
}

QString blankManualRow() { return QString(kManualRowBytes, QLatin1Char(' ')); }

QString rowValue(const QString& row, int at) { return FNC_ByteMid(row, at, 6); }

// Pads short text on the left and keeps the last six characters of longer text.
QString typedColumn(const QString& typed) { return (QString(6, QLatin1Char(' ')) + typed).right(6); }

bool SUB_SubtotalChange(QString& row, const QString& typed, const ManualSettings& settings)
{
    std::vector<int> columns;
    if (overallKept(settings.grouping)) {
        columns.push_back(kOverallAt);
        if (settings.division)
            columns.push_back(kClassOverallAt);
    }
    if (sexKept(settings.grouping)) {
        columns.push_back(kSexTotalAt);
        if (settings.division)
            columns.push_back(kClassSexAt);
    }
    return carry(row, columns, kSubtotalAt, typed);
}

bool SUB_SexTotalChange(QString& row, const QString& typed, const ManualSettings& settings)
{
    std::vector<int> columns;
    if (sexKept(settings.grouping) && settings.division)
        columns.push_back(kClassSexAt);
    return carry(row, columns, kSexTotalAt, typed);
}

bool SUB_OverallTotalChange(QString& row, const QString& typed, const ManualSettings& settings)
{
    std::vector<int> columns;
    if (settings.grouping == 3 && settings.division)
        columns.push_back(kClassOverallAt);
    return carry(row, columns, kOverallAt, typed);
}

int findListedRow(const std::vector<QString>& rows, const QString& typed, short unit)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString code = FNC_ByteMid(rows[i], kCodeAt, 20);
        // Search codes are compared in folded form, other units as numbers, so a typed 7 finds a
        // code stored with leading blanks.
        const bool match = unit == 4 ? foldedTarget(code.trimmed()) == foldedTarget(typed.trimmed())
                                     : FNC_StrToInt(code) == FNC_StrToInt(typed);
        if (match)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace points
