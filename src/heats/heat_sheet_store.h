#pragma once
// The seats of one heat as the individual heat sheet loads and saves them, apart from
// the widgets. The heat's rows of `記録マスター` are read whole with one query; a save
// compares every field of them, read again inside its transaction, with what it settled on,
// so that a row another terminal changed or deleted meanwhile sends it back to settling.

#include "common/held_seats.h"
#include "heats/heat_sheet_results.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace dao {
class Database;
class RowReader;
class Workspace;
} // namespace dao

namespace heats {

using ::kFirstReserveLane;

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

// A relay team's school level the sheet changed: as the sheet read it and as it writes it.
struct SchoolChange {
    QString read;
    QString written;
};

// One row of a relay heat to write: the team's seat and what a relay row holds besides.
struct RelayRowEdit {
    SeatEdit seat;
    // The legs' swimmer numbers (0 for none), written as 第1泳者..第4泳者; none for an
    // individual seat.
    std::optional<std::array<int, 4>> legs;
    // The line shows a look-up message in place of its team: the stored time stays.
    bool keepTime = false;
    // The relay team's school level where the sheet changed it, written into its
    // `チームマスター` row; none leaves the row alone.
    std::optional<SchoolChange> school;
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
    Declined,     // No to a question: nothing written, the rows read again
    Refused,      // another terminal holds the data (3022, 3260): nothing written
    Duplicate,    // with what another terminal stored, an entrant would stand twice: nothing written
    HeatGone,     // the programme no longer has the heat: nothing written
    Unregistered, // a number the sheet puts in is not registered (any more): nothing written
    NotLoaded,    // the heat was never read (its load was refused): nothing written
};

// A number the sheet would put into the heat that its register does not hold.
struct UnregisteredNumber {
    int place = 0;    // the lane, or kFirstReserveLane + n - 1 for reserve place n
    int leg = 0;      // 1..4 for a relay leg of the lane, 0 for the seat itself
    int number = 0;
    bool team = false; // a relay team's number (チームマスター), else a swimmer's (選手マスター)
    bool operator==(const UnregisteredNumber&) const = default;
};

// What a save does with the result of a lane row given another entrant: it stays with
// the lane (a correction of who swam), or the row gets the blank fill of a new seat.
enum class NewEntrantResult { Stays, Cleared };

// The questions name the reserve list as this lane.
constexpr int kReserveList = kFirstReserveLane;

// Asked when another terminal changed rows the sheet changed too, naming their lanes (the
// reserve list as kReserveList); true (Yes) writes over them.
using OverwriteQuestion = std::function<bool(const std::vector<int>& lanes)>;

// A lane holding a result, and the result as the operator reads it (the goal, else the
// reason, else the split).
struct LaneResult {
    int lane = 0;
    QString result;
    bool operator==(const LaneResult&) const = default;
};

// What a save would do to results stored in the heat's lane rows: lanes given an entrant
// from outside the heat over a result, and lanes emptied over a result whose entrant leaves
// the heat. An entrant moved within the heat carries his result and counts for neither.
struct ResultsAtRisk {
    std::vector<LaneResult> newEntrant;
    std::vector<LaneResult> emptied;
    bool operator==(const ResultsAtRisk&) const = default;
};

// Asked when results are at risk: what becomes of them, or none to save nothing.
using ResultQuestion = std::function<std::optional<NewEntrantResult>(const ResultsAtRisk& risk)>;

class HeatSheetStore {
public:
    // entryRound: the seats carry the entry time (予選, タイム決勝), else the preliminary time.
    HeatSheetStore(dao::Workspace& ws, dao::Database& db, int eventNo, int heatNo, int laneCount, bool entryRound);

    // Relay rows hold team numbers 1..`highestTeam` and their legs swimmer numbers.
    void setRelay(int highestTeam)
    {
        relay_ = true;
        highestNumber_ = highestTeam;
        baselineFromRows_ = false;
    }

    // Reads the heat's rows; rows of lanes above the lanes in use and below the reserves,
    // and rows without a valid swimmer number, are not shown. Until a load went through,
    // a save writes nothing and ends as NotLoaded: it has nothing to compare with.
    LoadedHeat load();
    bool loaded() const { return loaded_; }

