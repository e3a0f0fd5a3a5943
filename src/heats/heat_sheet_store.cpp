/*
 * Holds one heat of 記録マスター in memory as rows_ and answers the sheet's questions from it: who sits
 * where, which results a save would lose, and which result goes with a newly seated entrant.
 * load() must come first; it reads the rows and keeps the seats as baseline_, and readAgain()
 * later refreshes the rows and tells whether they changed. Fields are found by column positions
 * that locateColumns() sets, so the row helpers depend on a read having taken place. Displayed and
 * stored times pass through two small conversion caches.
 */
#include "heats/heat_sheet_store.h"

#include "common/conversion.h"
#include "common/time_text.h"
#include "heats/heat_sheet_entry_time.h"
#include "heats/heat_sheet_results.h"
#include "heats/seat_fill.h"
#include "platform/dao/database.h"

#include <QAnyStringView>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace heats {

std::optional<DuplicatePlaces> firstDuplicate(const std::vector<SeatEdit>& lanes,
                                              const std::vector<SeatEdit>& reserves)
{
    // Places count from 1 through the lanes and on into the reserves. With 8 lanes, a number in
    // lane 3 and again in the second reserve gives places 3 and 10. Numbers of zero or below are
    // skipped, so vacant seats do not count as duplicates of each other.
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

const QString& HeatSheetStore::legField(std::size_t leg)
{
    // The leg must be 0 to 3; the index is not checked.
    static const QString fields[4] = {QStringLiteral("第1泳者"), QStringLiteral("第2泳者"), QStringLiteral("第3泳者"),
                                      QStringLiteral("第4泳者")};
    return fields[leg];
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
    // Lowered before the read so that, if the read throws, readAgain() returns false until a later
    // load completes.
    loaded_ = false;
    readStored();
    // Once seen, the heat stays one the programme had: loading it again after a refusal
    // does not make it one seated by hand.
    heatExisted_ = heatExisted_ || programmeHeats() >= heatNo_;
    baseline_ = readSeats();
    baselineFromRows_ = true;
    taken_.clear();
    loaded_ = true;
    return baseline_;
}

int HeatSheetStore::programmeHeats()
{
    // The 組 value is taken as the event's number of heats, and an event without a row counts as 0.
    // With 4 stored, heat 4 exists and heat 5 does not.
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
    // An invalid QVariant tells the caller that the team has no row.
    dao::RowReader rs = db_.readRows(QStringLiteral("SELECT 学校 FROM チームマスター WHERE チーム番号 = ?"), {team});
    return rs.next() ? rs.value(0) : QVariant();
}

bool HeatSheetStore::readAgain()
{
    // Before a completed load nothing is read. Afterwards rows_ is brought up to date while
    // baseline_ keeps the seats of the last load, so the two can differ.
    return loaded_ && readStored();
}

namespace {

// True when every byte is ASCII, read eight at a time: such UTF-8 reads as Latin-1 alike.
bool isAscii(QByteArrayView bytes)
{
    // All bytes are ORed together and the top bits tested once at the end. Eleven bytes make one
    // word and three single bytes; the latter land in the lowest byte, which the mask covers too.
    std::uint64_t any = 0;
    qsizetype at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, sizeof word);
        any |= word;
    }
    for (; at < bytes.size(); ++at)
        any |= static_cast<unsigned char>(bytes[at]);
    return (any & 0x8080808080808080ULL) == 0;
}

// True when the text equals the stored UTF-8 bytes; most stored texts are ASCII (times,
// marks and laps padded with blanks), compared without decoding.
bool sameText(const QString& text, QByteArrayView bytes)
{
    // ASCII text has as many UTF-16 units as bytes, so the quick comparison needs equal sizes. A
    // kanji is one unit but three bytes and goes to the decoding comparison.
    if (text.size() == bytes.size() && isAscii(bytes))
        return text == QLatin1String(bytes.data(), bytes.size());
    return QAnyStringView::equal(text, QUtf8StringView(bytes.data(), bytes.size()));
}

