#pragma once
// Form23: the relay heat sheet. Shows one heat of a relay event: the team in each lane
// with its line, the four legs of the lane that has the focus, and in finals the reserve
// teams; the search panel finds swimmers and teams. F5 saves the heat (lanes, legs,
// renumbered reserves and the teams' school levels) in one transaction.

#include "heats/heat_sheet_lookups.h"
#include "heats/heat_sheet_screen.h"
#include "heats/heat_sheet_store.h"

#include <functional>
#include <memory>

class QCheckBox;

namespace heats {

class Form23 : public HeatSheetScreen {
    Q_OBJECT
public:
    // `autoSearch` tells, each time it is asked, whether moving from a lane box into a leg
    // box searches the team's swimmers by itself (the chooser's check box).
    Form23(const HeatSheetHandOver& handOver, std::function<bool()> autoSearch, QWidget* parent = nullptr);
    ~Form23() override;

    // Reads the look-ups and loads the heat; false when a database error stopped it.
    bool activate();

    // The save of F4, F5 and the closing question; false when it stopped (already told).
    bool FNC_RelayOrderToroku();

    // The legs of the lane with the focus (index 1..4).
    std::array<QLineEdit*, 5> Text1{};
    std::array<QLabel*, 5> Label10{};
    QCheckBox* Check1; // "泳者確認する"

protected:
    bool saveSheet() override { return FNC_RelayOrderToroku(); }
    void reloadHeat() override { SUB_RelayHeatLoad(); }
    void showStoredSeat(const LoadedSeat& seat, int box) override;
    void showTakenLanes() override;
    QWidget* deleteFocused() override;
    bool previewKey(QKeyEvent& event, QWidget* target) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLegControls();
    void SUB_RelayHeatLoad();
    int FNC_RelayTeamShow(int i);
    int FNC_RelayTimeSet(int i);
    int FNC_RelayLegShow(int j);
    void SUB_RelayLegsShow();
    void SUB_RelaySchoolSet();
    bool legDuplicateRefused();
    // Focus, keys and leaving checks (form23_keys.cpp).
    void laneFocused(int i);
    void laneLeft(int i);
    void legFocused(int j);
    void legLeft(int j);
    bool laneKey(int i, QKeyEvent& event);
    bool legKey(int j, QKeyEvent& event);
    int legBoxIndex(const QObject* watched) const;
    void focusLeg(int j);
    void searchPicked();
    void checkClicked();

    std::function<bool()> mAutoSearch;
    // The legs of lanes 1..10: the swimmer numbers right-aligned in 5, or empty.
    std::array<std::array<QString, 5>, 12> mLegs{};
    int mCurLane = 0;
    int mCurLeg = 0;
    int mFocusKind = 0; // 1 a lane box, 2 a leg box had the focus last
    QString mOldLaneText, mOldLegText;
    bool mLegsChanged = false;
    bool mLaneGuard = false;
    bool mLegGuard = false;
    // The school column of each box's line as the team look-up gave it.
    std::array<QString, 12> mSchoolShown{};
    std::unique_ptr<SheetLookups> mLookups;
};

} // namespace heats
