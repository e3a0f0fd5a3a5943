#pragma once
// The events the entry-list screen offers: the programme's preliminary and timed-final
// events as list lines, the events that share sex, stroke, distance and class, and the
// arguments its print hands to the report engine's entry-list print.

#include <QString>

#include <vector>

namespace print {

// One preliminary or timed-final row of プログラム.
struct ProgrammeEvent {
    int event = 0;
    int sex = 0;
    QString stroke;   // as stored
    QString distance; // as stored
    int classNo = 0;
    QString round;    // trimmed
};

// Every preliminary and timed-final event in event-number order.
std::vector<ProgrammeEvent> readListedEvents();

// The line of the event list: number, sex, stroke, distance, class name and number, round.
QString programmeLine(const ProgrammeEvent& e, const QString& className);

// The line of the duplicate list: number right-aligned in 4, two blanks, round in 12 bytes.
QString duplicateLine(const ProgrammeEvent& e);
// The round a duplicate line names (bytes 7-16; blanks for no line).
QString duplicateRound(const QString& line);

// What the boxes choose.
struct EventChoice {
    int sex = 1;
    QString stroke, distance; // box texts
    int classNo = 0;
    bool classDivision = false;
};

// The events of the programme the choice matches (class ignored without class division).
std::vector<ProgrammeEvent> matchingEvents(const std::vector<ProgrammeEvent>& events, const EventChoice& choice);

// The arguments of one entry-list print.
struct EntryListArguments {
    int event = 0;
    int sex = 0;
    QString stroke, distance, round;
    int classNo = 0;
    int relayMode = 0; // 0 prints every preliminary and timed-final event
    bool operator==(const EntryListArguments&) const = default;
};

} // namespace print
