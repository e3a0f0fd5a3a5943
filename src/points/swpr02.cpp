/*
 * Runs a screen of three per-event tables, one to a tab, and handles its build, sort and print
 * commands. Command5_Click reloads the settings and then has the tables built if showModeTabs
 * agrees. Sorting rearranges the rows already in the front grid and reads nothing again, so typed
 * tie-break numbers live only in the cells. The constructor, tableInFront and Command4_Click all
 * rely on the same tab order.
 */
#include "points/swpr02.h"

#include "platform/ui/grid_page_print.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/spread_grid_sort.h"
#include "points/point_result_grid.h"
#include "points/point_result_print.h"
#include "points/point_result_settings.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace points {

namespace {
QStringList eventHeadings()
{
    QStringList headings = {QStringLiteral("順位"), QStringLiteral("対象コード"), QStringLiteral("計算対象名"),
                            QStringLiteral("得点"), QStringLiteral("同得点修正")};
    // With the five fixed columns this makes 33, the width fillGrid gives a table of up to 28
    // event kinds.
    for (int k = 0; k < 28; ++k)
        headings << QString();
    return headings;
}
} // namespace

SWPR02::SWPR02(QWidget* parent)
    : PointResultScreen(QStringLiteral("ポイント処理－詳細結果印刷 （ KDW版 ）"),
                        QStringLiteral("詳細結果印刷のデータを作成します。"), parent)
{
    vaSpread4 = makePointResultGrid(eventHeadings(), SSTab1);
    vaSpread1 = makePointResultGrid(eventHeadings(), SSTab1);
    vaSpread2 = makePointResultGrid(eventHeadings(), SSTab1);
    for (ui::SpreadGrid* grid : {vaSpread4, vaSpread1, vaSpread2}) {
        addGridTab(*SSTab1, grid);
        setColumnWidthsInCharacters(*grid, {4.0, 10.5, 16.75, 4.87, 9.12});
    }
    SSTab1->setCurrentIndex(2);

    arrangeControls(nullptr);

    setFixedSizeTwips(10590, 7650);
    loadMeet();
}

void SWPR02::Command5_Click()
{
    Command5->setEnabled(false);
    loadPointResultSettings();
    if (showModeTabs(*SSTab1, pointResultSettings().gPntMode))
        buildTables();
    Command5->setEnabled(true);
}

// Mode 1 fills only vaSpread4, so that grid is the answer whatever the tab. In mode 2 the third
// tab has no table and gives null, which makes the sort do nothing.
ui::SpreadGrid* SWPR02::tableInFront() const
{
    const QString mode = pointResultSettings().gPntMode;
    const int tab = SSTab1->currentIndex();
    if (mode == QLatin1String("1"))
        return vaSpread4;
    if (mode != QLatin1String("2") && mode != QLatin1String("3"))
        return nullptr;
    if (tab == 0)
        return vaSpread4;
    if (tab == 1)
        return vaSpread1;
    return mode == QLatin1String("3") ? vaSpread2 : nullptr;
}

void SWPR02::Command1_Click()
{
    Command1->setEnabled(false);
    if (ui::SpreadGrid* grid = tableInFront()) {
        const QSignalBlocker quiet(grid);
        // Column 4 comes first, so a correction only separates rows with equal totals, and the
        // code separates rows equal in both.
        ui::sortRows(*grid, 1, grid->maxRows(), {{4, false}, {kCorrectionColumn, true}, {2, true}});
    }
    Command1->setEnabled(true);
}

void SWPR02::Command4_Click()
{
    Command4->setEnabled(false);
    ui::SpreadGrid* grids[] = {vaSpread4, vaSpread1, vaSpread2};
    ui::SpreadGrid& grid = *grids[SSTab1->currentIndex()];
    {
        const QSignalBlocker quiet(&grid);
        // The correction cells are emptied before printing, so a sort done afterwards finds them
        // blank.
        for (int r = 1; r <= grid.maxRows(); ++r)
            grid.setText(r, kCorrectionColumn, QString());
    }
    grid.setColumnHidden(1, true);
    ui::GridPrintSettings settings;
    settings.marginLeft = settings.marginRight = settings.marginTop = settings.marginBottom = 60;
    settings.orientation = printer::Orientation::Landscape;
    settings.shadows = true;
    settings.heading = printHeading();
    printResultGrid(grid, settings);
    grid.setColumnHidden(1, false);
    Command4->setEnabled(true);
}

} // namespace points
