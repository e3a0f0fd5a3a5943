#pragma once
// The spreadsheet grid of the point screens: cell texts by row and column (row 0 is the
// header, columns from 1), a settable number of rows, several rows selectable, the selected
// rows read in order from the top and an active row.

#include <QTableWidget>

#include <vector>

namespace ui {

class SpreadGrid : public QTableWidget {
    Q_OBJECT

public:
    SpreadGrid(int columns, QWidget* parent = nullptr);

    void setMaxRows(int rows);
    int maxRows() const { return rowCount(); }

    // Row 0 sets or reads the header; a cell outside the grid reads as empty.
    void setText(int row, int column, const QString& text);
    QString text(int row, int column) const;

    // The selected rows (from 1), top to bottom.
    std::vector<int> selectedRowNumbers() const;
    void setActiveRow(int row);
    int activeRow() const { return currentRow() + 1; }
};

} // namespace ui
