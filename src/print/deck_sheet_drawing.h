#pragma once
// Draws a deck-seeding sheet on a printer in its character scale (120 twips across, 240
// down): per page a frame with the event heading and column titles, the numbered entries
// from line 8 on, and beside them the heat forms with one underlined line per lane.

#include "print/deck_sheet_entries.h"

#include <QString>

#include <vector>

namespace printer {
class Printer;
}

namespace print {

// The heading of every page.
struct DeckHeading {
    QString eventNo;   // the programme's number (4 characters); "未定" printed when not a number above 0
    QString sex;       // "男子", "女子", "混合"
    QString distance;
    QString stroke;
    QString round;     // 10 blanks without a programme row
    QString className; // 8 blanks without class division
};

// One document; the caller ends or cancels it. Nothing is drawn without lanes.
void drawDeckSheet(printer::Printer& prt, const DeckHeading& heading, bool relay,
                   const std::vector<DeckLine>& lines, int lanes);

} // namespace print
