#pragma once
// What the individual and the relay heat sheet ask and tell alike: the overwrite question,
// the closing and printing questions, the outcome of a save, and the start-list print.

#include "heats/heat_sheet_store.h"

class QPushButton;
class QWidget;

namespace report {
class ReportControl;
}

namespace heats {

// "他の端末がデータを変更しました。" + "このデータを上書き保存しますか？" (No the default), naming
// the lanes when known; true on Yes.
bool askOverwrite(const std::vector<int>& lanes);
// Before a save, on what is stored now: when a lane row holding a result would get an
// entrant from outside the heat (`entrant` names it: "選手" or "チーム"), asks whether the
// result stays with the lane (Yes, the default: a correction of who swam) or is cleared;
// when a lane holding a result would be emptied, asks whether to clear it (No saves
// nothing: none). Stays without a question otherwise.
std::optional<NewEntrantResult> askNewEntrantResult(HeatSheetStore& store, const std::vector<SeatEdit>& lanes,
                                                    const QString& entrant);
// Tells the operator why a save ended without writing; true when it was saved.
bool saveOutcome(HeatSave outcome);
// A button press first takes the focus so the leaving check of the box runs; false when
// the check kept the focus in its box.
bool buttonTookFocus(QPushButton* button);

// F9 and F10 on a modified sheet.
enum class CloseChoice { Save, Discard, Stay };
CloseChoice askClose();
// F4 on a modified sheet: true when the operator agrees to save first.
bool askSaveBeforePrint();
void tellSaveFailed();
// Prints the heat's start list with the hourglass; tells the operator when it failed.
void printHeatStartList(QWidget& screen, report::ReportControl& control, int eventNo, int heat);

} // namespace heats
