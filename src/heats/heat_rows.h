#pragma once
// Heat-sheet rows of `記録マスター` as seeding writes them: one row per lane of every heat,
// the blank fill of a new seat, and the seat fields of a row that already exists.
// Database errors are thrown (dao::DaoError); the caller holds the transaction.

#include <QString>
#include <QVariant>

#include <vector>

namespace dao {
class Database;
}

namespace heats {

// Who sits in one seat; entrant 0 is an empty seat.
struct Seat {
    int heat = 0;
    int lane = 0;
    int entrant = 0;    // swimmer number, or the relay team number
    QString entryTime;  // 9 characters as stored in the seat
    int classNo = 0;
};

// The seat's entry time from the stored entry time: the 8-character time and a blank;
// "99:99.99" gives 9 blanks; a mark in the 8th place is normalised ("+"/"#" to "0",
// "-"/"&" to a blank).
QString seatEntryTime(const QVariant& storedEntryTime);

// Writes the seats of one event (every lane 1..lanes of every heat 1..heats must be in
// `seats`). A seat that keeps its entrant keeps its results and gets the new entry time and
// class; a seat whose entrant changes, and a new seat, get the blank fill of a new seat, so
// no result passes to another swimmer. Lane rows of heats above `heats` or lanes above
// `lanes` (the seats of an earlier seeding) are deleted; reserve positions stay.
void writeEventSeats(dao::Database& db, int eventNo, int heats, int lanes, const std::vector<Seat>& seats);

} // namespace heats