// True when the read would give the field the value held: told from the stored bytes where
// they show it at once, else by building the value.
bool sameAsRead(const dao::RowReader& rows, int column, const QVariant& held)
{
    // The quick tests can only confirm equality. Whatever they do not confirm falls through to the
    // full comparison below, which decides.
    switch (rows.storage(column)) {
    case dao::RowReader::Storage::Null:
        if (!held.isValid())
            return true;
        break;
    case dao::RowReader::Storage::Integer:
        if (held.typeId() == QMetaType::LongLong && held.toLongLong() == rows.int64(column))
            return true;
        break;
    case dao::RowReader::Storage::Text:
        // The type test must come before the cast, which reads the QString inside the variant
        // without copying it.
        if (held.typeId() == QMetaType::QString && sameText(*static_cast<const QString*>(held.constData()), rows.utf8(column)))
            return true;
        break;
    default:
        break;
    }
    return held == rows.value(column);
}

// A value as a read of the field gives it back once written: whole numbers as 64-bit ones.
QVariant asRead(const QVariant& value)
{
    // sameAsRead() and storedInteger() take their quick paths for LongLong only, so an int 0 put
    // into a row should be held as a 64-bit 0.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
        return QVariant(value.toLongLong());
    default:
        return value;
    }
}

} // namespace

bool HeatSheetStore::readStored()
{
    dao::RowReader rs = db_.readRows(QStringLiteral("SELECT * FROM 記録マスター WHERE 競技番号 = ? AND 組 = ? ORDER BY 水路"),
                                     {eventNo_, heatNo_});
    bool changed = false;
    // Rows of the old width cannot be reused. Once they are cleared, each row read counts as added
    // and therefore as changed.
    if (static_cast<std::size_t>(rs.columnCount()) != columnCount_) {
        locateColumns(rs);
        rows_.clear();
    }
    // The rows of the last read take the new values where they differ: most reads find what
    // the last one left.
    std::size_t count = 0;
    while (rs.next()) {
        const bool added = count == rows_.size();
        if (added)
            rows_.emplace_back(columnCount_);
        Row& row = rows_[count++];
        // Rows are matched by position, not by lane. If lane 3 of a full heat is deleted, the
        // third held row takes lane 4's values, and so on down.
        for (int c = 0; c < rs.columnCount(); ++c) {
            QVariant& held = row[static_cast<std::size_t>(c)];
            if (added || !sameAsRead(rs, c, held)) {
                held = rs.value(c);
                changed = true;
            }
        }
    }
    // Catches rows deleted at the end: 8 held and 6 read leaves the first six equal, yet the heat
    // has changed. The resize then drops the last two.
    changed = changed || count != rows_.size();
    rows_.resize(count);
    return changed;
}

void HeatSheetStore::locateColumns(const dao::RowReader& rows)
{
    const QStringList& names = rows.columnNames();
    columnCount_ = static_cast<std::size_t>(names.size());
    // A field the table lacks gets kNoColumn instead of stopping the read.
    const auto column = [&names](const QString& name) {
        const qsizetype at = names.indexOf(name);
        return at < 0 ? kNoColumn : static_cast<std::size_t>(at);
    };
    eventColumn_ = column(QStringLiteral("競技番号"));
    heatColumn_ = column(QStringLiteral("組"));
    laneColumn_ = column(QStringLiteral("水路"));
    entrantColumn_ = column(QStringLiteral("選手番号"));
    timeColumn_ = column(timeField());
    classColumn_ = column(QStringLiteral("クラス番号"));
    for (std::size_t leg = 0; leg < 4; ++leg)
        legColumns_[leg] = column(legField(leg));
    resultColumns_ = {column(QStringLiteral("事由入力ステータス")), column(QStringLiteral("ゴール")),
                      column(QStringLiteral("中間記録"))};
    // The two lists run in parallel, in the order of resultFills(). seatStatement() names the
    // fields in that same order, so the values bound from a moved result match their columns.
    resultFieldColumns_.clear();
    blankResult_.clear();
    for (const auto& [name, blank] : resultFills(entryRound_)) {
        resultFieldColumns_.push_back(column(name));
        blankResult_.push_back(blank);
    }
}

