#pragma once
// Heat-sheet rows of `記録マスター` as seeding writes them: one row per lane of every heat,
// the blank fill of a new seat, and the seat fields of a row that already exists.
// Database errors are thrown (dao::DaoError); the caller holds the transaction.

#include <QHash>
#include <QString>
#include <QStringList>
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

// Writes seats of one event so that no result passes to another entrant. A seat without a
// row is added whole; a row whose entrant changes is written whole, so that its results,
// legs and marks give way to the blank fill of a new seat; a row whose entrant stays gets
// only its staying fields and keeps its results.
class SeatWriter {
public:
    // The event's rows as they stand now are the ones compared. `staying`: the fields
    // written into a row that keeps its entrant.
    SeatWriter(dao::Database& db, int eventNo, const QStringList& staying);

    // `row`: 選手番号, エントリータイム, クラス番号, then one value per field of resultFill()
    // in its order (the blank fill, or the seat's own values where it has them).
    void write(int heat, int lane, const QVariantList& row);

private:
    dao::Database& db_;
    int eventNo_;
    QHash<int, int> stored_; // entrant by heat * 100 + lane
    std::vector<int> stayingAt_;
    QString insert_;
    QString refill_;
    QString reseat_;
};

// Writes the seats of one event (every lane 1..lanes of every heat 1..heats must be in
// `seats`) through a SeatWriter: a seat that keeps its entrant gets the new entry time and
// class. Lane rows of heats above `heats` or of lanes above `sheetLanes` (the lanes the
// event's heat sheet shows, at least those seeded) are deleted: those of an earlier
// seeding; reserve positions stay.
void writeEventSeats(dao::Database& db, int eventNo, int heats, int sheetLanes, const std::vector<Seat>& seats);

} // namespace heats
