#pragma once
// The entries of the event lists of the federation result output: fixed-width lines that
// begin with the event number, and the column header over them.

#include <QString>
#include <QStringList>

namespace dao {
class Database;
}

namespace exchange {

struct EventListRow {
    int number = 0;
    QString printedNumber;
    int sex = 0;
    QString stroke;
    QString distance;
    QString round;
    QString heats;
    QString className;  // 20 bytes, blanks without class division
    QString date;
    QString time;
};

QString eventListEntry(const EventListRow& row, bool printedNumbers);
QString eventListHeader(bool printedNumbers, bool classDivision);

// Every listed event's entry; with class division only events whose class exists.
QStringList readEventListEntries(dao::Database& db, bool printedNumbers, bool classDivision);

} // namespace exchange
