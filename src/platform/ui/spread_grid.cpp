/*
 * Maps the callers' numbering, rows and columns from 1 with row 0 as the header, onto the table
 * widget's own from 0. Cell items are made only when a text is first written, so reading has to
 * allow for cells that have none.
 */
#include "platform/ui/spread_grid.h"

#include <QHeaderView>

#include <algorithm>

namespace ui {

SpreadGrid::SpreadGrid(int columns, QWidget* parent) : QTableWidget(0, columns, parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setVisible(false);
}

void SpreadGrid::setMaxRows(int rows) { setRowCount(std::max(0, rows)); }

void SpreadGrid::setText(int row, int column, const QString& text)
{
    if (column < 1 || column > columnCount())
        return;
    if (row == 0) {
        setHorizontalHeaderItem(column - 1, new QTableWidgetItem(text));
        return;
    }
    // Writing below the last row grows the grid: row 5 written into a grid of 2 rows leaves 5.
    if (row > rowCount())
        setRowCount(row);
    if (QTableWidgetItem* cell = item(row - 1, column - 1))
        cell->setText(text);
    else
        setItem(row - 1, column - 1, new QTableWidgetItem(text));
}

QString SpreadGrid::text(int row, int column) const
{
    const QTableWidgetItem* cell = row == 0 ? horizontalHeaderItem(column - 1) : item(row - 1, column - 1);
    return cell != nullptr ? cell->text() : QString();
}

std::vector<int> SpreadGrid::selectedRowNumbers() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row() + 1);
    // The selection model promises no row order, so the numbers are sorted to run top to bottom.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void SpreadGrid::setActiveRow(int row)
{
    // NoUpdate moves the current cell without touching the selected rows. With no current column
    // yet (-1) the first is taken.
    if (row >= 1 && row <= rowCount())
        setCurrentCell(row - 1, currentColumn() < 0 ? 0 : currentColumn(), QItemSelectionModel::NoUpdate);
}

} // namespace ui
