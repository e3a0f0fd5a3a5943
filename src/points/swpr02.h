#pragma once
// SWPR02: the per-event point table screen. F5 builds, by totalling mode, the tables of
// every target's points per event kind with its total and place (all sexes, men, women) for
// the chosen class; F1 orders tied targets by the tie-break numbers typed in column 5; F4
// prints the table in front; F10 or Esc ends. The screen writes nothing to the database.

#include "points/point_result_screen.h"

#include <array>

namespace ui {
class SpreadGrid;
}

namespace points {

class TargetNames;
struct EventPointTable;

class SWPR02 : public PointResultScreen {
    Q_OBJECT
public:
    explicit SWPR02(QWidget* parent = nullptr);

    void Command1_Click() override; // 並べ替え (F1)
    void Command4_Click() override; // 印刷 (F4)
    void Command5_Click() override; // 結果作成 (F5)

    ui::SpreadGrid* vaSpread4; // tab 0
    ui::SpreadGrid* vaSpread1; // tab 1
    ui::SpreadGrid* vaSpread2; // tab 2

private:
    void buildTables();
    void fillGrid(ui::SpreadGrid& grid, const EventPointTable& table);
    ui::SpreadGrid* tableInFront() const;
};

} // namespace points
