#pragma once
// The seats of one heat as the individual heat sheet loads and saves them, apart from
// the widgets. The heat's rows of `記録マスター` are read with one query into an editable
// record set that stays open for every save of the sheet, so that a row another terminal
// changed or deleted meanwhile surfaces at the save as a conflict.

#include "platform/dao/recordset.h"

#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace dao {
class Database;
class Workspace;
} // namespace dao

namespace heats {

// Reserve position n of a heat is lane kFirstReserveLane + n - 1.
constexpr int kFirstReserveLane = 50;

// One seat as loaded.
struct LoadedSeat {
    int number = 0;   // swimmer number 1..29999 (relay team 1..9999); 0 for a seat without one
    QString time;     // shown 9-character time
    QVariant classNo; // as stored (null: the event's class)

    bool operator==(const LoadedSeat&) const = default;
};

struct LoadedHeat {
    std::vector<LoadedSeat> lanes;    // lanes 1..lanes in use
    std::vector<LoadedSeat> reserves; // in reserve order
    // The legs 第1泳者..第4泳者 of each lane's relay team, 0 for none.
    std::vector<std::array<int, 4>> laneLegs;
};

// One seat to write.
struct SeatEdit {
    QString number; // the swimmer number as the box or reserve line holds it; blank: an empty seat
    QString time;   // shown 9-character time
    int classNo = 0;
};

// One row of a relay heat to write: the team's seat and what a relay row holds besides.
struct RelayRowEdit {
    SeatEdit seat;
    // The legs' swimmer numbers (0 for none), written as 第1泳者..第4泳者; none for an
    // individual seat.
    std::optional<std::array<int, 4>> legs;
    // The line shows a look-up message in place of its team: the stored time stays.
    bool keepTime = false;
    // The relay team's school level, written into its `チームマスター` row.
    std::optional<QString> teamSchool;
};

// The first pair of places holding one swimmer twice. Places are numbered from 1: the
// lanes in use, then the reserves.
struct DuplicatePlaces {
    int first = 0;
    int second = 0;
    int number = 0;
    bool operator==(const DuplicatePlaces&) const = default;
};
std::optional<DuplicatePlaces> firstDuplicate(const std::vector<SeatEdit>& lanes,
                                              const std::vector<SeatEdit>& reserves);

// A shown seat time in its stored form: blanks as "99:99.99", the 8th place as a mark
// ("0" as "#", a blank as "&"); the ninth character is kept.
QString storedSeatTime(const QString& shown);

enum class HeatSave {
    Saved,
    Declined, // No to the overwrite question: nothing written, the rows read again
    Refused,  // another terminal holds the data (3022, 3260): nothing written
};

// What a save does with the result of a lane row given another entrant: it stays with
// the lane (a correction of who swam), or the row gets the blank fill of a new seat.
enum class NewEntrantResult { Stays, Cleared };

// Asked when another terminal changed or deleted rows the sheet is to write, naming their
// lanes (none when a row changed while it was being written); true (Yes) writes over them.
using OverwriteQuestion = std::function<bool(const std::vector<int>& lanes)>;

// What a save would do to results stored in the heat's lane rows: a lane given an entrant
// from outside the heat over a result, and a lane emptied over a result whose swimmer leaves
// the heat. A swimmer moved within the heat carries his result and counts for neither.
struct ResultsAtRisk {
    bool newEntrant = false;
    bool emptied = false;
};

class HeatSheetStore {
public:
    // entryRound: the seats carry the entry time (予選, タイム決勝), else the preliminary time.
    HeatSheetStore(dao::Workspace& ws, dao::Database& db, int eventNo, int heatNo, int laneCount, bool entryRound);

    // Relay rows hold team numbers 1..9999.
    void setHighestNumber(int highest) { highestNumber_ = highest; }

    // Reads the heat's rows; rows of lanes above the lanes in use and below the reserves,
    // and rows without a valid swimmer number, are not shown.
    LoadedHeat load();

    // Reads the rows again and tells which results the lanes the sheet changed would touch
    // (throws dao::DaoError).
    ResultsAtRisk resultsAtRisk(const std::vector<SeatEdit>& lanes);

    // Writes the lanes in use and renumbers the reserves (the old reserve rows deleted, the
    // list written from kFirstReserveLane on), in one transaction. The rows are read again
    // first: a lane stored differently from what the sheet last read or wrote and left alone
    // on the sheet takes what is stored and is not written (takenLanes()); lanes changed on
    // both sides are named to `ask`, and No lets them take what is stored and writes nothing.
    // A row changed or deleted while being written asks `ask` with no lanes (a deleted
    // reserve row is passed over); 3022 and 3260 end it as Refused; other database errors are
    // thrown. Any ending but Saved leaves nothing written, no transaction open and the rows
    // read again. A swimmer moved to another lane of the heat takes his result along; a lane
    // emptied loses its result; `results` says what becomes of the result of a lane row
    // given an entrant from outside the heat.
    HeatSave save(const std::vector<SeatEdit>& lanes, const std::vector<SeatEdit>& reserves,
                  const OverwriteQuestion& ask, NewEntrantResult results = NewEntrantResult::Stays);
    // The same for a relay heat, in the same transaction the teams' schools.
    HeatSave save(const std::vector<RelayRowEdit>& lanes, const std::vector<RelayRowEdit>& reserves,
                  const OverwriteQuestion& ask, NewEntrantResult results = NewEntrantResult::Stays);

    // The lanes the last save let take what is stored, and the seats as the sheet last read
    // or wrote them.
    const std::vector<int>& takenLanes() const { return taken_; }
    const LoadedHeat& stored() const { return baseline_; }

private:
    // The result fields of a lane row, keyed by field name, without the seat's own time.
    using LaneResultFields = std::map<QString, QVariant>;
    void writeSeat(int lane, const RelayRowEdit& row, const OverwriteQuestion& ask, NewEntrantResult results);
    // The seats of the rows as read.
    LoadedHeat readSeats();
    // True when the sheet holds the lane otherwise than it last read or wrote it.
    bool changedHere(int lane, const RelayRowEdit& row) const;
    // Lane rows holding a result, by the swimmer they hold.
    std::map<int, LaneResultFields> resultsBySwimmer();
    // The result a lane row given another entrant gets, or none to leave it as it is.
    std::optional<LaneResultFields> resultForNewEntrant(int storedNumber, int newNumber, bool added,
                                                        NewEntrantResult results) const;
    // The stored times of the reserve rows by number, then the rows deleted.
    std::map<QString, QVariant> deleteReserveRows(const OverwriteQuestion& ask);
    // After a stopped save: the rows as the database holds them now.
    void readAgain();
    // After No to overwriting a row being written: every lane stored otherwise than the
    // sheet last read or wrote it takes what is stored.
    void takeChangedElsewhere();
    // 選手番号 of the current row, Null as 0.
    int storedEntrant() const;
    // エントリータイム in the entry rounds, else 予選タイム.
    QString timeField() const;

    dao::Workspace& ws_;
    dao::Database& db_;
    int eventNo_;
    int heatNo_;
    int laneCount_;
    bool entryRound_;
    int highestNumber_ = 29999;
    std::map<QString, QVariant> keptReserveTimes_;
    dao::Recordset rows_;
    LoadedHeat baseline_;
    std::vector<int> taken_;
    // During a save: each stored lane swimmer's result, and the lane each swimmer is put in.
    std::map<int, LaneResultFields> storedResults_;
    std::map<int, int> newLaneOf_;
};

} // namespace heats
