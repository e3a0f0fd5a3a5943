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
// the lanes (the reserve list as "補欠ﾘｽﾄ"); true on Yes.
bool askOverwrite(const std::vector<int>& lanes);
// The questions over results at risk, naming each lane and its result: a lane holding a
// result given an entrant from outside the heat (`entrant` says "選手" or "チーム"): does
// the result stay with the lane (Yes, the default: a correction of who swam) or is it
// cleared; a lane holding a result emptied: clear it (No saves nothing: none).
ResultQuestion resultQuestion(const QString& entrant);
// Tells the operator why a save ended without writing; true when it was saved.
bool saveOutcome(HeatSave outcome);
// The save was refused because the programme no longer has the heat.
void tellHeatGone(int eventNo, int heat);
// Why a save put nothing in: a number it would seat at `place` ("水路 3", "補欠 2") is not
// registered (any more): "水路 3 の 104：指定の選手は登録されていません。" and that nothing
// was saved.
QString unregisteredText(const QString& place, int number, bool team);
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
