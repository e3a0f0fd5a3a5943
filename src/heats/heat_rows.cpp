#include "heats/heat_rows.h"
#include "heats/seat_fill.h"

#include "common/conversion.h"
#include "common/time_text.h"
#include "platform/dao/database.h"

#include <QHash>

namespace heats {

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
    QString names = QStringLiteral("競技番号, 組, 水路, 選手番号, エントリータイム, クラス番号");
    QString marks = QStringLiteral("?, ?, ?, ?, ?, ?");
    for (const FillField& f : resultFill()) {
        names += QStringLiteral(", ") + QString::fromUtf8(f.name);
        marks += QStringLiteral(", ?");
    }
    return QStringLiteral("INSERT %1INTO 記録マスター (%2) VALUES (%3)")
        .arg(keepExisting ? QStringLiteral("OR IGNORE ") : QString(), names, marks);
}

namespace {

const QString kBlank9 = QString(9, QLatin1Char(' '));

QString refillSql()
{
    QString sets = QStringLiteral("選手番号 = ?, エントリータイム = ?, クラス番号 = ?");
    for (const FillField& f : resultFill())
        sets += QStringLiteral(", %1 = ?").arg(QString::fromUtf8(f.name));
    return QStringLiteral("UPDATE 記録マスター SET %1 WHERE 競技番号 = ? AND 組 = ? AND 水路 = ?").arg(sets);
}

} // namespace

QVariantList fillValues()
{
    QVariantList values;
    for (const FillField& f : resultFill())
        values << f.value;
    return values;
}

namespace {

int seatKey(int heat, int lane) { return heat * 100 + lane; }

// Entrant of every lane row of the event, by heat and lane.
QHash<int, int> storedEntrants(dao::Database& db, int eventNo)
{
    dao::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT 組, 水路, 選手番号 FROM 記録マスター WHERE 競技番号 = ? AND 水路 BETWEEN 1 AND 10"),
        dao::RecordsetType::Snapshot, 0, {eventNo});
    QHash<int, int> entrants;
    for (; !rs.eof(); rs.moveNext())
        entrants.insert(seatKey(rs.field(0).toInt(), rs.field(1).toInt()), rs.field(2).toInt());
    return entrants;
}

} // namespace

QString seatEntryTime(const QVariant& storedEntryTime)
{
    const QString time = FNC_FieldConv(storedEntryTime, 2, 9).toString();
    if (time.left(8) == QStringLiteral("99:99.99"))
        return kBlank9;
    return FNC_TimeTextConv(1, time);
}

void writeEventSeats(dao::Database& db, int eventNo, int heats, int lanes, const std::vector<Seat>& seats)
{
    const QHash<int, int> stored = storedEntrants(db, eventNo);
    db.execute(QStringLiteral("DELETE FROM 記録マスター WHERE 競技番号 = ? AND 水路 BETWEEN 1 AND 10 "
                              "AND (組 > ? OR 水路 > ?)"),
               {eventNo, heats, lanes});
    const QString insert = newSeatSql(false);
    const QString refill = refillSql();
    const QString reseat = QStringLiteral("UPDATE 記録マスター SET エントリータイム = ?, クラス番号 = ? "
                                          "WHERE 競技番号 = ? AND 組 = ? AND 水路 = ?");
    const QVariantList fill = fillValues();
    for (const Seat& seat : seats) {
        const auto found = stored.constFind(seatKey(seat.heat, seat.lane));
        if (found == stored.constEnd()) {
            db.execute(insert, QVariantList{eventNo, seat.heat, seat.lane, seat.entrant, seat.entryTime, seat.classNo} + fill);
        } else if (found.value() == seat.entrant) {
            db.execute(reseat, {seat.entryTime, seat.classNo, eventNo, seat.heat, seat.lane});
        } else {
            db.execute(refill, QVariantList{seat.entrant, seat.entryTime, seat.classNo} + fill
                                   + QVariantList{eventNo, seat.heat, seat.lane});
        }
    }
}

} // namespace heats
