#include "heats/heat_rows.h"
#include "heats/seat_fill.h"

#include "common/conversion.h"
#include "common/time_text.h"
#include "platform/dao/database.h"

#include <QHash>

namespace heats {

namespace {

// The fields of a whole seat row after its key, in the order SeatWriter::write takes them.
QStringList seatRowFields()
{
    QStringList fields{QStringLiteral("選手番号"), QStringLiteral("エントリータイム"), QStringLiteral("クラス番号")};
    for (const FillField& f : resultFill())
        fields << QString::fromUtf8(f.name);
    return fields;
}

} // namespace

const std::vector<FillField>& resultFill()
{
    static const std::vector<FillField> fields = [] {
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

QString newSeatSql(bool keepExisting)
{
    QStringList marks;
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

int seatKey(int heat, int lane) { return heat * 100 + lane; }

QString updateSql(const QStringList& fields)
{
    return QStringLiteral("UPDATE 記録マスター SET %1 = ? WHERE 競技番号 = ? AND 組 = ? AND 水路 = ?")
        .arg(fields.join(QStringLiteral(" = ?, ")));
}

// Entrant of every row of the event (Null as 0), by heat and lane.
QHash<int, int> storedEntrants(dao::Database& db, int eventNo)
{
    dao::Recordset rs = db.openRecordset(QStringLiteral("SELECT 組, 水路, 選手番号 FROM 記録マスター WHERE 競技番号 = ?"),
                                         dao::RecordsetType::Snapshot, 0, {eventNo});
    QHash<int, int> entrants;
    for (; !rs.eof(); rs.moveNext())
        entrants.insert(seatKey(rs.field(0).toInt(), rs.field(1).toInt()), rs.field(2).toInt());
    return entrants;
}

} // namespace

SeatWriter::SeatWriter(dao::Database& db, int eventNo, const QStringList& staying)
    : db_(db), eventNo_(eventNo), stored_(storedEntrants(db, eventNo)), insert_(newSeatSql(false)),
      refill_(updateSql(seatRowFields())), reseat_(updateSql(staying))
{
    const QStringList fields = seatRowFields();
    for (const QString& field : staying)
        stayingAt_.push_back(static_cast<int>(fields.indexOf(field)));
}

void SeatWriter::write(int heat, int lane, const QVariantList& row)
{
    const QVariantList key{eventNo_, heat, lane};
    const auto found = stored_.constFind(seatKey(heat, lane));
    if (found == stored_.constEnd()) {
        db_.execute(insert_, key + row);
    } else if (found.value() == row.value(0).toInt()) {
        QVariantList values;
        for (int at : stayingAt_)
            values << row.value(at);
        db_.execute(reseat_, values + key);
    } else {
        db_.execute(refill_, row + key);
    }
    stored_.insert(seatKey(heat, lane), row.value(0).toInt());
}

QString seatEntryTime(const QVariant& storedEntryTime)
{
    const QString time = FNC_FieldConv(storedEntryTime, 2, 9).toString();
    if (time.left(8) == QStringLiteral("99:99.99"))
        return kBlank9;
    return FNC_TimeTextConv(1, time);
}

void writeEventSeats(dao::Database& db, int eventNo, int heats, int sheetLanes, const std::vector<Seat>& seats)
{
    SeatWriter writer(db, eventNo, {QStringLiteral("エントリータイム"), QStringLiteral("クラス番号")});
    db.execute(QStringLiteral("DELETE FROM 記録マスター WHERE 競技番号 = ? AND 水路 BETWEEN 1 AND 10 "
                              "AND (組 > ? OR 水路 > ?)"),
               {eventNo, heats, sheetLanes});
    const QVariantList fill = fillValues();
    for (const Seat& seat : seats)
        writer.write(seat.heat, seat.lane, QVariantList{seat.entrant, seat.entryTime, seat.classNo} + fill);
}

} // namespace heats
