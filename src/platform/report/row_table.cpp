/*
 * Finds columns by a normalised name, sorts rows by cell values of mixed types and serves tables
 * held in memory. Column and table lookups both go through columnKey, so names that differ only in
 * case, width or outer spaces match everywhere.
 */
#include "platform/report/row_table.h"

#include "platform/report/report_error.h"

#include <algorithm>

namespace report {

QString columnKey(const QString& name)
{
    // Trims, folds full-width forms to their plain ones and then folds case: " Ａb " becomes "ab".
    return name.trimmed().normalized(QString::NormalizationForm_KC).toCaseFolded();
}

int RowTable::columnIndex(const QString& name) const
{
    const QString key = columnKey(name);
    for (int i = 0; i < columns.size(); ++i) {
        // With two columns of the same key, the first one wins.
        if (columnKey(columns[i]) == key)
            return i;
    }
    return -1;
}

namespace {

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Three-way comparison of two cell values for sorting.
int compareCells(const QVariant& a, const QVariant& b)
{
    // Nulls are settled first, since converting them would make them look like 0 or an empty text.
    const bool aNull = a.isNull(), bNull = b.isNull();
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    // Work-table columns carry no fixed type: a number written as text still sorts as a number.
    bool aNumber = isNumber(a), bNumber = isNumber(b);
    const double x = aNumber ? a.toDouble() : a.toString().trimmed().toDouble(&aNumber);
    const double y = bNumber ? b.toDouble() : b.toString().trimmed().toDouble(&bNumber);
    if (aNumber && bNumber)
        return x < y ? -1 : (x > y ? 1 : 0);
    // Comparing such a pair as text could form a circle: 2 < 10 by value, but "10" < "1a" and "1a"
    // < "2" as texts. std::stable_sort needs an order without circles.
    if (aNumber != bNumber)
        return aNumber ? -1 : 1; // numbers before other texts keeps the order consistent
    return QString::compare(a.toString(), b.toString());
}

} // namespace

// Each index must be valid for every row, as cells are read without a range check; prepareReport
// rejects unknown columns beforehand.
void RowTable::sortBy(const std::vector<int>& columnIndexes)
{
    if (columnIndexes.empty())
        return;
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& left, const auto& right) {
        for (int c : columnIndexes) {
            const int order = compareCells(left[c], right[c]);
            // A later column decides only when all earlier ones are equal.
            if (order != 0)
                return order < 0;
        }
        return false;
    });
}

void MemoryRowSource::add(const QString& table, RowTable rows)
{
    tables_.emplace_back(table, std::move(rows));
}

RowTable MemoryRowSource::read(const QString& table)
{
    for (const auto& [name, rows] : tables_) {
        // Returns a copy, so the same table can be read again; if a name was added twice, the
        // first table is used.
        if (columnKey(name) == columnKey(table))
            return rows;
    }
    throw ReportError(ReportErrorNumber::DataUnreadable,
                      QStringLiteral("ワークテーブル「%1」がありません。").arg(table));
}

} // namespace report
