#include "heats/heat_sheet_store.h"

#include "common/conversion.h"
#include "common/time_text.h"
#include "heats/heat_sheet_entry_time.h"
#include "heats/heat_sheet_results.h"
#include "heats/seat_fill.h"
#include "platform/dao/database.h"

#include <algorithm>

namespace heats {

namespace {

const QString kLegFields[4] = {QStringLiteral("第1泳者"), QStringLiteral("第2泳者"), QStringLiteral("第3泳者"),
                               QStringLiteral("第4泳者")};

} // namespace

std::optional<DuplicatePlaces> firstDuplicate(const std::vector<SeatEdit>& lanes,
                                              const std::vector<SeatEdit>& reserves)
{
    std::vector<int> numbers;
    for (const SeatEdit& seat : lanes)
        numbers.push_back(FNC_StrToInt(seat.number));
    for (const SeatEdit& seat : reserves)
        numbers.push_back(FNC_StrToInt(seat.number));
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
    // Once seen, the heat stays one the programme had: loading it again after a refusal
    // does not make it one seated by hand.
    heatExisted_ = heatExisted_ || programmeHeats() >= heatNo_;
    baseline_ = readSeats();
    taken_.clear();
    return baseline_;
}

int HeatSheetStore::programmeHeats()
{
    auto rs = db_.openRecordset(QStringLiteral("SELECT 組 FROM プログラム WHERE 競技番号 = ?"), dao::RecordsetType::Snapshot,
                                0, {eventNo_});
    return rs.eof() ? 0 : FNC_FieldConv(rs.field(QStringLiteral("組")), kFieldInteger, 0).toInt();
}

bool HeatSheetStore::heatGone()
{
    // A heat seated by hand where the programme never had it is not gone.
    return heatExisted_ && programmeHeats() < heatNo_;
}

QVariant HeatSheetStore::storedSchool(int team)
{
    auto rs = db_.openRecordset(QStringLiteral("SELECT 学校 FROM チームマスター WHERE チーム番号 = ?"),
                                dao::RecordsetType::Snapshot, 0, {team});
    return rs.eof() ? QVariant() : rs.field(QStringLiteral("学校"));
}

LoadedHeat HeatSheetStore::readSeats()
{
    LoadedHeat heat;
    heat.lanes.resize(static_cast<std::size_t>(laneCount_));
    heat.laneLegs.resize(static_cast<std::size_t>(laneCount_));
    if (rows_.recordCount() == 0)
        return heat;
    for (rows_.moveFirst(); !rows_.eof(); rows_.moveNext()) {
        const int number = storedEntrant();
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

HeatSheetStore::Rows HeatSheetStore::readRows()
{
    Rows rows;
    if (rows_.recordCount() == 0)
        return rows;
    for (rows_.moveFirst(); !rows_.eof(); rows_.moveNext()) {
        const int lane = rows_.field(QStringLiteral("水路")).toInt();
        if ((lane < 1 || lane > laneCount_) && lane < kFirstReserveLane)
            continue;
        std::vector<QVariant>& fields = rows[lane];
        for (int i = 0; i < rows_.fieldCount(); ++i)
            fields.push_back(rows_.field(i));
    }
    return rows;
}

std::map<int, HeatSheetStore::LaneResultFields> HeatSheetStore::resultsByEntrant()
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

ResultsAtRisk HeatSheetStore::resultsAtRisk(const std::vector<int>& numbers, const std::vector<bool>& written)
{
    ResultsAtRisk risk;
    if (rows_.recordCount() == 0)
        return risk;
    const auto inHeat = [&numbers](int number) { return std::find(numbers.begin(), numbers.end(), number) != numbers.end(); };
    for (rows_.moveFirst(); !rows_.eof(); rows_.moveNext()) {
        const int lane = rows_.field(QStringLiteral("水路")).toInt();
        if (lane < 1 || lane > static_cast<int>(numbers.size()) || !written[static_cast<std::size_t>(lane)]
            || !holdsResult(rows_))
            continue;
        const int number = numbers[static_cast<std::size_t>(lane - 1)];
        const int stored = storedEntrant();
        // An entrant moved within the heat takes his result along.
        if (number == stored || (stored > 0 && inHeat(stored)))
            continue;
        (number == 0 ? risk.emptied : risk.newEntrant).push_back(LaneResult{lane, resultShown(rows_)});
    }
    return risk;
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

void HeatSheetStore::writeSeat(int lane, const RelayRowEdit& row, NewEntrantResult results)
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
    rows_.update();
}

std::map<QString, QVariant> HeatSheetStore::deleteReserveRows()
{
    std::map<QString, QVariant> times;
    if (rows_.recordCount() == 0)
        return times;
    for (rows_.moveFirst(); !rows_.eof(); rows_.moveNext()) {
        if (rows_.field(QStringLiteral("水路")).toInt() < kFirstReserveLane)
            continue;
        times.emplace(FNC_FieldConv(rows_.field(QStringLiteral("選手番号")), kFieldInteger, 0).toString(),
                      rows_.field(timeField()));
        rows_.deleteRecord();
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
