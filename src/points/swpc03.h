#pragma once
// SWPC03: the manual point entry. The operator chooses an event, sees its targets with
// their subtotals and totals, corrects a subtotal or a total by hand, adds targets by code,
// recalculates the totals from the subtotals, registers or cancels.

#include "platform/ui/screen.h"
#include "points/manual_listing.h"
#include "points/subtotal_backup.h"

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class NumberBox;
class SpreadGrid;
} // namespace ui

namespace points {

class SWPC03 : public ui::Screen {
    Q_OBJECT
public:
    explicit SWPC03(QWidget* parent = nullptr);

    void Combo1_Click();
    void Text1_LostFocus();
    void Command5_Click();  // 選択(F6)
    void Command3_Click();  // 再計算(F3)
    void Command4_Click();  // 登録(F5)
    void Command9_Click();  // ｷｬﾝｾﾙ(F9)
    void Command10_Click(); // 終了(F10)
    void Option1_Click();
    void codeEntered();
    void VSS_Click(int row);
    // A value box was left after its value was changed.
    void valueBoxLeft(ui::NumberBox* box);

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Text1;
    QComboBox* Combo1;
    QLabel* LBL_IRMAX;
    ui::SpreadGrid* VSS;
    ui::NumberBox* IMcode;
    QLineEdit* TXcode;
    QLabel* LBL_TAISYO;
    ui::NumberBox* IMsub;
    ui::NumberBox* IMmen;
    ui::NumberBox* IMwomen;
    ui::NumberBox* IMtotal;
    std::array<QLabel*, 6> Label7{};
    std::array<QRadioButton*, 2> Option1{};
    QLabel* Label5; // class sex total of the current row, hidden
    QLabel* Label6; // class overall total of the current row, hidden
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command9;
    QPushButton* Command10;

    bool changed() const { return changed_; }
    bool newRowPending() const { return newRow_; }

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    void showEvent(QShowEvent* event) override;
    bool fieldEntered(QWidget* field) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void SUB_ScreenModeSet(int mode);
    void SUB_GridRedraw();
    void listChosenEvent();
    void showRow(int row);
    void showRecalculatedRow(int row);
    void clearFlags();
    void takePendingSubtotal();
    QWidget* codeBox() const;
    ui::NumberBox* sexBox() const;
    int currentRow() const;

    ManualSettings settings_;
    std::vector<ManualEventEntry> entries_;
    ManualEvent event_;
    std::vector<QString> rows_;
    SubtotalBackup backup_;
    bool changed_ = false;
    bool valuesEdited_ = false;
    bool newRow_ = false;
    int addedRow_ = -1; // the row a code added, whose subtotal is the subtotal box's until typed
    bool noProgramme_ = false;
};

} // namespace points
