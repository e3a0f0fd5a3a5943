#include "heats/heat_sheet_store.h"

#include "common/conversion.h"
#include "common/time_text.h"
#include "heats/heat_sheet_entry_time.h"
#include "heats/seat_fill.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"

#include <algorithm>

namespace heats {

namespace {

const QString kLegFields[4] = {QStringLiteral("第1泳者"), QStringLiteral("第2泳者"), QStringLiteral("第3泳者"),
                               QStringLiteral("第4泳者")};

int placeNumber(const SeatEdit& seat)
{
    return FNC_StrToInt(seat.number);
}

bool isConflict(const dao::DaoError& error)
{
    return error.number() == dao::err::WriteConflict || error.number() == dao::err::RecordDeleted;
}

bool isRefusal(const dao::DaoError& error)
{
    return error.number() == dao::err::Duplicate || error.number() == dao::err::LockedByOther;
}

// Ended by No to the overwrite question.
struct Declined {};

// Runs one write; a conflict asks the overwrite question: Yes repeats the write, No ends
// the save.
void writeOrAsk(const std::function<void()>& write, const OverwriteQuestion& ask)
{
    for (;;) {
        try {
            write();
            return;
        } catch (const dao::DaoError& error) {
            if (!isConflict(error))
                throw;
            if (!ask({}))
                throw Declined{};
        }
    }
}

bool holdsResult(const dao::Recordset& rows)
{
    const auto filled = [&rows](const QString& field) { return !rows.field(field).toString().trimmed().isEmpty(); };
    const int reason = FNC_FieldConv(rows.field(QStringLiteral("事由入力ステータス")), kFieldInteger, 0).toInt();
    return reason != 0 || filled(QStringLiteral("ゴール")) || filled(QStringLiteral("中間記録"));
}

} // namespace

std::optional<DuplicatePlaces> firstDuplicate(const std::vector<SeatEdit>& lanes,
                                              const std::vector<SeatEdit>& reserves)
{
    std::vector<int> numbers;
    for (const SeatEdit& seat : lanes)
        numbers.push_back(placeNumber(seat));
    for (const SeatEdit& seat : reserves)
        numbers.push_back(placeNumber(seat));
    for (std::size_t p = 0; p < numbers.size(); ++p) {
        if (numbers[p] <= 0)
            continue;
        for (std::size_t q = p + 1; q < numbers.size(); ++q)
            if (numbers[q] == numbers[p])
                return DuplicatePlaces{static_cast<int>(p + 1), static_cast<int>(q + 1), numbers[p]};
    }
    return std::nullopt;
}

QString storedSeatTime(const QString& shown)
{
    return FNC_TimeTextConv(2, FNC_TimeTextConv(8, shown));
}

HeatSheetStore::HeatSheetStore(dao::Workspace& ws, dao::Database& db, int eventNo, int heatNo, int laneCount,
                               bool entryRound)
    : ws_(ws), db_(db), eventNo_(eventNo), heatNo_(heatNo), laneCount_(laneCount), entryRound_(entryRound)
{
}

LoadedHeat HeatSheetStore::load()
{
    rows_ = db_.openRecordset(QStringLiteral("SELECT * FROM 記録マスター WHERE 競技番号 = ? AND 組 = ? ORDER BY 水路"),
                              dao::RecordsetType::Dynaset, 0, {eventNo_, heatNo_});
    rows_.setLockEdits(false);
    baseline_ = readSeats();
    taken_.clear();
    return baseline_;
}

LoadedHeat HeatSheetStore::readSeats()
{
    LoadedHeat heat;
    heat.lanes.resize(static_cast<std::size_t>(laneCount_));
    heat.laneLegs.resize(static_cast<std::size_t>(laneCount_));
    if (rows_.recordCount() == 0)
        return heat;
    for (rows_.moveFirst(); !rows_.eof(); rows_.moveNext()) {
        const int number = FNC_FieldConv(rows_.field(QStringLiteral("選手番号")), kFieldInteger, 0).toInt();
        const int lane = rows_.field(QStringLiteral("水路")).toInt();
        if (number < 1 || number > highestNumber_)
            continue;
        const LoadedSeat seat{number, shownSeatTime(rows_.field(timeField())), rows_.field(QStringLiteral("クラス番号"))};
        if (lane >= 1 && lane <= laneCount_) {
            heat.lanes[static_cast<std::size_t>(lane - 1)] = seat;
            for (int leg = 0; leg < 4; ++leg)
                heat.laneLegs[static_cast<std::size_t>(lane - 1)][static_cast<std::size_t>(leg)] =
                    FNC_FieldConv(rows_.field(kLegFields[leg]), kFieldInteger, 0).toInt();
        }
        else if (lane >= kFirstReserveLane)
            heat.reserves.push_back(seat);
    }
    return heat;
}

bool HeatSheetStore::changedHere(int lane, const RelayRowEdit& row) const
{
    const auto at = static_cast<std::size_t>(lane - 1);
    const LoadedSeat& before = baseline_.lanes[at];
    const int number = placeNumber(row.seat);
    if (number != before.number)
        return true;
    if (number == 0)
        return false;
    if (!row.keepTime && row.seat.time.trimmed() != before.time.trimmed())
        return true;
    return row.legs && *row.legs != baseline_.laneLegs[at];
}

std::map<int, HeatSheetStore::LaneResultFields> HeatSheetStore::resultsBySwimmer()
{
    std::map<int, LaneResultFields> results;
    if (rows_.recordCount() == 0)
        return results;
    for (rows_.moveFirst(); !rows_.eof(); rows_.moveNext()) {
        const int lane = rows_.field(QStringLiteral("水路")).toInt();
        if (lane < 1 || lane > laneCount_ || storedEntrant() < 1 || !holdsResult(rows_))
            continue;
        LaneResultFields fields;
        for (const FillField& f : resultFill())
            if (QString::fromUtf8(f.name) != timeField())
                fields[QString::fromUtf8(f.name)] = rows_.field(QString::fromUtf8(f.name));
        results.emplace(storedEntrant(), fields);
    }
    return results;
}

ResultsAtRisk HeatSheetStore::resultsAtRisk(const std::vector<SeatEdit>& lanes)
{
    readAgain();
    ResultsAtRisk risk;
    if (rows_.recordCount() == 0)
        return risk;
    std::map<int, int> laneOf;
    for (std::size_t i = 0; i < lanes.size(); ++i)
        if (placeNumber(lanes[i]) > 0)
            laneOf[placeNumber(lanes[i])] = static_cast<int>(i + 1);
    for (rows_.moveFirst(); !rows_.eof(); rows_.moveNext()) {
        const int lane = rows_.field(QStringLiteral("水路")).toInt();
        if (lane < 1 || lane > laneCount_ || lane > static_cast<int>(lanes.size()) || !holdsResult(rows_))
            continue;
        const int number = placeNumber(lanes[static_cast<std::size_t>(lane - 1)]);
        const int stored = storedEntrant();
        // A lane the sheet left alone is not written; a swimmer moved within the heat takes
        // his result along.
        if (number == stored || number == baseline_.lanes[static_cast<std::size_t>(lane - 1)].number
            || (stored > 0 && laneOf.count(stored) > 0))
            continue;
        (number == 0 ? risk.emptied : risk.newEntrant) = true;
    }
    return risk;
}

HeatSave HeatSheetStore::save(const std::vector<SeatEdit>& lanes, const std::vector<SeatEdit>& reserves,
                              const OverwriteQuestion& ask, NewEntrantResult results)
{
    const auto rowsOf = [](const std::vector<SeatEdit>& seats) {
        std::vector<RelayRowEdit> rows;
        for (const SeatEdit& seat : seats)
            rows.push_back(RelayRowEdit{seat, std::nullopt, false, std::nullopt});
        return rows;
    };
    return save(rowsOf(lanes), rowsOf(reserves), ask, results);
}

HeatSave HeatSheetStore::save(const std::vector<RelayRowEdit>& lanes, const std::vector<RelayRowEdit>& reserves,
                              const OverwriteQuestion& ask, NewEntrantResult results)
{
    taken_.clear();
    try {
        readAgain();
        const LoadedHeat now = readSeats();
        const int laneLast = std::min(laneCount_, static_cast<int>(lanes.size()));
        std::vector<bool> skip(static_cast<std::size_t>(laneCount_) + 1, false);
        std::vector<int> bothChanged;
        for (int lane = 1; lane <= laneLast; ++lane) {
            const auto at = static_cast<std::size_t>(lane - 1);
            if (now.lanes[at] == baseline_.lanes[at] && now.laneLegs[at] == baseline_.laneLegs[at])
                continue;
            if (changedHere(lane, lanes[at]))
                bothChanged.push_back(lane);
            else
                taken_.push_back(lane);
        }
        if (!bothChanged.empty() && !ask(bothChanged)) {
            taken_.insert(taken_.end(), bothChanged.begin(), bothChanged.end());
            baseline_ = now;
            return HeatSave::Declined;
        }
        for (int lane : taken_)
            skip[static_cast<std::size_t>(lane)] = true;
        storedResults_ = resultsBySwimmer();
        newLaneOf_.clear();
        for (int lane = 1; lane <= laneLast; ++lane) {
            const auto at = static_cast<std::size_t>(lane - 1);
            const int number = skip[static_cast<std::size_t>(lane)] ? now.lanes[at].number : placeNumber(lanes[at].seat);
            if (number > 0)
                newLaneOf_[number] = lane;
        }
        dao::Transaction transaction(ws_);
        for (int lane = 1; lane <= laneLast; ++lane)
            if (!skip[static_cast<std::size_t>(lane)])
                writeSeat(lane, lanes[static_cast<std::size_t>(lane - 1)], ask, results);
        keptReserveTimes_ = deleteReserveRows(ask);
        for (std::size_t k = 0; k < reserves.size(); ++k)
            writeSeat(kFirstReserveLane + static_cast<int>(k), reserves[k], ask, results);
        transaction.commit();
        readAgain();
        baseline_ = readSeats();
        return HeatSave::Saved;
    } catch (const Declined&) {
        takeChangedElsewhere();
        return HeatSave::Declined;
    } catch (const dao::DaoError& error) {
        readAgain();
        if (isRefusal(error))
            return HeatSave::Refused;
        throw;
    }
}

void HeatSheetStore::takeChangedElsewhere()
{
    readAgain();
    const LoadedHeat now = readSeats();
    for (int lane = 1; lane <= laneCount_; ++lane) {
        const auto at = static_cast<std::size_t>(lane - 1);
        if (now.lanes[at] != baseline_.lanes[at] || now.laneLegs[at] != baseline_.laneLegs[at])
            taken_.push_back(lane);
    }
    baseline_ = now;
}

std::optional<HeatSheetStore::LaneResultFields> HeatSheetStore::resultForNewEntrant(int storedNumber, int newNumber,
                                                                                   bool added, NewEntrantResult results) const
{
    if (const auto own = storedResults_.find(newNumber); newNumber > 0 && own != storedResults_.end())
        return own->second; // his result moves with him
    if (added)
        return std::nullopt; // a new row holds no result
    const bool storedMoves = storedNumber > 0 && newLaneOf_.count(storedNumber) > 0;
    if (newNumber > 0 && !storedMoves && results == NewEntrantResult::Stays)
        return std::nullopt;
    LaneResultFields blank;
    for (const FillField& f : resultFill())
        if (QString::fromUtf8(f.name) != timeField())
            blank[QString::fromUtf8(f.name)] = f.value;
    return blank;
}

void HeatSheetStore::writeSeat(int lane, const RelayRowEdit& row, const OverwriteQuestion& ask,
                               NewEntrantResult results)
{
    const SeatEdit& seat = row.seat;
    const int number = FNC_StrToLng(seat.number);
    rows_.findFirst(QStringLiteral("水路 = %1").arg(lane));
    const bool added = rows_.noMatch();
    const int stored = added ? 0 : storedEntrant();
    if (added) {
        rows_.addNew();
        rows_.setField(QStringLiteral("競技番号"), eventNo_);
        rows_.setField(QStringLiteral("組"), heatNo_);
        rows_.setField(QStringLiteral("水路"), lane);
    } else {
        rows_.edit();
    }
    // The seat's own time is the sheet's to write; everything else goes with the result.
    if (lane < kFirstReserveLane && (added || stored != number))
        if (const auto result = resultForNewEntrant(stored, number, added, results))
            for (const auto& [name, value] : *result)
                rows_.setField(name, value);
    const bool empty = seat.number.trimmed().isEmpty();
    rows_.setField(QStringLiteral("選手番号"), empty ? QVariant() : QVariant(FNC_StrToLng(seat.number)));
    if (empty || !row.keepTime)
        rows_.setField(timeField(), empty ? QString() : storedSeatTime(seat.time));
    else if (lane >= kFirstReserveLane)
        rows_.setField(timeField(), keptReserveTimes_[seat.number.trimmed()]);
    rows_.setField(QStringLiteral("クラス番号"), empty ? 0 : seat.classNo);
    if (row.legs)
        for (int leg = 0; leg < 4; ++leg) {
            const int number = empty ? 0 : (*row.legs)[static_cast<std::size_t>(leg)];
            rows_.setField(kLegFields[leg], number > 0 ? QVariant(number) : QVariant());
        }
    writeOrAsk([this] { rows_.update(); }, ask);
    if (row.teamSchool && !empty)
        db_.execute(QStringLiteral("UPDATE チームマスター SET 学校 = ? WHERE チーム番号 = ?"),
                    {*row.teamSchool, FNC_StrToLng(seat.number)});
}

std::map<QString, QVariant> HeatSheetStore::deleteReserveRows(const OverwriteQuestion& ask)
{
    std::map<QString, QVariant> times;
    if (rows_.recordCount() == 0)
        return times;
    for (rows_.moveFirst(); !rows_.eof(); rows_.moveNext()) {
        if (rows_.field(QStringLiteral("水路")).toInt() < kFirstReserveLane)
            continue;
        times.emplace(FNC_FieldConv(rows_.field(QStringLiteral("選手番号")), kFieldInteger, 0).toString(),
                      rows_.field(timeField()));
        writeOrAsk([this] {
            try {
                rows_.deleteRecord();
            } catch (const dao::DaoError& error) {
                // A reserve row another terminal deleted meanwhile is gone already.
                if (error.number() != dao::err::RecordDeleted)
                    throw;
            }
        }, ask);
    }
    return times;
}

int HeatSheetStore::storedEntrant() const
{
    return FNC_FieldConv(rows_.field(QStringLiteral("選手番号")), kFieldInteger, 0).toInt();
}

QString HeatSheetStore::timeField() const
{
    return entryRound_ ? QStringLiteral("エントリータイム") : QStringLiteral("予選タイム");
}

void HeatSheetStore::readAgain()
{
    if (!rows_.isOpen())
        return;
    if (rows_.editMode() != dao::EditMode::None)
        rows_.cancelUpdate();
    if (rows_.restartable())
        rows_.requery();
}

} // namespace heats
