#pragma once
// The rules of the event and heat chooser: which events ask for a heat, the checks of the
// typed event and heat, the current-event record and the entry screen's caption built from
// an event's programme row. The class bands come from common/class_lists.h.
#include <QString>
#include <QVariant>

#include <optional>

namespace dao {
class Database;
class Recordset;
}

namespace results {

// One row of プログラム.
struct ProgrammeEvent {
    int number = 0;
    int sex = 0;
    int classNo = 0;
    int heats = 0;
    QVariant printNo;
    QString stroke, distance, round;
};

// The event at the recordset's current row.
ProgrammeEvent programmeEvent(const dao::Recordset& rs);

// The event of that number as its programme row is stored now (another terminal may have
// added, removed or changed it since a list was filled); none when there is no such row.
std::optional<ProgrammeEvent> storedProgrammeEvent(dao::Database& db, int number);

// Preliminaries and timed finals are swum in heats and ask for one; finals and swim-offs do not.
bool asksForHeat(const ProgrammeEvent& ev);

// The operator's message for a typed event (nullopt: registered) and heat (nullopt: valid).
// `registered`: the programme holds an event of that number.
std::optional<QString> eventRefusal(int eventNumber, bool registered);
std::optional<QString> heatRefusal(int eventNumber, int heat, int heatCount);

// Fills elements 1-9, 12 and 14 of swgene::gKyogiInfo for the event and the heat box's text,
// from the meet settings swgene::gSysd, and returns the entry screen's caption. The other
// elements keep what they held. `className` is the class's name in 20 bytes.
QString setCurrentEvent(const ProgrammeEvent& ev, const QString& heatText, const QString& className);

} // namespace results
