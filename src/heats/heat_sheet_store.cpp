#include "heats/heat_sheet_store.h"

#include "common/conversion.h"
#include "common/time_text.h"
#include "heats/heat_sheet_entry_time.h"
#include "heats/heat_sheet_results.h"
#include "heats/seat_fill.h"
#include "platform/dao/database.h"

#include <QStringList>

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
    loaded_ = false;
    readStored();
    // Once seen, the heat stays one the programme had: loading it again after a refusal
    // does not make it one seated by hand.
    heatExisted_ = heatExisted_ || programmeHeats() >= heatNo_;
    baseline_ = readSeats();
    taken_.clear();
    loaded_ = true;
    return baseline_;
}

int HeatSheetStore::programmeHeats()
{
    dao::RowReader rs = db_.readRows(QStringLiteral("SELECT 組 FROM プログラム WHERE 競技番号 = ?"), {eventNo_});
    return rs.next() ? FNC_FieldConv(rs.value(0), kFieldInteger, 0).toInt() : 0;
}

bool HeatSheetStore::heatGone()
{
    // A heat seated by hand where the programme never had it is not gone.
    return heatExisted_ && programmeHeats() < heatNo_;
}

QVariant HeatSheetStore::storedSchool(int team)
{
    dao::RowReader rs = db_.readRows(QStringLiteral("SELECT 学校 FROM チームマスター WHERE チーム番号 = ?"), {team});
    return rs.next() ? rs.value(0) : QVariant();
}

void HeatSheetStore::readAgain()
{
    if (loaded_)
        readStored();
}

void HeatSheetStore::readStored()
{
    dao::RowReader rs = db_.readRows(QStringLiteral("SELECT * FROM 記録マスター WHERE 競技番号 = ? AND 組 = ? ORDER BY 水路"),
                                     {eventNo_, heatNo_});
    if (columns_.isEmpty()) {
        for (int c = 0; c < rs.columnCount(); ++c)
            columns_.insert(rs.columnNames().at(c), c);
        const auto column = [this](const QString& name) { return static_cast<std::size_t>(columns_.value(name)); };
        laneColumn_ = column(QStringLiteral("水路"));
        entrantColumn_ = column(QStringLiteral("選手番号"));
        timeColumn_ = column(timeField());
        classColumn_ = column(QStringLiteral("クラス番号"));
        for (std::size_t leg = 0; leg < 4; ++leg)
            legColumns_[leg] = column(kLegFields[leg]);
    }
    // The rows of the last read take the new values: a heat keeps its number of rows.
    std::size_t count = 0;
    while (rs.next()) {
        if (count == rows_.size())
            rows_.emplace_back(static_cast<std::size_t>(rs.columnCount()));
        std::vector<QVariant>& row = rows_[count++];
        for (int c = 0; c < rs.columnCount(); ++c)
            row[static_cast<std::size_t>(c)] = rs.value(c);
    }
    rows_.resize(count);
}

QVariant HeatSheetStore::fieldOf(const std::vector<QVariant>& row, const QString& name) const
{
    const int at = columns_.value(name, -1);
    return at < 0 ? QVariant() : row[static_cast<std::size_t>(at)];
}

int HeatSheetStore::laneOf(const std::vector<QVariant>& row) const
{
    return row[laneColumn_].toInt();
}

int HeatSheetStore::entrantOf(const std::vector<QVariant>& row) const
{
    // The column holds an integer but where a text or a null was stored.
    const QVariant& number = row[entrantColumn_];
    return number.typeId() == QMetaType::LongLong ? static_cast<int>(number.toLongLong())
                                                  : FNC_FieldConv(number, kFieldInteger, 0).toInt();
}

const std::vector<QVariant>* HeatSheetStore::rowOfLane(int lane) const
{
    for (const std::vector<QVariant>& row : rows_)
        if (laneOf(row) == lane)
            return &row;
    return nullptr;
}

LoadedHeat HeatSheetStore::readSeats()
{
    LoadedHeat heat;
    heat.lanes.resize(static_cast<std::size_t>(laneCount_));
    heat.laneLegs.resize(static_cast<std::size_t>(laneCount_));
    for (const std::vector<QVariant>& row : rows_) {
        const int number = entrantOf(row);
        const int lane = laneOf(row);
        if (number < 1 || number > highestNumber_)
            continue;
        const LoadedSeat seat{number, shownTime(row[timeColumn_]), row[classColumn_]};
        if (lane >= 1 && lane <= laneCount_) {
            heat.lanes[static_cast<std::size_t>(lane - 1)] = seat;
            for (std::size_t leg = 0; leg < 4; ++leg)
                heat.laneLegs[static_cast<std::size_t>(lane - 1)][leg] =
                    FNC_FieldConv(row[legColumns_[leg]], kFieldInteger, 0).toInt();
        }
        else if (lane >= kFirstReserveLane)
            heat.reserves.push_back(seat);
    }
    return heat;
}

HeatSheetStore::Rows HeatSheetStore::readRows()
{
    Rows rows;
    for (const std::vector<QVariant>& row : rows_) {
        const int lane = laneOf(row);
        if ((lane < 1 || lane > laneCount_) && lane < kFirstReserveLane)
            continue;
        rows[lane] = row;
    }
    return rows;
}

