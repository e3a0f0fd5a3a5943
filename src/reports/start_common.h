#pragma once
// What the start lists share: the request a fill works on, the lanes in use of the round,
// the formulas of the individual and relay lists, and the seats of an event read at once.

#include "reports/source_row.h"

#include <QString>

#include <map>
#include <vector>

namespace report {
class ReportControl;
}

namespace reports {

// One start list being filled.
struct StartRequest {
    int event = 0;
    int firstHeat = 1;
    int lastHeat = 0; // heat 0 asked: every heat 1..gPrtHead.Kumi
    int lanes = 0;    // lanes in use of the round (FNC_StartSuiroGet)
    bool finalType = false;
    bool seeding = false; // printed by final seeding (gKesshoHangumiFlg)
};

// The request for the loaded heading gPrtHead and the flag of final seeding.
StartRequest startRequest(int event, int heat, int lanes);

// True for a round whose event line holds neither "予選" nor "タイム決勝".
bool isFinalTypeRound();

// Sets a formula slot to name='value'; the value prints as written, apostrophes included.
void setFormula(report::ReportControl& control, int slot, const QString& name, const QString& value);
// Empties every slot a start list uses (0 to 11), so that no heading of an earlier list
// shows on this one.
void clearStartFormulas(report::ReportControl& control);
// The heading formulas H1, H2, H3, 競技, クラス, 上段, 下段 (slots 1 to 7), and Time (slot 0),
// its value in double quotes.
void setHeadingFormulas(report::ReportControl& control);
void setTimeFormula(report::ReportControl& control);
// The final-seeding formula Yosen, when a preliminary number is given.
void setYosenFormula(report::ReportControl& control, short nYosenNo);

// Seats of lanes 1..10 of the requested heats, by heat and lane; more than one row on a
// seat means its joins were not unique, and the seat prints empty.
using SeatRows = std::map<std::pair<int, int>, std::vector<MapRow>>;
SeatRows groupSeats(std::vector<MapRow> rows);
// The one row of a seat, or nullptr.
const MapRow* onlyRow(const SeatRows& seats, int heat, int lane);

// Time column: entry time for preliminaries and timed finals, preliminary time for finals,
// marks made printable and "99:99.99" blank; in final seeding followed by the tie mark.
QString startTime(const SourceRow& src, const StartRequest& request);

// The lane number as the list prints it (2 bytes).
QString laneText(int lane);

} // namespace reports

// Lanes in use of the event's round, from gPrtHead.
short FNC_StartSuiroGet();
// The formulas of the individual and relay start lists.
void SUB_StartFormulaSet(report::ReportControl& control);
