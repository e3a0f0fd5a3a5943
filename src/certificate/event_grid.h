#pragma once
// The print screen's event list: the meet days offered, the period of the day chosen, and
// the work table CRS40 filled with the programme's events of that period.

#include <QString>
#include <QStringList>

#include <vector>

namespace dao {
class Database;
} // namespace dao

namespace crs {

// "全日程" and "n日目   yyyy/mm/dd" for each day from the first to the last; nothing when the
// first day is after the last (compared as texts); "全日程" alone when they are no dates.
QStringList dayList(const QString& firstDay, const QString& lastDay);

// The period of a chosen entry: the whole meet for the first, else the entry's date.
struct Period {
    QString from;
    QString to;
};
Period periodOf(int entryIndex, const QString& entry, const QString& firstDay, const QString& lastDay);

// One listed event: the columns FLDA..FLDG.
struct EventRow {
    int number = 0;
    QString sex;
    QString stroke;
    QString distance;
    QString klass;
    int heats = 0;
    QString round;
};

// What a failing step of the fill worked on, in gTaishoNo: the meet's programme or CRS40.
inline constexpr short kTargetProgramme = 1;
inline constexpr short kTargetWorkTable = 2;

// Empties CRS40 and writes the period's events with a number above 0, in event order;
// under class division only events whose class exists, with its name. Returns the count.
int SUB_ProgGridSet(dao::Database& meetDb, dao::Database& printDb, bool classDivision, const Period& period);

// Writes one cell of the row at a 0-based position of CRS40 (columns FLDA..FLDG by position).
void storeEventCell(dao::Database& printDb, int row, int column, const QString& value);

// The rows of CRS40 in table order.
std::vector<EventRow> eventRows(dao::Database& printDb);

} // namespace crs
