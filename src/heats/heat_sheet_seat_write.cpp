// The heat sheet's save writing its seats: one statement a seat, prepared once for the save
// for each set of fields written, and the rows as read taking what was written, so that the
// next save compares with them without reading the heat once more.
#include "heats/heat_sheet_store.h"

#include "common/conversion.h"
#include "platform/dao/database.h"

#include <algorithm>

namespace heats {

namespace {

// The fields a seat's statement writes besides 選手番号 and クラス番号, and its kind.
enum SeatPart : unsigned {
    kResultPart = 1, // the result fields, a moved result's values
    kBlankPart = 2,  // the result fields, the blank fill of a new seat written in the statement
    kTimePart = 4,   // the seat's time
    kLegsPart = 8,   // the four legs
    kAddPart = 16,   // an INSERT of a new row, else an UPDATE of the lane's row
};
constexpr unsigned kSeatStatements = 32;

// A constant as the statement spells it.
QString literal(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return value.toString();
    QString text = value.toString();
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

} // namespace

struct HeatSheetStore::SeatWriters {
    std::array<std::optional<dao::RowWriter>, kSeatStatements> byParts;
};

const QString& HeatSheetStore::seatSql(unsigned parts) const
{
    // The same few statements serve every sheet: each is built when first written.
    thread_local std::array<QString, kSeatStatements> byRound[2];
    QString& sql = byRound[entryRound_ ? 1 : 0][parts];
    if (sql.isEmpty())
        sql = seatStatement(parts, entryRound_);
    return sql;
}

QString HeatSheetStore::seatStatement(unsigned parts, bool entryRound)
{
    QStringList names;
    QStringList values; // "?" for a parameter
    const auto field = [&](const QString& name, const QString& value = QStringLiteral("?")) {
        names << name;
        values << value;
    };
    for (const auto& [name, blank] : resultFills(entryRound))
        if (parts & (kResultPart | kBlankPart))
            field(name, (parts & kBlankPart) ? literal(blank) : QStringLiteral("?"));
    field(QStringLiteral("選手番号"));
    if (parts & kTimePart)
        field(timeFieldOf(entryRound));
    field(QStringLiteral("クラス番号"));
    if (parts & kLegsPart)
        for (std::size_t leg = 0; leg < 4; ++leg)
            field(legField(leg));
    QStringList assignments;
    for (qsizetype f = 0; f < names.size(); ++f)
        assignments << names[f] + QStringLiteral(" = ") + values[f];
    if (parts & kAddPart)
        return QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路, %1) VALUES (?, ?, ?, %2)")
            .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    return QStringLiteral("UPDATE 記録マスター SET %1 WHERE 競技番号 = ? AND 組 = ? AND 水路 = ?")
        .arg(assignments.join(QStringLiteral(", ")));
}

HeatSheetStore::Row& HeatSheetStore::addRow(int lane)
{
    // The table gives a new row's other fields no default: they are null.
    Row row(columnCount_);
    const auto set = [&row](std::size_t column, int value) {
        if (column < row.size())
            row[column] = QVariant(qlonglong(value));
    };
    set(eventColumn_, eventNo_);
    set(heatColumn_, heatNo_);
    set(laneColumn_, lane);
    const auto after = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return laneOf(r) > lane; });
    return *rows_.insert(after, std::move(row));
}

void HeatSheetStore::writeSeat(int lane, const RelayRowEdit& edit, NewEntrantResult results, SeatWriters& writers)
{
    const SeatEdit& seat = edit.seat;
    const int number = FNC_StrToLng(seat.number);
    Row* row = rowOfLane(lane);
    const bool added = row == nullptr;
    const int stored = added ? 0 : entrantOf(*row);
    // The seat's own time is the sheet's to write; everything else goes with the result.
    const ResultValues* result = lane < kFirstReserveLane && (added || stored != number)
                                     ? resultForNewEntrant(stored, number, added, results)
                                     : nullptr;
    const bool empty = seat.number.trimmed().isEmpty();
    // The values written, each with the column that holds it, as a read gives them back.
    std::vector<std::pair<std::size_t, QVariant>> fields;
    unsigned parts = added ? unsigned{kAddPart} : 0U;
    // The blank fill stands in the statement; a moved result is bound.
    if (result == &blankResult_)
        parts |= kBlankPart;
    else if (result)
        parts |= kResultPart;
    fields.emplace_back(entrantColumn_, empty ? QVariant() : QVariant(qlonglong(number)));
    if (empty || !edit.keepTime) {
        parts |= kTimePart;
        fields.emplace_back(timeColumn_, empty ? QString() : storedTime(seat.time));
    } else if (lane >= kFirstReserveLane) {
        parts |= kTimePart;
        fields.emplace_back(timeColumn_, keptReserveTimes_[seat.number.trimmed()]);
    }
    fields.emplace_back(classColumn_, qlonglong(empty ? 0 : seat.classNo));
    if (edit.legs) {
        parts |= kLegsPart;
        for (std::size_t leg = 0; leg < 4; ++leg) {
            const int swimmer = empty ? 0 : (*edit.legs)[leg];
            fields.emplace_back(legColumns_[leg], swimmer > 0 ? QVariant(qlonglong(swimmer)) : QVariant());
        }
    }

    std::optional<dao::RowWriter>& writer = writers.byParts[parts];
    if (!writer)
        writer.emplace(db_.rowWriter(seatSql(parts)));
    int at = 0;
    const auto key = [&] {
        for (const int value : {eventNo_, heatNo_, lane})
            writer->setInteger(at++, value);
    };
    if (added)
        key();
    if (parts & kResultPart)
        for (const QVariant& value : *result)
            writer->setValue(at++, value);
    for (const auto& field : fields)
        writer->setValue(at++, field.second);
    if (!added)
        key();
    writer->run();

    Row& written = added ? addRow(lane) : *row;
    if (result)
        for (std::size_t f = 0; f < resultFieldColumns_.size(); ++f)
            if (resultFieldColumns_[f] < written.size())
                written[resultFieldColumns_[f]] = (*result)[f];
    for (const auto& [column, value] : fields)
        if (column < written.size())
            written[column] = value;
}

void HeatSheetStore::writeSeats(const std::vector<RelayRowEdit>& lanes, const std::vector<int>& written,
                                const std::vector<RelayRowEdit>* reserves, NewEntrantResult results)
{
    SeatWriters writers;
    for (int lane : written)
        writeSeat(lane, lanes[static_cast<std::size_t>(lane - 1)], results, writers);
    if (reserves == nullptr)
        return;
    keptReserveTimes_ = deleteReserveRows();
    for (std::size_t k = 0; k < reserves->size(); ++k)
        writeSeat(kFirstReserveLane + static_cast<int>(k), (*reserves)[k], results, writers);
}

std::map<QString, QVariant> HeatSheetStore::deleteReserveRows()
{
    std::map<QString, QVariant> times;
    for (const Row& row : rows_)
        if (laneOf(row) >= kFirstReserveLane)
            times.emplace(QString::number(entrantOf(row)), fieldAt(row, timeColumn_));
    db_.execute(QStringLiteral("DELETE FROM 記録マスター WHERE 競技番号 = ? AND 組 = ? AND 水路 >= ?"),
                {eventNo_, heatNo_, kFirstReserveLane});
    std::erase_if(rows_, [this](const Row& row) { return laneOf(row) >= kFirstReserveLane; });
    return times;
}

} // namespace heats
