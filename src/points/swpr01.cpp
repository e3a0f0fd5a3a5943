/*
 * Runs a screen with three ranking lists, a class tick list and a journal for each ranking list.
 * Command5_Click reloads the settings and builds the lists; a correction typed afterwards is only
 * noted in its list's journal. Command1_Click writes the journals to the database and builds
 * again, so the new order comes from stored data and not from the cells. The ticks are held
 * nowhere but in the tick grid, and buildLists decides whether they count.
 */
#include "points/swpr01.h"

#include "platform/ui/grid_page_print.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/spread_grid.h"
#include "points/point_result_grid.h"
#include "points/point_result_print.h"
#include "points/point_result_settings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace points {

namespace {
const QString kHint = QStringLiteral(" 総合結果印刷のデータを作成します。");
const QStringList kHeadings = {QStringLiteral("順位"), QStringLiteral("対象コード"), QStringLiteral("計算対象名"),
                               QStringLiteral("得点"), QStringLiteral("同得点修正")};
} // namespace

SWPR01::SWPR01(QWidget* parent)
    : PointResultScreen(QStringLiteral("ポイント処理－総合結果印刷 （ KDW版 ）"), kHint, parent)
{
    Command2 = new QPushButton(QStringLiteral("ｸﾗｽ複数選択(F8)"), this);
    Frame1 = new QGroupBox(QStringLiteral("クラス複数選択"), this);
    vaClass = new ui::SpreadGrid(2, Frame1);
    vaClass->setText(0, 1, QStringLiteral("選択"));
    vaClass->setText(0, 2, QStringLiteral("クラス名"));
    (new QVBoxLayout(Frame1))->addWidget(vaClass);
    Frame1->hide();
    for (size_t g = 0; g < vaSpread.size(); ++g) {
        vaSpread[g] = makePointResultGrid(kHeadings, SSTab1);
        addGridTab(*SSTab1, vaSpread[g]);
        setColumnWidthsInCharacters(*vaSpread[g], {8.0, 17.87, 16.75, 8.5, 9.25});
        // The list number g is captured by value because the handler runs after the loop has
        // ended. Each edit is appended, so a code typed twice has two entries, the later one last.
        onCorrectionTyped(*vaSpread[g], [this, g](const QString& code, const QString& text) {
            lists_[g].journal.push_back({code, text});
        });
    }
    SSTab1->setCurrentIndex(2);

    QGridLayout* layout = arrangeControls(Command2);
    layout->addWidget(Frame1, 2, 3, Qt::AlignTop);

    ui::connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    setFixedSizeTwips(8145, 7590);
    loadMeet();
    for (int i = 1; i < Combo1->count(); ++i) {
        vaClass->setText(i, 2, Combo1->itemText(i));
        vaClass->setText(i, 1, QString());
        // setText counts rows and columns from 1 and item() from 0, so row 1, column 1 is item(0,
        // 0). item() gives null for a cell that has none, hence the empty text written first.
        QTableWidgetItem* tick = vaClass->item(i - 1, 0);
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        tick->setCheckState(Qt::Unchecked);
    }
}

void SWPR01::bindMoreKeys(ui::KeyCommands& keys) { keys.bind(Qt::Key_F8, [this] { Command2_Click(); }); }

void SWPR01::Command2_Click()
{
    Frame1->setVisible(!Frame1->isVisible());
    Command1->setEnabled(!Frame1->isVisible());
}

std::vector<int> SWPR01::tickedClasses() const
{
    std::vector<int> classes;
    // The class number is the first two characters of the name: a name starting with "03" gives 3.
    for (int r = 1; r <= vaClass->maxRows(); ++r)
        if (vaClass->item(r - 1, 0) != nullptr && vaClass->item(r - 1, 0)->checkState() == Qt::Checked)
            classes.push_back(vaClass->text(r, 2).left(2).toInt());
    return classes;
}

void SWPR01::Command5_Click()
{
    Command5->setEnabled(false);
    Label2->setText(QStringLiteral("  結果作成中 ・・・"));
    Label2->setStyleSheet(QStringLiteral("color: blue; border: 1px solid gray; background: #FFFF80;"));
    // While the tick list is open its ticks are left out of the build; they count once it is
    // hidden again.
    const std::vector<int> summed = Frame1->isVisible() ? std::vector<int>{} : tickedClasses();
    loadPointResultSettings();
    if (showModeTabs(*SSTab1, pointResultSettings().gPntMode))
        buildLists(summed);
    Label2->setText(kHint);
    Label2->setStyleSheet(QStringLiteral("color: blue; border: 1px solid gray;"));
    Command5->setEnabled(true);
}

void SWPR01::Command1_Click()
{
    const std::vector<int> summed = tickedClasses();
    // Must come before the build: the corrections go to the rows of the last build, and buildLists
    // replaces those sources and reads the totals afresh.
    storeJournals();
    buildLists(summed);
}

void SWPR01::Command4_Click()
{
    Command4->setEnabled(false);
    ui::SpreadGrid& grid = *vaSpread[size_t(SSTab1->currentIndex())];
    ui::GridPrintSettings settings;
    settings.marginLeft = 1800;
    settings.marginRight = 1000;
    settings.marginTop = 1000;
    settings.marginBottom = 1000;
    settings.lastColumn = 4; // the tie correction is not printed
    settings.shadows = true;
    settings.heading = printHeading();
    QFont font = grid.font();
    font.setPointSize(12);
    grid.setFont(font);
    grid.setColumnHidden(1, true);
    printResultGrid(grid, settings);
    grid.setColumnHidden(1, false);
    font.setPointSize(9);
    grid.setFont(font);
    Command4->setEnabled(true);
}

} // namespace points
