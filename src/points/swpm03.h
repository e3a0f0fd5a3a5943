#pragma once
// SWPM03: the per-event point assignment screen. Lists the target events with their point
// system and calculated mark; F4 prints the stored settings, F5 applies the chosen system to the selected rows, F10 stores
// the list and closes, F9 closes without storing after asking.

#include "platform/report/report_control.h"
#include "platform/ui/screen.h"
#include "points/calculation_events.h"

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {
class SpreadGrid;
}

namespace points {

class SWPM03 : public ui::Screen {
    Q_OBJECT
public:
    explicit SWPM03(QWidget* parent = nullptr);

    void Command4_Click();  // 印刷(F4)
    void Command5_Click();  // 適用(F5)
    void Command9_Click();  // ｷｬﾝｾﾙ(F9)
    void Command10_Click(); // 終了(F10)

    QLabel* Label1;
    QLabel* Label2;
    QComboBox* Combo1;
    ui::SpreadGrid* SPRD_EVT;
    QRadioButton* Option1[2]; // 全競技印刷, 対象競技のみ印刷
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command9;
    QPushButton* Command10;
    report::ReportControl CrystalReport1;

protected:
    void bindKeys(ui::KeyCommands& keys) override;

private:
    void SUB_PointComboSet();
    void SUB_KyogiPointListSet();

    std::vector<EventRow> listed_; // the grid's rows as listed from the database
};

} // namespace points
