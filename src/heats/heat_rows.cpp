/*
 * Turns a planned set of seats into deletes, updates and inserts on 記録マスター, carrying stored values
 * along to the seat each entrant now has. A SeatWriter reads the rows of its domain once, when
 * built; clearedBy and write then match that same snapshot against the seats through
 * followEntrants, so the results the operator is asked about and those checked before writing
 * follow one rule. The field order of seatRowFields ties everything together: the SELECT, UPDATE
 * and INSERT texts, the roles and the row values are all addressed by position in it.
 */
#include "heats/heat_rows.h"
#include "heats/seat_fill.h"

#include "common/conversion.h"
#include "common/time_text.h"
#include "platform/dao/database.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace heats {

namespace {

// The fields of a whole seat row after its key, in the order a SeatRow holds them.
QStringList seatRowFields()
{
    // 選手番号 must stay first: the constructor and resultSeats take the entrant from position 0.
    QStringList fields{QStringLiteral("選手番号"), QStringLiteral("エントリータイム"), QStringLiteral("クラス番号")};
    for (const FillField& f : resultFill())
        fields << QString::fromUtf8(f.name);
    return fields;
}

} // namespace

// The fields after the three seat fields, each with its value for a seat without a result. A field
// added here enters the SELECT, INSERT and UPDATE by itself, but counts as a result only if it is
// also named in kResultTexts or kResultNumbers.
const std::vector<FillField>& resultFill()
{
    static const std::vector<FillField> fields = [] {
        // Text fields are filled with blanks to a fixed width, not left null; holdsResult trims
        // them, so a filled field reads as no result.
        const auto blanks = [](int n) { return QVariant(QString(n, QLatin1Char(' '))); };
        return std::vector<FillField>{
            {"事由入力ステータス", 0}, {"ゴール", blanks(9)}, {"中間記録", blanks(9)},
            {"第1泳者", 0}, {"第2泳者", 0}, {"第3泳者", 0}, {"第4泳者", 0},
            {"新記録印刷マーク", blanks(30)}, {"新記録電光マーク", blanks(30)},
            {"棄権印刷マーク", blanks(10)}, {"棄権電光マーク", blanks(10)},
            {"中間新記録マーク", blanks(30)}, {"予選タイム", blanks(9)}, {"失格泳者", 0},
            {"ラップ1", blanks(180)}, {"ラップ2", blanks(180)}, {"ラップ3", blanks(180)},
            {"引継タイム1", blanks(6)}, {"引継タイム2", blanks(6)}, {"引継タイム3", blanks(6)},
        };
    }();
    return fields;
}

