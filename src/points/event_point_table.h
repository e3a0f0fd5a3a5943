#pragma once
// The per-event point table read from the subtotals table SWRSTN: one row per scoring target
// with its points in every event kind, its total and its place.

#include <QString>

#include <optional>
#include <vector>

namespace dao {
class Database;
}

namespace points {

class TargetNames;

// Which events a table covers.
enum class EventSex { All = 0, Men = 1, Women = 2 };

struct EventTableRow {
    int place = 0;
    QString code; // SWRSTN.FLDC as stored
    QString name;
    int totalTenths = 0;
    std::vector<int> tenths; // one per kind of EventPointTable::kinds
};

struct EventPointTable {
    std::vector<int> kinds; // event kinds in ascending order, one column each
    std::vector<EventTableRow> rows;
    std::vector<int> unrecognisedEvents; // events whose stroke or distance has no kind
};

// Every target with points under `settingsCode` (and class `classNo` when given) in events of
// `sex` that the programme holds: events of one kind share a column, two rows of one target
// in one event add up; rows ordered by total descending and target code ascending, places
// by the one-decimal total with ties sharing a place. One query for the whole table.
EventPointTable buildEventPointTable(dao::Database& db, const QString& settingsCode, std::optional<int> classNo,
                                     EventSex sex, const TargetNames& names);

// A cell of the table as the grid shows it: "7", "7.5"; empty for no points.
QString eventCellText(int tenths);

} // namespace points