    // Writes the lanes in use and renumbers the reserves (the old reserve rows deleted, the
    // list written from kFirstReserveLane on). First the save settles with what is stored:
    // a lane, or the reserve list, stored otherwise than the sheet last read or wrote it and
    // left alone on the sheet takes what is stored and is not written (takenLanes(),
    // reservesTaken()); those changed on both sides are named to `ask` (No: they take what
    // is stored and nothing is written); results at risk go to `results` (none: no
    // question, results stay with their lanes). Then one transaction reads the heat again
    // and writes only when every row, the heat's place in the programme and each school
    // written still hold what the settling read; otherwise it writes nothing and the save
    // settles again. A number the heat does not hold yet (a seat, a reserve, a relay leg)
    // must be registered when the transaction writes it; else the save ends
    // as Unregistered (unregistered()). 3022 and 3260 end it as Refused; other database
    // errors are thrown. Any ending but Saved leaves nothing written, no transaction open
    // and the rows read again.
    HeatSave save(const std::vector<SeatEdit>& lanes, const std::vector<SeatEdit>& reserves,
                  const OverwriteQuestion& ask, const ResultQuestion& results = {});
    // The same for a relay heat, in the same transaction the schools the sheet changed.
    HeatSave save(const std::vector<RelayRowEdit>& lanes, const std::vector<RelayRowEdit>& reserves,
                  const OverwriteQuestion& ask, const ResultQuestion& results = {});

    // What the last save let take what is stored, and the seats as the sheet last read or
    // wrote them.
    const std::vector<int>& takenLanes() const { return taken_; }
    bool reservesTaken() const { return reservesTaken_; }
    const LoadedHeat& stored() const { return baseline_; }
    // Where the last save, ending as Duplicate, found an entrant twice.
    const std::optional<DuplicatePlaces>& duplicate() const { return duplicate_; }
    // What the last save, ending as Unregistered, would have put in.
    const std::optional<UnregisteredNumber>& unregistered() const { return unregistered_; }

private:
    struct Settled;
    struct SeatWriters;
    using Row = std::vector<QVariant>;
    // The values of a lane row's result fields, in the order of resultFills().
    using ResultValues = std::vector<QVariant>;

    HeatSave saveRows(const std::vector<RelayRowEdit>& lanes, const std::vector<RelayRowEdit>& reserves,
                      const OverwriteQuestion& ask, const ResultQuestion& results);
    // What a round of settling leads to: the write, an ending of the save, or the rows read
    // afresh and settled again.
    enum class Next { Write, End, ReadAfresh };
    // Reads the heat and decides with the operator what the save writes; End (with `ending`)
    // when it writes nothing. On the rows as last read (`asLastRead`) it reads and asks
    // nothing: it leads to the write only when they still hold what the sheet last read or
    // wrote and nothing is to be asked or refused, else to ReadAfresh; the programme and the
    // register are left to the transaction, whose refusal leads back here to read afresh.
    Next settle(const std::vector<RelayRowEdit>& lanes, const std::vector<RelayRowEdit>& reserves,
                const OverwriteQuestion& ask, const ResultQuestion& results, Settled& settled, bool asLastRead,
                HeatSave& ending);
    // Lanes and the reserve list stored otherwise than the sheet last read or wrote them and
    // left alone on the sheet take what is stored; the ones changed on both sides (a school
    // the sheet changed, changed elsewhere too, counts for its lane) are returned.
    std::vector<int> compareWithStored(const std::vector<RelayRowEdit>& lanes, const std::vector<RelayRowEdit>& reserves,
                                       const LoadedHeat& now, Settled& settled, std::map<int, QVariant>& schoolsNow);
    // The lane takes what is stored now.
    void take(int lane, const LoadedHeat& now, Settled& settled);
    // The numbers the settled save writes that the heat, as stored `now`, does not hold in
    // that role (an entrant among its seats, a swimmer among its legs).
    // `written`: by lane, the save writes it.
    std::vector<UnregisteredNumber> numbersNewToHeat(const std::vector<RelayRowEdit>& lanes,
                                                     const std::vector<RelayRowEdit>& reserves, const LoadedHeat& now,
                                                     const std::vector<bool>& written, bool reservesWritten) const;
    // The first of `numbers` that its register does not hold now.
    std::optional<UnregisteredNumber> firstUnregistered(const std::vector<UnregisteredNumber>& numbers);
    // In one transaction: false, with nothing written, when anything differs from what the
    // settling read.
    bool writeUnchanged(const std::vector<RelayRowEdit>& lanes, const std::vector<RelayRowEdit>& reserves,
                        const Settled& settled);
    // The seats of the rows as read.
    LoadedHeat readSeats();
    // The event's number of heats in the programme (0 without the event).
    int programmeHeats();
    // True when the programme no longer has the heat it had at loading.
    bool heatGone();
    QVariant storedSchool(int team);
    // True when the sheet holds the lane otherwise than it last read or wrote it.
    bool changedHere(int lane, const RelayRowEdit& row) const;
    bool reservesChangedHere(const std::vector<RelayRowEdit>& reserves) const;
    ResultsAtRisk resultsAtRisk(const std::vector<int>& numbers, const std::vector<bool>& written);
    // Lane rows holding a result, by the entrant they hold.
    std::map<int, ResultValues> resultsByEntrant() const;
    // The result a lane row given another entrant gets, or none to leave it as it is.
    const ResultValues* resultForNewEntrant(int storedNumber, int newNumber, bool added, NewEntrantResult results) const;
    // Writes the lanes `written` and, unless none, the reserve list renumbered; the rows as
    // read take what was written.
    void writeSeats(const std::vector<RelayRowEdit>& lanes, const std::vector<int>& written,
                    const std::vector<RelayRowEdit>* reserves, NewEntrantResult results);
    void writeSeat(int lane, const RelayRowEdit& row, NewEntrantResult results, SeatWriters& writers);
    // The stored times of the reserve rows by number, then the rows deleted.
    std::map<QString, QVariant> deleteReserveRows();
    // The heat's rows as the database holds them now, once the heat was loaded; true when
    // they differ from the rows as last read.
    bool readAgain();
    bool readStored();
    // Where the fields stand in the rows, from the first read.
    void locateColumns(const dao::RowReader& rows);
    int laneOf(const Row& row) const;
    // 選手番号 of a row, Null as 0.
    int entrantOf(const Row& row) const;
    // The swimmer number of leg 0..3 of a row, Null as 0.
    int legOf(const Row& row, std::size_t leg) const;
    // The stored row of the lane; none when the heat has no row there.
    const Row* rowOfLane(int lane) const;
    Row* rowOfLane(int lane);
    // エントリータイム in the entry rounds, else 予選タイム.
    QString timeField() const { return timeFieldOf(entryRound_); }
    static QString timeFieldOf(bool entryRound);
    // 第1泳者..第4泳者 for leg 0..3.
    static const QString& legField(std::size_t leg);
    // The statement writing a seat with `parts` (SeatWriters).
    const QString& seatSql(unsigned parts) const;
    static QString seatStatement(unsigned parts, bool entryRound);
    // The fields a lane row given another entrant takes from his result or blanks, with
    // their values in a new seat: every field of a new seat's blank fill but the seat's time.
    static const std::vector<std::pair<QString, QVariant>>& resultFills(bool entryRound);
    // The row a seat added at `lane` stands for, in lane order.
    Row& addRow(int lane);
    // A stored seat time as shown, and a shown one as stored, each text converted once:
    // every load and save reads and writes the same times again.
    QString shownTime(const QVariant& stored);
    QString storedTime(const QString& shown);

