#pragma once
// Form19: the individual heat sheet. Shows one heat of an individual event as lane boxes
// with their seat lines and, on the last final of an event, a reserve list; the operator
// types swimmer numbers or picks them from the search panel, F5 saves the heat in one
// transaction, F4 saves and prints its start list.

#include "heats/heat_sheet_chooser.h"
#include "heats/heat_sheet_lookups.h"
#include "heats/heat_sheet_store.h"
#include "platform/report/report_control.h"
#include "platform/ui/screen.h"

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace heats {

class Form19 : public ui::Screen {
    Q_OBJECT
public:
    Form19(const HeatSheetHandOver& handOver, QWidget* parent = nullptr);
    ~Form19() override;

    // Reads the look-ups and loads the heat; false when a database error stopped it.
    bool activate();

    // The save of F5 and of the closing question; false when it stopped (already told).
    bool FNC_EntryToroku();
    void Command4_Click(); // 印刷(F4)
    void Command5_Click(); // 登録(F5)
    void Command8_Click(); // 削除(F8)
    void closeAsked();     // ｷｬﾝｾﾙ(F9), 終了(F10)

    bool modified() const { return mEditFlg != 0; }

    // Index 1..10 the lanes, 11 the reserve box.
    std::array<QLineEdit*, 12> Text6{};
    std::array<QLabel*, 12> Label6{};
    QListWidget* List2;
    QComboBox* Combo2;
    QLineEdit* Text7;
    QListWidget* List1;
    QLabel* Label2;
    report::ReportControl CrystalReport1;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool previewKey(QKeyEvent& event, QWidget* target) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void SUB_HeatLoad();
    void SUB_LaneRowsClear();
    QString loadedLine(const LoadedSeat& seat, int box);
    // Lane boxes (form19_lanes.cpp).
    void laneFocused(int i);
    void laneLeft(int i, QWidget* next);
    bool laneKey(int i, QKeyEvent& event);
    SwimmerLookUp FNC_SenshuDisp(int i);
    EntryFinding SUB_EntryTimeSet(int i);
    void SUB_LaneDelete();
    void reserveClicked();
    // Search panel (form19_lanes.cpp).
    void searchFocused();
    void searchEntered();
    void searchPicked();

    bool classDivision() const;
    bool takeFocus(QPushButton* button);
    void setLines(const QStringList& reserveLines);
    QStringList reserveLines() const;
    int lineIndex(QObject* watched, const std::array<QLineEdit*, 12>& boxes) const;

    HeatSheetHandOver mHandOver;
    int mRoundKind = 0;
    int mLaneCount = 8;
    bool mReservesShown = false;
    int mLaneIdx = 0;
    QString mLaneOldText;
    int mEditFlg = 0;
    bool mLostFocusBusy = false;
    int mSearchItem = -1;
    std::unique_ptr<SheetLookups> mLookups;
    std::unique_ptr<HeatSheetStore> mStore;

    std::array<QLabel*, 8> Label4{};
    std::array<QLabel*, 12> Label3{}; // lane numbers; 11 the reserve box's "補欠No."
    QLabel* Label8_1;                 // "補欠ﾘｽﾄ"
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command8;
    QPushButton* Command9;
    QPushButton* Command10;
};

} // namespace heats
