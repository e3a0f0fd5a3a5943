/*
 * Sorts a block of grid rows by copying their texts out, ordering the copies and writing them back
 * over the same rows. Only texts move: the cell items, the selection and the active row stay where
 * they were.
 */
#include "platform/ui/spread_grid_sort.h"

#include "platform/ui/spread_grid.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace ui {

namespace {

std::optional<double> numberOf(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// -1, 0 or 1 as a comes before, with or after b in ascending order.
int compareCells(const QString& a, const QString& b)
{
    const std::optional<double> x = numberOf(a);
    const std::optional<double> y = numberOf(b);
    // As numbers "9" comes before "10"; against "9a" the text rule applies and "10" comes first.
    if (x && y)
        return *x < *y ? -1 : *x > *y ? 1 : 0;
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

} // namespace

void sortRows(SpreadGrid& grid, int first, int last, const std::vector<SortKey>& keys)
{
    // Cut to the grid's last row, since setText would otherwise add rows. A first row below 1
    // would draw the header into the sort.
    last = std::min(last, grid.maxRows());
    if (first < 1 || last <= first)
        return;
    const int columns = grid.columnCount();
    std::vector<QStringList> rows;
    for (int r = first; r <= last; ++r) {
        QStringList cells;
        for (int c = 1; c <= columns; ++c)
            cells << grid.text(r, c);
        rows.push_back(cells);
    }
    std::stable_sort(rows.begin(), rows.end(), [&](const QStringList& a, const QStringList& b) {
        for (const SortKey& key : keys) {
            // A key column outside the grid gives an empty text in each row, so it ties and the
            // next key decides.
            const int c = compareCells(a.value(key.column - 1), b.value(key.column - 1));
            if (c != 0)
                return key.ascending ? c < 0 : c > 0;
        }
        return false;
    });
    for (int r = first; r <= last; ++r)
        for (int c = 1; c <= columns; ++c)
            grid.setText(r, c, rows[size_t(r - first)][c - 1]);
}

} // namespace ui
