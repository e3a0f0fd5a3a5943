#pragma once
// Heat-sheet rows of `記録マスター` as seeding writes them: one row per lane of every heat,
// the blank fill of a new seat, and the seats of a run written so that every stored result
// follows its entrant (results_follow.h). Database errors are thrown (dao::DaoError); the
// caller holds the transaction.

#include "heats/results_follow.h"
#include "platform/ui/message_box.h"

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

// The rows of `記録マスター` a run rewrites or deletes: a condition over the table with its
// values. They are the set within which results follow their entrants.
struct SeatDomain {
    QString where;
    QVariantList params;
};

// One seat as a run writes it: 選手番号, エントリータイム, クラス番号, then one value per field
// of resultFill() in its order (the blank fill where the writer sets nothing).
struct SeatRow {
    SeatKey key;
    QVariantList row;
    bool takesResult = true; // a lane; a reserve place takes no result
};

// The stored results a run clears (their entrants keep no seat), as read when it was planned.
using ClearedResults = std::vector<StoredSeat>;

// The question before a run is written: `question` alone (question icon) when it clears no
// stored result, else preceded by how many results of entrants who leave `set` (the finals,
// the heats) it clears (exclamation icon, No the default).
ui::MsgRequest clearingQuestion(int cleared, const QString& set, const QString& question, const QString& title);

// Writes the seats of one run over the rows of its domain: each seat takes its entrant's
// stored row with the seat's own fields set, or the blank fill of a new seat; the domain's
// rows that no seat takes are deleted.
class SeatWriter {
public:
    // Reads the domain's rows as they stand now. `seatFields`: the fields every seat sets
    // besides 選手番号; `yielding`: fields a seat sets unless its entrant brings a stored
    // result, which keeps them. Every other field follows the entrant.
    SeatWriter(dao::Database& db, const SeatDomain& domain, const QStringList& seatFields,
               const QStringList& yielding = {});

    // The stored results the seats would clear.
    ClearedResults clearedBy(const std::vector<SeatRow>& seats) const;

    // Writes the seats; false, with nothing written, when they would clear a stored
    // result that is not among `agreed` (one stored since the operator was asked).
    bool write(const std::vector<SeatRow>& seats, const ClearedResults& agreed);

private:
    enum class Role { Seat, Yielding, Follows };
    std::vector<NewSeat> resultSeats(const std::vector<SeatRow>& seats) const;

    dao::Database& db_;
    std::vector<Role> roles_;          // by field of a seat row
    std::vector<StoredSeat> stored_;
    std::vector<QVariantList> values_; // by stored row, in the fields of a seat row
};

// The seats of one preliminary or timed-final event: every lane 1..lanes of every heat
// 1..heats must be in `seats`. A seat sets its entrant, entry time and class. Lane rows of
// heats above `heats` or of lanes above `sheetLanes` (the lanes the event's heat sheet
// shows, at least those seeded) are deleted: those of an earlier seeding; rows of lanes
// between the seeded lanes and `sheetLanes` and reserve positions stay as they are.
ClearedResults eventResultsCleared(dao::Database& db, int eventNo, int heats, int sheetLanes,
                                   const std::vector<Seat>& seats);
bool writeEventSeats(dao::Database& db, int eventNo, int heats, int sheetLanes, const std::vector<Seat>& seats,
                     const ClearedResults& agreed);

} // namespace heats
