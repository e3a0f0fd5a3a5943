#pragma once
// SWPC02: the check list shown after an automatic calculation. For the chosen calculated
// event it lists every scoring target in result order with its subtotal and total; the
// operator picks a subtotal cell, types a new value and corrects it with 修正(F5).

#include "platform/ui/screen.h"
#include "points/point_correction.h"

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace ui {
class NumberBox;
class SpreadGrid;
} // namespace ui

namespace points {

class SWPC02 : public ui::Screen {
    Q_OBJECT
public:
    // Takes the calculation's hand-over; `calculation` is told when the check list ends.
    explicit SWPC02(QWidget* calculation = nullptr);

    void CBX_EVT_Click();
    void VSS_Click(int column, int row);
    void Command5_Click();  // 修正(F5)
    void Command10_Click(); // 終了(F10)
    // Lists the event handed over in LBL_TRANS once.
    void activate();

    QLabel* Label1;
    QLabel* Label2;
    QComboBox* CBX_EVT;
    QLabel* LBL_TRANS;
    ui::SpreadGrid* VSS;
    ui::NumberBox* IMNsubp;
    QPushButton* Command5;
    QPushButton* Command10;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listEvent(const QString& line);
    void SUB_CheckList_Show();

    std::vector<QString> rows_; // sRowData 1..nRowCount
    CheckListEvent event_;
    int nSelRow = 0;
    bool ended_ = false;
};

} // namespace points
