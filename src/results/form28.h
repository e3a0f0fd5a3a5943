#pragma once
// Form28: the result entry screen of one heat. A thin screen over the lane model: the heat
// is loaded, the operator's entries go through the entry rules, the lanes are drawn from the
// lane view, and the save writes the heat. Results are printed from the result reports.
#include "platform/ui/screen.h"
#include "results/heat_load.h"

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace results {

class ResultPrinting;

class Form28 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form28(QWidget* parent = nullptr);
    ~Form28() override;

    // Loads the current event's heat (the current-event record); false after the load's
    // message, the screen then staying in its design state.
    bool load();

    // The commands of the function keys.
    void showPage(int page);
    bool saveAndClose();   // F10: closes only when every lane was stored
    void leaveWithoutSaving(); // F9
    void clearAllTimes();  // Shift+F9

    const LaneModel& model() const { return session_.model; }
    QLineEdit* splitCell(int lane, int column) const { return cells_[lane][column]; }
    QLineEdit* goalBox(int lane) const { return Text1[lane]; }
    QComboBox* reasonBox(int lane) const { return Combo1[lane]; }
    QLabel* nameLabel(int lane) const { return Label26[lane]; }
    QLabel* distanceHeader(int column) const { return Label3[column]; }
    ResultPrinting& printing() const { return *printing_; } // F6, F7 and the output choice

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool previewKey(QKeyEvent& event, QWidget* target) override;
    // Entering a goal box or split cell selects its text; leaving a split cell shows its stored
    // time again, leaving a goal box redraws the lanes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLaneRow(int lane);
    bool saveHeat(); // every lane in use, the lanes redrawn after it
    // True when the heat it loaded went with the meet closed and opened again beside it; said.
    bool heatLostToAReopen();
    // Before a save: a time typed or pasted and not confirmed with Enter goes through the
    // check of its box as Enter would take it; false when the check refused one (its message
    // shown, the focus in that box), which stops the save.
    bool takeTypedTimes();
    // Enter's confirmation of a split cell and of a goal box, the focus left where it is;
    // false when the check refused the text.
    bool confirmSplitCell(int lane, int column);
    bool confirmGoalBox(int lane);
    void SUB_LaneRefresh(int mode);
    void SUB_PageShow(int page);
    bool splitKey(QKeyEvent& event, int lane, int column);
    bool goalKey(QKeyEvent& event, int lane);
    bool reasonKey(QKeyEvent& event, int lane);
    void openLaneByHand(int lane);
    void focusSplit(int lane, int column);
    void focusGoal(int lane);
    void fillReasonList(int lane, const QStringList& items);
    void reasonPicked(int lane, int position);

    HeatSession session_;
    bool loaded_ = false;
    QString mGoalSave;
    // -1 from a reason list's drop-down until the next pick or Enter in a reason box: only a
    // pick from a dropped list applies, and the lane refresh leaves every reason list alone.
    short mComboDrop = 0;

    std::array<std::array<QLineEdit*, kColumns + 1>, kLanes + 1> cells_{};
    std::array<QLineEdit*, kLanes + 1> Text1{};
    std::array<QComboBox*, kLanes + 1> Combo1{};
    std::array<QLabel*, kLanes + 1> Label26{};
    std::array<QLabel*, kLanes + 1> Label17{};
    std::array<QLabel*, kLanes + 1> Label31{};
    std::array<QLabel*, kColumns + 1> Label3{};
    QLabel* Label2 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QListWidget* List3 = nullptr;
    std::array<QPushButton*, 11> buttons_{}; // F1 to F10
    std::unique_ptr<ResultPrinting> printing_;
};

} // namespace results
