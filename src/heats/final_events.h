#pragma once
// The three events of a final seeding (the preliminary, its B final and its A final or
// single final): their programme facts, how the finals of a preliminary are found, and the
// checks before a run. Pure functions over the programme read once.

#include "heats/swim_off.h"

#include <QString>

#include <optional>
#include <vector>

namespace dao {
class Database;
}

namespace heats {

// Round codes of `予決`.
enum RoundCode { kRoundPreliminary = 1, kRoundTimedFinal = 2, kRoundBFinal = 3, kRoundAFinal = 4,
                 kRoundFinal = 5, kRoundSwimOff = 6 };

// One programme row as the final seeding reads it.
struct FinalEvent {
    int number = 0; // 0: no event
    int sex = 0;
    QString distance;  // 5 bytes
    QString stroke;    // 14 bytes
    QString round;     // 14 bytes
    int classNo = 0;
    QString date;      // 10 bytes
    int printedNo = 0;
    int strokeCode = 0;
    int roundCode = 0;

    bool relay() const { return strokeCode >= 6; }
    // Sex, distance, stroke and, with class division, class: equal for a preliminary and its finals.
    QString key(bool classDivision) const;
};

// Every programme row in event-number order, one query.
std::vector<FinalEvent> readFinalProgramme(dao::Database& db);
// Only the events of the given numbers (0 and below left out), in event-number order.
std::vector<FinalEvent> readFinalEvents(dao::Database& db, const std::vector<int>& numbers);

const FinalEvent* findEvent(const std::vector<FinalEvent>& programme, int number);

// What typing an event number gives: -1 a 300 m event, -2 a mixed event, else its round code.
int eventLookupCode(const FinalEvent& event);

// The lowest-numbered event of the preliminary's sex, stroke, distance and (with class
// division) class whose round begins with `round` ("Ｂ決勝", "Ａ決勝", "決勝").
const FinalEvent* findFinalOf(const std::vector<FinalEvent>& programme, const FinalEvent& preliminary,
                              const QString& round, bool classDivision);

struct FinalsOfPreliminary {
    const FinalEvent* bFinal = nullptr;
    const FinalEvent* aFinal = nullptr; // the 決勝 event when there is one, else the Ａ決勝 event
    int alsoAFinal = 0;                 // the Ａ決勝 event passed over for a 決勝 event
};
FinalsOfPreliminary findFinals(const std::vector<FinalEvent>& programme, const FinalEvent& preliminary,
                               bool classDivision);

// A refused set of events: the message and the event box (1..3) to correct.
struct EventCheckFailure {
    QString message;
    int box = 0;
};

// The checks before a run: a preliminary, an optional B final and a required A final or
// final, of the preliminary's sex, distance, stroke and class.
std::optional<EventCheckFailure> checkFinalEvents(const FinalEvent& preliminary, const FinalEvent& bFinal,
                                                  const FinalEvent& aFinal, bool classDivision);

// The facts of the preliminary that a swim-off event takes over.
SwimOffEvent swimOffEventOf(const FinalEvent& preliminary, bool classDivision);

// The preliminary as `programme` holds it, with the class of the run (a run over several
// classes seeds one class at a time); nullopt when the programme no longer holds it.
std::optional<FinalEvent> preliminaryIn(const std::vector<FinalEvent>& programme, const FinalEvent& preliminary);

// An event of a run that the programme no longer holds as the run found it.
struct StaleEvent {
    int number = 0;
    bool deleted = false; // else changed: now of another sex, distance, stroke, class or round
    bool operator==(const StaleEvent&) const = default;
};

// The first of a run's events (the preliminary, its B final when `bFinal` is not 0, its A
// final or final) that `programme` no longer holds so that the run's checks pass: deleted,
// or changed under its number.
std::optional<StaleEvent> staleEvent(const std::vector<FinalEvent>& programme, const FinalEvent& preliminary,
                                     int bFinal, int aFinal, bool classDivision);

} // namespace heats