// The parameters are the three key values, then the seat row in the order of seatRowFields. With
// keepExisting, a row that conflicts with an existing one is skipped without an error.
QString newSeatSql(bool keepExisting)
{
    QStringList marks;
    // The 3 stands for 選手番号, エントリータイム and クラス番号, which come before the fill fields.
    for (int i = 0; i < 3 + static_cast<int>(resultFill().size()); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT %1INTO 記録マスター (競技番号, 組, 水路, %2) VALUES (?, ?, ?, %3)")
        .arg(keepExisting ? QStringLiteral("OR IGNORE ") : QString(), seatRowFields().join(QStringLiteral(", ")),
             marks.join(QStringLiteral(", ")));
}

QVariantList fillValues()
{
    QVariantList values;
    for (const FillField& f : resultFill())
        values << f.value;
    return values;
}

namespace {

const QString kBlank9 = QString(9, QLatin1Char(' '));

// The fields that make a stored result: a status, a time, a split, a mark or a
// disqualified leg (the legs alone are the relay order, not a result).
const char* const kResultTexts[] = {"ゴール", "中間記録", "新記録印刷マーク", "新記録電光マーク", "棄権印刷マーク",
                                    "棄権電光マーク", "中間新記録マーク", "ラップ1", "ラップ2", "ラップ3"};
const char* const kResultNumbers[] = {"事由入力ステータス", "失格泳者"};

// Looks the result fields up by position, worked out once. A ゴール of nine blanks is no result, nor
// is a row with only 第1泳者 set; any nonzero 失格泳者 is one. A name missing from seatRowFields would
// give position -1, which reads as empty and so would silently never count.
bool holdsResult(const QVariantList& values)
{
    static const auto indexes = [](const auto& names) {
        std::vector<int> at;
        const QStringList fields = seatRowFields();
        for (const char* name : names)
            at.push_back(static_cast<int>(fields.indexOf(QString::fromUtf8(name))));
        return at;
    };
    static const std::vector<int> texts = indexes(kResultTexts);
    static const std::vector<int> numbers = indexes(kResultNumbers);
    return std::any_of(texts.begin(), texts.end(), [&](int i) { return !values.value(i).toString().trimmed().isEmpty(); })
        || std::any_of(numbers.begin(), numbers.end(), [&](int i) { return values.value(i).toInt() != 0; });
}

// The join puts " = ?, " between names and the template adds the last " = ?": fields A and B give
// "SET A = ?, B = ?". The key parameters therefore come after the values, the reverse of the
// INSERT.
QString updateSql(const QStringList& fields)
{
    return QStringLiteral("UPDATE 記録マスター SET %1 = ? WHERE 競技番号 = ? AND 組 = ? AND 水路 = ?")
        .arg(fields.join(QStringLiteral(" = ?, ")));
}

QVariantList keyValues(const SeatKey& key) { return {key.eventNo, key.heat, key.lane}; }

// Runs a prepared statement with every one of its parameters, in order.
void runWith(dao::RowWriter& writer, const QVariantList& params)
{
    // The statement is used again for the next seat, so each position is set anew and nothing
    // remains from the row before.
    for (int i = 0; i < params.size(); ++i)
        writer.setValue(i, params.at(i));
    writer.run();
}

// Seat and entrant must both match: a result in an agreed lane that now belongs to another entrant
// was not agreed to.
bool agreedTo(const ClearedResults& agreed, const StoredSeat& row)
{
    return std::any_of(agreed.begin(), agreed.end(),
                       [&](const StoredSeat& a) { return a.key == row.key && a.entrant == row.entrant; });
}

} // namespace

SeatWriter::SeatWriter(dao::Database& db, const SeatDomain& domain, const QStringList& seatFields,
                       const QStringList& yielding)
    : db_(db)
{
    const QStringList fields = seatRowFields();
    // 選手番号 is the seat's own even when the caller does not list it, and a field named in both
    // lists counts as the seat's.
    for (const QString& field : fields)
        roles_.push_back(field == fields.front() || seatFields.contains(field) ? Role::Seat
                         : yielding.contains(field)                           ? Role::Yielding
                                                                              : Role::Follows);
    // A first seeding finds no row: it is told apart cheaply, before every field is described.
    if (!db.readRows(QStringLiteral("SELECT 競技番号 FROM 記録マスター WHERE %1 LIMIT 1").arg(domain.where), domain.params)
             .next())
        return;
    dao::RowReader rows = db.readRows(QStringLiteral("SELECT 競技番号, 組, 水路, %1 FROM 記録マスター WHERE %2")
                                          .arg(fields.join(QStringLiteral(", ")), domain.where),
                                      domain.params);
    while (rows.next()) {
        QVariantList values;
        values.reserve(fields.size());
        // The key takes columns 0 to 2, so field i of the seat row is column 3 + i.
        for (int i = 0; i < fields.size(); ++i)
            values << rows.value(3 + i);
        // stored_ and values_ grow together, so one index addresses the same row in both. The
        // values are moved away only after holdsResult has looked at them.
        stored_.push_back({{rows.value(0).toInt(), rows.value(1).toInt(), rows.value(2).toInt()}, values.value(0).toInt(),
                           holdsResult(values)});
        values_.push_back(std::move(values));
    }
}

// Leaves out reserve places but keeps the order of the rest; write counts through the seats in the
// same order to find each one's source.
std::vector<NewSeat> SeatWriter::resultSeats(const std::vector<SeatRow>& seats) const
{
    std::vector<NewSeat> lanes;
    for (const SeatRow& seat : seats)
        if (seat.takesResult)
            lanes.push_back({seat.key, seat.row.value(0).toInt()});
    return lanes;
}

ClearedResults SeatWriter::clearedBy(const std::vector<SeatRow>& seats) const
{
    ClearedResults cleared;
    for (int i : followEntrants(stored_, resultSeats(seats)).cleared)
        cleared.push_back(stored_[static_cast<size_t>(i)]);
    return cleared;
}

// Checks the agreement first, then deletes the rows no seat takes, then writes seat by seat.
// Stored values come from the snapshot, so an entrant moving from heat 2 lane 4 to heat 1 lane 3
// keeps his result even when his old row has already been deleted or overwritten.
bool SeatWriter::write(const std::vector<SeatRow>& seats, const ClearedResults& agreed)
{
    const ResultFollowing following = followEntrants(stored_, resultSeats(seats));
    // This check must finish before the first statement, because false promises the caller that
    // nothing was written.
    for (int i : following.cleared)
        if (!agreedTo(agreed, stored_[static_cast<size_t>(i)]))
            return false;
    std::set<SeatKey> seatKeys;
    for (const SeatRow& seat : seats)
        seatKeys.insert(seat.key);
    std::map<SeatKey, int> storedAt;
    for (int i = 0; i < static_cast<int>(stored_.size()); ++i) {
        const SeatKey& key = stored_[static_cast<size_t>(i)].key;
        storedAt.emplace(key, i);
        if (!seatKeys.contains(key))
            db_.execute(QStringLiteral("DELETE FROM 記録マスター WHERE 競技番号 = ? AND 組 = ? AND 水路 = ?"), keyValues(key));
    }
    // Each statement is prepared once for the run and takes its values by position.
    std::optional<dao::RowWriter> insert;
    std::optional<dao::RowWriter> update;
    size_t lane = 0;
    for (const SeatRow& seat : seats) {
        QVariantList values = seat.row;
        // The counter advances only for seats that take a result, since following.source has no
        // entry for a reserve place. Source -1 means the seat is written with its row as given.
        const int source = seat.takesResult ? following.source[lane++] : -1;
        if (source >= 0) {
            const QVariantList& from = values_[static_cast<size_t>(source)];
            const bool result = stored_[static_cast<size_t>(source)].holdsResult;
            // Following fields are copied from any stored row of the entrant, yielding ones only
            // if that row holds a result; the seat's own fields keep the planned value.
            for (int f = 0; f < static_cast<int>(roles_.size()); ++f)
                if (roles_[static_cast<size_t>(f)] == Role::Follows || (result && roles_[static_cast<size_t>(f)] == Role::Yielding))
                    values[f] = from.value(f);
        }
        const QVariantList key = keyValues(seat.key);
        // Only the domain's rows are known here, so the domain has to cover each existing row a
        // seat takes; for one outside it, an INSERT would be tried.
        if (storedAt.contains(seat.key)) {
            if (!update)
                update.emplace(db_.rowWriter(updateSql(seatRowFields())));
            runWith(*update, values + key);
        } else {
            if (!insert)
                insert.emplace(db_.rowWriter(newSeatSql(false)));
            runWith(*insert, key + values);
        }
    }
    return true;
}

ui::MsgRequest clearingQuestion(int cleared, const QString& set, const QString& question, const QString& title)
{
    ui::MsgRequest request;
    request.text = question;
    request.title = title;
    request.buttons = ui::MsgButtons::YesNo;
    request.icon = ui::MsgIcon::Question;
    if (cleared > 0) {
        // The question is appended after the place markers are filled, so a percent sign in it is
        // left alone. For 決勝 and 3 results the first line reads 決勝に残らない選手の記録3件が消去されます。
        request.text = QStringLiteral("%1に残らない選手の記録%2件が消去されます。\r\n").arg(set).arg(cleared) + question;
        request.icon = ui::MsgIcon::Exclamation;
        request.defaultButton = 2;
    }
    return request;
}

QString seatEntryTime(const QVariant& storedEntryTime)
{
    const QString time = FNC_FieldConv(storedEntryTime, 2, 9).toString();
    // Only the first 8 characters are compared, so whatever stands in the ninth place does not
    // hide the 99:99.99 time.
    if (time.left(8) == QStringLiteral("99:99.99"))
        return kBlank9;
    return FNC_TimeTextConv(1, time);
}

namespace {

// The event's lane rows that the seats rewrite (lanes 1..seeded of heats 1..heats) or that
// are deleted (above the heats or the sheet's lanes).
SeatWriter eventSeatWriter(dao::Database& db, int eventNo, int heats, int sheetLanes, const std::vector<Seat>& seats)
{
    // The highest lane among the seats; with no seats it stays 0 and the domain holds only rows to
    // be deleted.
    int seeded = 0;
    for (const Seat& seat : seats)
        seeded = std::max(seeded, seat.lane);
    // With 3 heats, 8 sheet lanes and 6 seeded lanes, the domain is lanes 1 to 6, lanes 9 and 10,
    // and all ten lanes from heat 4 up. Lanes 7 and 8 of heats 1 to 3 are not read and so stay
    // untouched. The values must keep the order of the question marks.
    return SeatWriter(db,
                      {QStringLiteral("競技番号 = ? AND 水路 BETWEEN 1 AND 10 AND (組 > ? OR 水路 > ? OR 水路 <= ?)"),
                       {eventNo, heats, sheetLanes, seeded}},
                      {QStringLiteral("エントリータイム"), QStringLiteral("クラス番号")});
}

// Each row is the three seat fields followed by the blank fill; write replaces the fill where the
// entrant brings a stored row.
std::vector<SeatRow> eventSeatRows(int eventNo, const std::vector<Seat>& seats)
{
    const QVariantList fill = fillValues();
    std::vector<SeatRow> rows;
    rows.reserve(seats.size());
    for (const Seat& seat : seats)
        rows.push_back({{eventNo, seat.heat, seat.lane}, QVariantList{seat.entrant, seat.entryTime, seat.classNo} + fill});
    return rows;
}

} // namespace

ClearedResults eventResultsCleared(dao::Database& db, int eventNo, int heats, int sheetLanes,
                                   const std::vector<Seat>& seats)
{
    return eventSeatWriter(db, eventNo, heats, sheetLanes, seats).clearedBy(eventSeatRows(eventNo, seats));
}

// Builds its own writer and so reads the rows again: a result stored after eventResultsCleared was
// called is noticed here and gives false unless it is among the agreed ones.
bool writeEventSeats(dao::Database& db, int eventNo, int heats, int sheetLanes, const std::vector<Seat>& seats,
                     const ClearedResults& agreed)
{
    return eventSeatWriter(db, eventNo, heats, sheetLanes, seats).write(eventSeatRows(eventNo, seats), agreed);
}

} // namespace heats
