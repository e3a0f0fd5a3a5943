#pragma once
// Printing one deck-seeding sheet: the entries read, the lanes of the event's round, the
// sheet drawn as one printer document, and the outcome told to the operator.

#include "print/deck_sheet_drawing.h"
#include "print/deck_sheet_entries.h"

namespace print {

struct DeckRequest {
    DeckEvent event;
    DeckHeading heading;
    bool programmeRowKnown = false; // the duplicate list holds lines: lanes by heading.round
    QString title;                  // the screen's caption
};

enum class DeckResult { Printed, NoEntries, NoLanes, Failed };

// On the program's printer. A failure once drawing began cancels the document.
DeckResult printDeckSheet(const DeckRequest& request);

} // namespace print
