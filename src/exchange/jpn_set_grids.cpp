/*
 * Builds the pool-condition and class-name tables and converts pool rows between cells and
 * GamesPoolRow. Days are held by a combo box in column 0 and the other values by text items, so
 * poolRowOf and setPoolRow must mirror each other and both depend on the widgets makePoolGrid
 * installs.
 */
#include "exchange/jpn_set_grids.h"
#include "platform/ui/field_text_delegate.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

namespace exchange {

namespace {

// A cell that was never filled has no item at all; it reads as empty text.
QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text().trimmed() : QString();
}

void setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    grid->setItem(row, column, new QTableWidgetItem(text));
}

// Empty text, non-numbers and values outside -99 to 99 all become "no value": "25.5" is kept,
// "120" is not.
std::optional<double> temperatureOf(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && v >= -99 && v <= 99 ? std::optional<double>(v) : std::nullopt;
}

QString temperatureShown(const std::optional<double>& v)
{
    return v ? QString::number(*v, 'f', 1) : QString();
}

} // namespace

QTableWidget* makePoolGrid(QWidget* parent)
{
    auto* grid = new QTableWidget(20, 4, parent);
    grid->setItemDelegate(new ui::FieldTextDelegate(grid));
    grid->setHorizontalHeaderLabels({QStringLiteral("日数"), QStringLiteral("時間"), QStringLiteral("水温"), QStringLiteral("室温")});
    const QString full = QStringLiteral("０１２３４５６７８９");
    for (int row = 0; row < 20; ++row) {
        auto* day = new QComboBox(grid);
        // The table of full-width digits covers single digits only, so day 10 is written out. The
        // leading full-width blank on days 1 to 9 lines them up with it.
        for (int d = 1; d <= 10; ++d)
            day->addItem(d < 10 ? QStringLiteral("　%1日目").arg(full.at(d)) : QStringLiteral("１０日目"));
        day->setCurrentIndex(-1);
        // Every row needs this combo box: poolRowOf and setPoolRow cast the cell widget without
        // testing it.
        grid->setCellWidget(row, 0, day);
    }
    return grid;
}

QTableWidget* makeClassGrid(QWidget* parent)
{
    auto* grid = new QTableWidget(0, 2, parent);
    grid->setItemDelegateForColumn(1, new ui::FieldTextDelegate(grid, sjis::TextLimit::characters(20)));
    grid->setHorizontalHeaderLabels({QStringLiteral("番号"), QStringLiteral("名称")});
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

GamesPoolRow poolRowOf(const QTableWidget* grid, int row)
{
    GamesPoolRow r;
    // No selection is index -1 and becomes day 0; index 0 becomes day 1 and index 9 day 10.
    // setPoolRow subtracts the 1 again.
    r.day = short(static_cast<QComboBox*>(grid->cellWidget(row, 0))->currentIndex() + 1);
    r.time = cellText(grid, row, 1);
    r.water = temperatureOf(cellText(grid, row, 2));
    r.air = temperatureOf(cellText(grid, row, 3));
    return r;
}

void setPoolRow(QTableWidget* grid, int row, const GamesPoolRow& values, bool timeRightAligned)
{
    static_cast<QComboBox*>(grid->cellWidget(row, 0))->setCurrentIndex(values.day - 1);
    // Right alignment pads to five characters and keeps the last five: "9:30" becomes " 9:30". An
    // empty time becomes five blanks, which cellText trims away when the row is read back.
    setCell(grid, row, 1, timeRightAligned ? QStringLiteral("     %1").arg(values.time).right(5) : values.time);
    setCell(grid, row, 2, temperatureShown(values.water));
    setCell(grid, row, 3, temperatureShown(values.air));
}

void clearPoolGrid(QTableWidget* grid)
{
    for (int row = 0; row < grid->rowCount(); ++row)
        setPoolRow(grid, row, GamesPoolRow{}, false);
}

} // namespace exchange
