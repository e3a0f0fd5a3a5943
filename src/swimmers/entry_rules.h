#pragma once
// The rules of a swimmer's entries, apart from the screen: which strokes swim which
// distances, whether a swimmer lies inside a class band, duplicates among the lines, and
// the text of an entry-list line.

#include <QString>

#include <vector>

namespace swimmers {

// Stroke as shown (trimmed before the test) and distance as its 5-character text.
bool strokeDistanceAccepted(const QString& stroke, const QString& distance);

bool isRelayStroke(const QString& stroke);

// What the class test reads of the swimmer on screen.
struct SwimmerForBand {
    QString birthDate; // the birth-date box as it stands
    QString school;    // the school box's text
    QString grade;     // the grade box's text
};

// The age the age band tests: completed years on the meet's first day, plus one; from 0
// to 998.
int testedAge(const QString& birthDate, const QString& firstDay);

// Inside the band text of the chosen class, by the meet's entry check (2 birth date,
// 3 school and year, 4 age; any other check has no band). firstDay is "yyyy/mm/dd".
bool insideClassBand(int entryCheck, const QString& band, const SwimmerForBand& swimmer,
                     const QString& firstDay);

// One line of the entry list as the screen holds it.
struct EntryLine {
    QString stroke;    // shown text, "" when none
    QString distance;  // 5-character text
    QString className; // shown class text (twelve blanks without class division)
    int classNo = 0;
    QString time;      // the time box text
    bool withdrawn = false;

    bool operator==(const EntryLine&) const = default;
};

// The 80-byte list line of entry n (from 1).
QString entryLineText(int n, const EntryLine& line);
// The line offered for the next entry number n: the number and 75 blanks.
QString emptyEntryLineText(int n);

// True when any two lines hold the same entry: stroke, distance and class number. Every
// pair is compared, not only neighbours.
bool hasDuplicateEntries(const std::vector<EntryLine>& lines);

// The birth date the old federation code gives: "19" + characters 6-7, 8-9, 10-11; empty
// when the code is not 12 characters or is blank.
QString birthDateFromFederationCode(const QString& code);

} // namespace swimmers