namespace {

// The field as the integer the column holds, read in place (Null as 0); none for another
// value.
std::optional<qlonglong> storedInteger(const std::vector<QVariant>& row, std::size_t column)
{
    // No value here sends the caller to its slower conversion, whereas a stored null is answered
    // as 0.
    if (column >= row.size())
        return std::nullopt;
    if (!row[column].isValid())
        return 0;
    if (row[column].typeId() != QMetaType::LongLong)
        return std::nullopt;
    return *static_cast<const qlonglong*>(row[column].constData());
}

// The columns hold integers but where a text or a null was stored.
int convertedNumber(const std::vector<QVariant>& row, std::size_t column)
{
    return FNC_FieldConv(fieldAt(row, column), kFieldInteger, 0).toInt();
}

} // namespace

int HeatSheetStore::laneOf(const Row& row) const
{
    const std::optional<qlonglong> lane = storedInteger(row, laneColumn_);
    return lane ? static_cast<int>(*lane) : fieldAt(row, laneColumn_).toInt();
}

int HeatSheetStore::entrantOf(const Row& row) const
{
    // A null gives 0, which the callers treat as a seat without an entrant.
    const std::optional<qlonglong> number = storedInteger(row, entrantColumn_);
    return number ? static_cast<int>(*number) : convertedNumber(row, entrantColumn_);
}

int HeatSheetStore::legOf(const Row& row, std::size_t leg) const
{
    // A leg's number is read as a small integer: one out of its range counts as none.
    return fieldInteger(fieldAt(row, legColumns_[leg]));
}

const HeatSheetStore::Row* HeatSheetStore::rowOfLane(int lane) const
{
    // A null pointer means the lane has no row yet, on which writeSeat() inserts one instead of
    // updating.
    for (const Row& row : rows_)
        if (laneOf(row) == lane)
            return &row;
    return nullptr;
}

HeatSheetStore::Row* HeatSheetStore::rowOfLane(int lane)
{
    // The cast is sound because this overload runs on a non-const object. The pointer must not be
    // kept across addRow() or readStored(), which can move the rows.
    return const_cast<Row*>(std::as_const(*this).rowOfLane(lane));
}

LoadedHeat HeatSheetStore::readSeats()
{
    LoadedHeat heat;
    // Sized before the rows are read, so a lane without a usable row keeps a default seat. Index 0
    // is lane 1.
    heat.lanes.resize(static_cast<std::size_t>(laneCount_));
    heat.laneLegs.resize(static_cast<std::size_t>(laneCount_));
    for (const Row& row : rows_) {
        const int number = entrantOf(row);
        const int lane = laneOf(row);
        if (number < 1 || number > highestNumber_)
            continue;
        const LoadedSeat seat{number, shownTime(fieldAt(row, timeColumn_)), fieldAt(row, classColumn_)};
        // A row above laneCount_ but below kFirstReserveLane is left out. Reserves follow in lane
        // order, as the rows do, and their legs are not passed on.
        if (lane >= 1 && lane <= laneCount_) {
            heat.lanes[static_cast<std::size_t>(lane - 1)] = seat;
            for (std::size_t leg = 0; leg < 4; ++leg)
                heat.laneLegs[static_cast<std::size_t>(lane - 1)][leg] = legOf(row, leg);
        }
        else if (lane >= kFirstReserveLane)
            heat.reserves.push_back(seat);
    }
    return heat;
}

std::map<int, HeatSheetStore::ResultValues> HeatSheetStore::resultsByEntrant() const
{
    // The values are copied because a save overwrites rows_ seat by seat: when lanes 2 and 5 swap,
    // writing lane 2 would otherwise destroy the result lane 5 needs. If an entrant stands twice,
    // the first lane's result is kept.
    std::map<int, ResultValues> results;
    for (const Row& row : rows_) {
        const int lane = laneOf(row);
        if (lane < 1 || lane > laneCount_ || entrantOf(row) < 1 || !holdsResult(row, resultColumns_))
            continue;
        ResultValues values;
        values.reserve(resultFieldColumns_.size());
        for (const std::size_t column : resultFieldColumns_)
            values.push_back(fieldAt(row, column));
        results.emplace(entrantOf(row), std::move(values));
    }
    return results;
}

