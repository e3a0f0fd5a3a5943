#pragma once
// The deck-seeding screen's lists: the first-round events of the programme (71-byte lines
// under five column titles, with a 4-byte number box item each), the programme rows that
// match a choice (18-byte lines), and the class lines of the class merge lists.

#include "common/event_lines.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace print {

// Preliminaries and timed finals are the first rounds a sheet serves.
bool isFirstRound(const ProgramRow& row);

QString deckNumberItem(const ProgramRow& row); // the number right-aligned in 4
// className: 20 bytes, or 20 blanks without class division.
QString deckEventLine(const ProgramRow& row, const QString& className);
QString deckDuplicateLine(const ProgramRow& row);
QString deckClassLine(const QVariant& number, const QVariant& name);

// Fields of a line as the number, sex, stroke, distance and class boxes show them.
struct DeckLineFields {
    QString eventNo, sex, stroke, distance, className;
};
DeckLineFields deckLineFields(const QString& eventLine);

// The round of a duplicate line (bytes 7-16) and its event number (bytes 1-4).
QString deckDuplicateRound(const QString& duplicateLine);

// What the combo boxes name: an event is matched by these.
struct DeckChoiceKey {
    short sex = 1;
    QString stroke;
    QString distance;
    bool classDivision = false;
    int classNo = 0; // the class number of the chosen class
};

// The first-round rows of the choice, in the rows' order.
std::vector<ProgramRow> matchingRows(const std::vector<ProgramRow>& rows, const DeckChoiceKey& key);

} // namespace print
