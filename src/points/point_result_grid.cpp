/*
 * Builds the result grids, restricts typing to the correction column, and runs the three tabs they
 * sit on. A grid comes from makePointResultGrid, goes onto a tab through addGridTab, and has its
 * cells locked by lockAllButCorrection once its rows are there. showModeTabs then sets the
 * captions and visible grids for the totalling mode, and printTitleOfTab reads those captions back
 * to name the list in front. SpreadGrid text calls count rows and columns from 1, while the Qt
 * calls count from 0, hence the many offsets of one.
 */
#include "points/point_result_grid.h"

#include "platform/ui/guarded_handler.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/text_box.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

namespace points {

namespace {

// Gives the cell editor a validator for 0 to 99999999; the editor owns the validator, so both go
// together.
class WholeNumberDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setValidator(new QIntValidator(0, 99999999, editor));
        ui::keepFieldText(editor, {});
        return editor;
    }
};

} // namespace

ui::SpreadGrid* makePointResultGrid(const QStringList& headings, QWidget* parent)
{
    auto* grid = new ui::SpreadGrid(static_cast<int>(headings.size()), parent);
    for (int c = 1; c <= headings.size(); ++c)
        grid->setText(0, c, headings[c - 1]);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // These triggers hold for the whole grid. It is the cell flags set by lockAllButCorrection
    // that keep the other columns from opening an editor.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    grid->setItemDelegateForColumn(kCorrectionColumn - 1, new WholeNumberDelegate(grid));
    return grid;
}

void setColumnWidthsInCharacters(ui::SpreadGrid& grid, const std::vector<double>& widths)
{
    const int character = grid.fontMetrics().averageCharWidth();
    // Example: at 7 pixels per character a width of 10.5 gives 73 pixels plus 8, so 81. Surplus
    // widths are ignored, and columns without one keep their width.
    for (size_t c = 0; c < widths.size() && c < size_t(grid.columnCount()); ++c)
        grid.setColumnWidth(static_cast<int>(c), static_cast<int>(widths[c] * character) + 8);
}

void lockAllButCorrection(ui::SpreadGrid& grid)
{
    // Changing an item's flags makes the table emit itemChanged. Unblocked, that would run the
    // onCorrectionTyped handler for the correction cells although nobody typed.
    const QSignalBlocker quiet(&grid);
    for (int r = 1; r <= grid.maxRows(); ++r)
        for (int c = 1; c <= grid.columnCount(); ++c) {
            // Flags belong to the item, and a cell that was never filled has none, so an empty
            // text is set first to create it.
            if (grid.item(r - 1, c - 1) == nullptr)
                grid.setText(r, c, QString());
            QTableWidgetItem* cell = grid.item(r - 1, c - 1);
            cell->setFlags(c == kCorrectionColumn ? cell->flags() | Qt::ItemIsEditable : cell->flags() & ~Qt::ItemIsEditable);
        }
}

void onCorrectionTyped(ui::SpreadGrid& grid, std::function<void(const QString&, const QString&)> typed)
{
    // itemChanged also fires when code sets a cell, so a fill that must not count as typing has to
    // block the grid's signals.
    ui::connect(&grid, &QTableWidget::itemChanged, &grid, [&grid, typed](QTableWidgetItem* cell) {
        if (cell->column() == kCorrectionColumn - 1)
            typed(grid.text(cell->row() + 1, 2), cell->text());
    });
}

void addGridTab(QTabWidget& tabs, ui::SpreadGrid* grid)
{
    // Adding the grid to the layout makes it a direct child of the page, which is where
    // showModeTabs looks for it.
    auto* page = new QWidget(&tabs);
    (new QVBoxLayout(page))->addWidget(grid);
    tabs.addTab(page, QStringLiteral("   "));
}

// All three tabs must already have been added. Mode "2", for example, captions tabs 0 and 1,
// blanks the caption of tab 2 and hides its grid.
bool showModeTabs(QTabWidget& tabs, const QString& mode)
{
    const QString two = QStringLiteral("  ");
    QStringList captions;
    int used = 0;
    if (mode == QLatin1String("1")) {
        captions = {QStringLiteral("総合"), two, two};
        used = 1;
    } else if (mode == QLatin1String("2")) {
        captions = {QStringLiteral("男子"), QStringLiteral("女子"), QStringLiteral("   ")};
        used = 2;
    } else if (mode == QLatin1String("3")) {
        captions = {QStringLiteral("男子"), QStringLiteral("女子"), QStringLiteral("総合")};
        used = 3;
    } else {
        return false;
    }
    for (int tab = 2; tab >= 0; --tab) {
        tabs.setCurrentIndex(tab);
        tabs.setTabText(tab, captions[tab]);
        for (auto* grid : tabs.widget(tab)->findChildren<ui::SpreadGrid*>(Qt::FindDirectChildrenOnly))
            grid->setVisible(tab < used);
    }
    return true;
}

// Tab 0 holds 総合 in mode "1" but 男子 in modes "2" and "3", so its caption decides; the compared
// texts must match those set by showModeTabs. Tabs 1 and 2 have fixed titles whatever their
// caption.
QString printTitleOfTab(const QTabWidget& tabs)
{
    const int tab = tabs.currentIndex();
    const QString caption = tabs.tabText(tab);
    if (tab == 0 && caption == QStringLiteral("総合"))
        return QStringLiteral("総  合");
    if (tab == 0 && caption == QStringLiteral("男子"))
        return QStringLiteral("男  子");
    if (tab == 1)
        return QStringLiteral("女  子");
    if (tab == 2)
        return QStringLiteral("総  合");
    return {};
}

} // namespace points