ResultsAtRisk HeatSheetStore::resultsAtRisk(const std::vector<int>& numbers, const std::vector<bool>& written)
{
    // The arguments are indexed differently: numbers starts with lane 1 at index 0, while written
    // is indexed by the lane itself and needs one entry more.
    ResultsAtRisk risk;
    const auto inHeat = [&numbers](int number) { return std::find(numbers.begin(), numbers.end(), number) != numbers.end(); };
    for (const Row& row : rows_) {
        const int lane = laneOf(row);
        if (lane < 1 || lane > static_cast<int>(numbers.size()) || !written[static_cast<std::size_t>(lane)]
            || !holdsResult(row, resultColumns_))
            continue;
        // Say lane 4 holds entrant 12 with a result. Number 0 lists it under emptied and 15 under
        // newEntrant, but neither happens if 12 now stands in another lane.
        const int number = numbers[static_cast<std::size_t>(lane - 1)];
        const int stored = entrantOf(row);
        // An entrant moved within the heat takes his result along.
        if (number == stored || (stored > 0 && inHeat(stored)))
            continue;
        (number == 0 ? risk.emptied : risk.newEntrant).push_back(LaneResult{lane, resultShown(row, resultColumns_)});
    }
    return risk;
}

const HeatSheetStore::ResultValues* HeatSheetStore::resultForNewEntrant(int storedNumber, int newNumber, bool added,
                                                                       NewEntrantResult results) const
{
    // Null means the result fields stay untouched, and the address of blankResult_ means they are
    // cleared; writeSeat() tells the cases apart by that address. storedResults_ and newLaneOf_
    // must be filled before the first seat is written.
    if (const auto own = storedResults_.find(newNumber); newNumber > 0 && own != storedResults_.end())
        return &own->second; // his result moves with him
    if (added)
        return nullptr; // a new row holds no result
    // A result that moves away with its entrant must not stay here as well. If 21 gives way to 34,
    // Stays leaves the result only when 21 has no new lane; an emptied seat is cleared in either
    // case.
    const bool storedMoves = storedNumber > 0 && newLaneOf_.count(storedNumber) > 0;
    if (newNumber > 0 && !storedMoves && results == NewEntrantResult::Stays)
        return nullptr;
    return &blankResult_;
}

const QString& HeatSheetStore::TimeTexts::convert(const QString& text, QString (*conversion)(const QString&))
{
    // A heat holds a few times: they are told apart faster one by one than by hashing.
    for (const auto& [from, to] : known_)
        if (from == text)
            return to;
    // Dropping everything at the limit bounds the list and costs only repeated conversions. It
    // also ends references returned earlier, so callers copy the text at once.
    if (known_.size() >= kLimit)
        known_.clear();
    return known_.emplace_back(text, conversion(text)).second;
}

QString HeatSheetStore::shownTime(const QVariant& stored)
{
    // Null bypasses the cache, where toString() would make it the same key as a stored empty text.
    if (stored.isNull())
        return shownSeatTime(stored);
    return shownTimes_.convert(stored.toString(), [](const QString& text) { return shownSeatTime(text); });
}

QString HeatSheetStore::storedTime(const QString& shown)
{
    // Needs a cache of its own: entries are keyed by text alone, so sharing one with shownTime()
    // would mix up the two conversions.
    return storedTimes_.convert(shown, storedSeatTime);
}

QString HeatSheetStore::timeFieldOf(bool entryRound)
{
    return entryRound ? QStringLiteral("エントリータイム") : QStringLiteral("予選タイム");
}

const std::vector<std::pair<QString, QVariant>>& HeatSheetStore::resultFills(bool entryRound)
{
    static const auto build = [](bool entryRound) {
        std::vector<std::pair<QString, QVariant>> fills;
        // The seat's time field is left out because seatStatement() adds it separately; otherwise
        // a statement could name the column twice.
        for (const FillField& f : resultFill())
            if (const QString name = QString::fromUtf8(f.name); name != timeFieldOf(entryRound))
                fills.emplace_back(name, asRead(f.value));
        return fills;
    };
    // Each list is built once and lives until the program ends, so the returned reference can be
    // kept.
    static const std::vector<std::pair<QString, QVariant>> entry = build(true);
    static const std::vector<std::pair<QString, QVariant>> later = build(false);
    return entryRound ? entry : later;
}

} // namespace heats
