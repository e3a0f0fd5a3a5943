#pragma once
// The time and class columns of a seat line (a blank, the 9-character time, two blanks
// and the class right-aligned in 2), worked out for a swimmer typed into a lane: from the
// swimmer's entry in a preliminary or timed-final round, from the swimmer's preliminary
// row in the later rounds, and from the class bands of the meet when no fitting entry
// exists. Plain data in, text out; the reading stays with the caller.

#include "heats/heat_sheet_lane_check.h"

#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

namespace heats {

// The event of the heat and the meet settings the columns depend on.
struct SheetEvent {
    QString stroke;         // 種目 text of the event
    QString distance;       // 距離 text of the event
    int classNo = 0;        // the event's class
    bool entryRound = true; // 予選 or タイム決勝: the entry time counts
    int preliminaryNo = 0;  // event number of the matching preliminary, 0 when none
    bool classDivision = false;
    int entryCheck = 1;     // 選手エントリーチェック: 2 birth date, 3 school year, 4 age
    QString firstDay;       // the meet's first day, "yyyy/mm/dd"
};

// One entry of the swimmer, fields as read.
struct SwimmerEntry {
    QVariant stroke;
    QVariant distance;
    QVariant classNo;
    QVariant entryTime;
};

// The swimmer's row in the preliminary, fields as read.
struct PreliminarySeat {
    QVariant goal;
    QVariant classNo;
};

// What the class bands read of a swimmer, fields as read.
struct SwimmerFacts {
    QVariant birthDate;
    QVariant school;
    QVariant year;
};

// A stored time as a seat shows it: 9 characters, "99:99.99" as blanks, the mark of the
// 8th place as a digit or a blank.
QString shownSeatTime(const QVariant& stored);

// The class that the bands give the swimmer, if any: by birth date the first class that
// fits, by school year and by age the last one.
std::optional<int> eligibilityClass(const SheetEvent& event, const std::optional<SwimmerFacts>& swimmer,
                                    const std::array<QString, 100>& bands);

struct EntryColumns {
    QString text; // bytes 46 to 59 of the seat line
    EntryFinding finding = EntryFinding::None;
};

// The columns for a swimmer with the given entries (in table order), preliminary row
// (none when the swimmer has none) and register facts (none when not registered).
EntryColumns entryColumns(const SheetEvent& event, const std::vector<SwimmerEntry>& entries,
                          const std::optional<PreliminarySeat>& preliminary,
                          const std::optional<SwimmerFacts>& swimmer, const std::array<QString, 100>& bands);

} // namespace heats
