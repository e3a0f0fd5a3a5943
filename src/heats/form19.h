#pragma once
// Form19: the individual heat sheet. Shows one heat of an individual event as lane boxes
// with their seat lines and, on the last final of an event, a reserve list; the operator
// types swimmer numbers or picks them from the search panel, F5 saves the heat in one
// transaction, F4 saves and prints its start list.

#include "heats/heat_sheet_lane_check.h"
#include "heats/heat_sheet_lookups.h"
#include "heats/heat_sheet_screen.h"
#include "heats/heat_sheet_store.h"

#include <memory>

namespace heats {

class Form19 : public HeatSheetScreen {
    Q_OBJECT
public:
    explicit Form19(const HeatSheetHandOver& handOver, QWidget* parent = nullptr);
    ~Form19() override;

    // Reads the look-ups and loads the heat; false when a database error stopped it.
    bool activate();

    // The save of F4, F5 and the closing question; false when it stopped (already told).
    bool FNC_EntryToroku();

protected:
    bool saveSheet() override { return FNC_EntryToroku(); }
    void reloadHeat() override { SUB_HeatLoad(); }
    void showStoredSeat(const LoadedSeat& seat, int box) override;
    void showTakenLanes() override;
    QWidget* deleteFocused() override;
    bool previewKey(QKeyEvent& event, QWidget* target) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SUB_HeatLoad();
    // Lane boxes and search panel (form19_lanes.cpp).
    void laneFocused(int i);
    void laneLeft(int i, QWidget* next);
    bool laneKey(int i, QKeyEvent& event);
    SwimmerLookUp FNC_SenshuDisp(int i);
    EntryFinding SUB_EntryTimeSet(int i);
    void searchPicked();

    int mLaneIdx = 0;
    QString mLaneOldText;
    bool mLostFocusBusy = false;
    std::unique_ptr<SheetLookups> mLookups;
};

} // namespace heats