    dao::Workspace& ws_;
    dao::Database& db_;
    int eventNo_;
    int heatNo_;
    int laneCount_;
    bool entryRound_;
    int highestNumber_ = 29999;
    bool relay_ = false;
    bool heatExisted_ = false; // the programme had the heat when the sheet loaded it
    std::map<QString, QVariant> keptReserveTimes_;
    // Every row of the heat as last read or written, in lane order, and where each field
    // stands in them.
    bool loaded_ = false; // the last load went through
    std::vector<Row> rows_;
    std::size_t columnCount_ = 0;
    // Time texts with what a conversion made of them.
    class TimeTexts {
    public:
        const QString& convert(const QString& text, QString (*conversion)(const QString&));

    private:
        static constexpr std::size_t kLimit = 64;
        std::vector<std::pair<QString, QString>> known_;
    };
    // Shared by every sheet: the heats of a meet hold the same few times, and the
    // conversions depend on the text alone.
    static inline TimeTexts shownTimes_;
    static inline TimeTexts storedTimes_;
    // Where the fields every pass reads or writes stand: the key, 選手番号, the seat's time,
    // クラス番号, the four legs and the result.
    std::size_t eventColumn_ = 0;
    std::size_t heatColumn_ = 0;
    std::size_t laneColumn_ = 0;
    std::size_t entrantColumn_ = 0;
    std::size_t timeColumn_ = 0;
    std::size_t classColumn_ = 0;
    std::array<std::size_t, 4> legColumns_{};
    ResultColumns resultColumns_;
    // Where the result fields (resultFills()) stand, and their values in a new seat.
    std::vector<std::size_t> resultFieldColumns_;
    ResultValues blankResult_;
    LoadedHeat baseline_;
    // The baseline is what readSeats() makes of the rows as they stand: set where the whole
    // baseline is read from the rows, cleared by the first settling of a save, which may
    // take lanes into it and after which the rows may be read again or written.
    bool baselineFromRows_ = false;
    std::vector<int> taken_;
    bool reservesTaken_ = false;
    std::optional<DuplicatePlaces> duplicate_;
    std::optional<UnregisteredNumber> unregistered_;
    // During a save: each stored lane entrant's result, and the lane each entrant is put in.
    std::map<int, ResultValues> storedResults_;
    std::map<int, int> newLaneOf_;
};

} // namespace heats