std::map<int, HeatSheetStore::LaneResultFields> HeatSheetStore::resultsByEntrant()
{
    std::map<int, LaneResultFields> results;
    for (const std::vector<QVariant>& row : rows_) {
        const int lane = laneOf(row);
        const RowField field = [&](const QString& name) { return fieldOf(row, name); };
        if (lane < 1 || lane > laneCount_ || entrantOf(row) < 1 || !holdsResult(field))
            continue;
        LaneResultFields fields = blankResult();
        for (auto& [name, value] : fields)
            value = field(name);
        results.emplace(entrantOf(row), std::move(fields));
    }
    return results;
}

ResultsAtRisk HeatSheetStore::resultsAtRisk(const std::vector<int>& numbers, const std::vector<bool>& written)
{
    ResultsAtRisk risk;
    const auto inHeat = [&numbers](int number) { return std::find(numbers.begin(), numbers.end(), number) != numbers.end(); };
    for (const std::vector<QVariant>& row : rows_) {
        const int lane = laneOf(row);
        const RowField field = [&](const QString& name) { return fieldOf(row, name); };
        if (lane < 1 || lane > static_cast<int>(numbers.size()) || !written[static_cast<std::size_t>(lane)]
            || !holdsResult(field))
            continue;
        const int number = numbers[static_cast<std::size_t>(lane - 1)];
        const int stored = entrantOf(row);
        // An entrant moved within the heat takes his result along.
        if (number == stored || (stored > 0 && inHeat(stored)))
            continue;
        (number == 0 ? risk.emptied : risk.newEntrant).push_back(LaneResult{lane, resultShown(field)});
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
    return blankResult();
}

const HeatSheetStore::LaneResultFields& HeatSheetStore::blankResult() const
{
    if (blankResult_.empty())
        for (const FillField& f : resultFill())
            if (QString::fromUtf8(f.name) != timeField())
                blankResult_[QString::fromUtf8(f.name)] = f.value;
    return blankResult_;
}

void HeatSheetStore::writeSeat(int lane, const RelayRowEdit& row, NewEntrantResult results)
{
    const SeatEdit& seat = row.seat;
    const int number = FNC_StrToLng(seat.number);
    const std::vector<QVariant>* storedRow = rowOfLane(lane);
    const bool added = storedRow == nullptr;
    const int stored = added ? 0 : entrantOf(*storedRow);
    std::vector<std::pair<QString, QVariant>> fields;
    // The seat's own time is the sheet's to write; everything else goes with the result.
    if (lane < kFirstReserveLane && (added || stored != number))
        if (const auto result = resultForNewEntrant(stored, number, added, results))
            fields.insert(fields.end(), result->begin(), result->end());
    const bool empty = seat.number.trimmed().isEmpty();
    fields.emplace_back(QStringLiteral("選手番号"), empty ? QVariant() : QVariant(FNC_StrToLng(seat.number)));
    if (empty || !row.keepTime)
        fields.emplace_back(timeField(), empty ? QString() : storedSeatTime(seat.time));
    else if (lane >= kFirstReserveLane)
        fields.emplace_back(timeField(), keptReserveTimes_[seat.number.trimmed()]);
    fields.emplace_back(QStringLiteral("クラス番号"), empty ? 0 : seat.classNo);
    if (row.legs)
        for (int leg = 0; leg < 4; ++leg) {
            const int swimmer = empty ? 0 : (*row.legs)[static_cast<std::size_t>(leg)];
            fields.emplace_back(kLegFields[leg], swimmer > 0 ? QVariant(swimmer) : QVariant());
        }
    QStringList names;
    QVariantList values;
    for (const auto& [name, value] : fields) {
        names << name;
        values << value;
    }
    // Most seats write the same fields as the one before: the statement is built again only
    // when they differ.
    WriteShape& shape = added ? insertShape_ : updateShape_;
    if (shape.sql.isEmpty() || shape.fields != names) {
        shape.fields = names;
        shape.sql = added ? QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路, %1) VALUES (?, ?, ?%2)")
                                .arg(names.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(names.size()))
                          : QStringLiteral("UPDATE 記録マスター SET %1 = ? WHERE 競技番号 = ? AND 組 = ? AND 水路 = ?")
                                .arg(names.join(QStringLiteral(" = ?, ")));
    }
    db_.execute(shape.sql, added ? QVariantList{eventNo_, heatNo_, lane} + values : values + QVariantList{eventNo_, heatNo_, lane});
}

std::map<QString, QVariant> HeatSheetStore::deleteReserveRows()
{
    std::map<QString, QVariant> times;
    for (const std::vector<QVariant>& row : rows_)
        if (laneOf(row) >= kFirstReserveLane)
            times.emplace(QString::number(entrantOf(row)), row[timeColumn_]);
    db_.execute(QStringLiteral("DELETE FROM 記録マスター WHERE 競技番号 = ? AND 組 = ? AND 水路 >= ?"),
                {eventNo_, heatNo_, kFirstReserveLane});
    std::erase_if(rows_, [this](const std::vector<QVariant>& row) { return laneOf(row) >= kFirstReserveLane; });
    return times;
}

QString HeatSheetStore::shownTime(const QVariant& stored)
{
    if (stored.isNull())
        return shownSeatTime(stored);
    const QString text = stored.toString();
    auto known = shownTimes_.constFind(text);
    if (known == shownTimes_.cend())
        known = shownTimes_.insert(text, shownSeatTime(text));
    return *known;
}

QString HeatSheetStore::timeField() const
{
    return entryRound_ ? QStringLiteral("エントリータイム") : QStringLiteral("予選タイム");
}

} // namespace heats
