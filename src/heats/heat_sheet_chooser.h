#pragma once
// The rules of the heat-sheet chooser apart from its screen: what it hands over to the
// heat sheets for one event and heat, the caption of the sheet, the preliminary and
// B final that belong to a final, and the heat or event it proposes after a sheet closed.

#include "common/event_lines.h"

#include <QString>

#include <optional>
#include <vector>

namespace heats {

// One event of the programme, as the chooser reads it.
struct ProgrammeEntry {
    int number = 0;
    int sex = 0;
    QString stroke;   // 14 bytes
    QString distance; // 5 bytes
    QString round;    // 10 bytes
    int classNo = 0;
    int heats = 1;    // 1 when empty
};
ProgrammeEntry programmeEntry(const ProgramRow& row);

// 決勝, Ｂ決勝, Ａ決勝 and スイムオフ are swum in one heat that the operator does not type.
bool isFinalTypeRound(const QString& round);
bool isRelayStroke(const QString& stroke);
// 1 予選 and タイム決勝 (the entry time counts), 2 Ｂ決勝, 3 決勝 and Ａ決勝, 4 スイムオフ, 0 other.
int roundKind(const QString& round);
// Lanes a heat sheet of the round shows: the round's lanes in use, for a timed final the
// larger of the preliminary and the timed-final lanes, since timed finals are seeded over
// the preliminary lanes.
int heatSheetLanes(const QString& round);
// The reserve list is kept on the B final of an event that has one, else on its final.
bool reservesInUse(int kind, bool bFinal);

// What a heat sheet is given by the chooser.
struct HeatSheetHandOver {
    ProgrammeEntry event;
    int heat = 1;
    int preliminaryNo = 0; // the matching 予選 of a final-type round, 0 when none
    bool bFinal = false;   // a Ｂ決勝 exists for a 決勝 or Ａ決勝
    QString programLine;   // the event's line of the chooser's list
    QString caption;       // the sheet's window caption
};

// For a final-type round: the first 予選 of the same sex, stroke and distance (and class,
// with class division), and whether a Ｂ決勝 of the same kind exists for a 決勝 or Ａ決勝.
struct FinalLinks {
    int preliminaryNo = 0;
    bool bFinal = false;
};
FinalLinks finalLinks(const std::vector<ProgrammeEntry>& programme, const ProgrammeEntry& event, bool classDivision);

// "競技No." and the full-width event number, sex, distance, stroke, round and trimmed
// class name each after two blanks, and for heat-typed rounds four blanks, the full-width
// heat and "組". `className` is the class name in 20 bytes (blanks without class division).
QString sheetCaption(const ProgrammeEntry& event, int heat, const QString& className);

// What the chooser shows after a sheet closed on `heat` of `eventNo`: the next heat of the
// event, or the first event above it with an empty heat box; after the last event the
// event box keeps its number.
struct Proposal {
    int eventNo = 0;
    std::optional<int> heat; // none: the heat box is empty and the event box has the focus
};
Proposal proposalAfter(const std::vector<ProgrammeEntry>& programme, int eventNo, int heat);

} // namespace heats
