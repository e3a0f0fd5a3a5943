/*
 * Turns one programme row into the codes, texts and lines used when an event is seeded.
 * seedEventOf converts the row's texts to numeric codes, which seedRefusal judges and
 * fillKyogiInfo writes into a record as text. storedEvent fetches the row afresh by event number.
 */
#include "heats/current_event.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/settings_getters.h"
#include "common/time_text.h"
#include "common/vocabulary.h"
#include "platform/dao/database.h"

namespace heats {

namespace {

// Lap length of the touch-pad setting; 50 m where the setting names none.
int lapLength(int touchPad)
{
    switch (touchPad) {
    case 2: return 100;
    case 3: return 25;
    default: return 50;
    }
}

QString right3(int value) { return FNC_BytePadLeft(QString::number(value), 3); }

QString distanceText(const ProgramRow& row) { return FNC_FieldConv(row.distance, 2, 5).toString(); }

short roundCode(const ProgramRow& row) { return FNC_TextCode(1, FNC_FieldConv(row.round, 2, 10).toString()); }

} // namespace

SeedEvent seedEventOf(const ProgramRow& row)
{
    return {row.eventNo.toInt(),
            row.sex.toInt(),
            FNC_TextCode(4, distanceText(row)),
            FNC_TextCode(2, FNC_FieldConv(row.stroke, 2, 14).toString()),
            row.classNo.toInt(),
            roundCode(row)};
}

// The tests run in the order round, sex, distance, and the first failure is the one reported: an
// event with round 3 and sex 3 gets the message about the round.
std::optional<QString> seedRefusal(const SeedEvent& event)
{
    if (event.round != 1 && event.round != 2)
        return QStringLiteral("予選またはタイム決勝の競技ではありません。");
    if (event.sex != 1 && event.sex != 2)
        return QStringLiteral("男子または女子の競技No.を入力してください。");
    // Both codes must match, so distance code 8 in another stroke is not refused here.
    if (event.strokeCode == 1 && event.distanceCode == 8)
        return QStringLiteral("自由形300mです。");
    return std::nullopt;
}

QString changedElsewhere(int eventNo, const QString& line)
{
    // The line is joined on after arg has run, so a percent sign followed by a digit in it is not
    // taken for a placeholder.
    return QStringLiteral("競技No.%1は他の端末で変更されました。\r\n").arg(eventNo) + line + QStringLiteral("\r\n");
}

QString eventLine(const ProgramRow& row)
{
    return programLine(row, クラス名取得(static_cast<short>(row.classNo.toInt())));
}

std::optional<StoredEvent> storedEvent(dao::Database& db, int eventNo)
{
    const dao::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM プログラム WHERE 競技番号 = ?"),
                                               dao::RecordsetType::Snapshot, dao::RecordsetOption::ReadOnly, {eventNo});
    if (rs.eof())
        return std::nullopt;
    return StoredEvent{programRowOf(rs), rs.field(QStringLiteral("印刷用番号")).toInt()};
}

void fillKyogiInfo(std::array<QString, 21>& info, const ProgramRow& row, int printedNumber, int touchPad,
                   const std::array<int, 3>& lanesPerRound)
{
    const SeedEvent event = seedEventOf(row);
    const QString distance = distanceText(row);
    const short round = roundCode(row);
    info[1] = right3(event.number);
    info[2] = QString::number(event.sex);
    info[3] = QString::number(event.distanceCode);
    info[4] = QString::number(event.strokeCode);
    info[5] = QString::number(round);
    info[7] = QString::number(event.classNo);
    // Number of laps by whole division, from the first four characters of the distance: 200 m with
    // 25 m laps gives 8. 50 m with 100 m laps would give 0, which max raises to 1.
    info[8] = QString::number(std::max(1, FNC_StrToInt(distance.left(4)) / lapLength(touchPad)));
    // Rounds 1 and 6 share the first lane count, round 2 takes the second, and every other code
    // falls to the third.
    info[9] = QString::number(round == 1 || round == 6 ? lanesPerRound[0] : round == 2 ? lanesPerRound[1] : lanesPerRound[2]);
    info[12] = QString::number(row.heats.toInt());
    info[14] = right3(printedNumber);
}

QString entryListLine(int sequence, const QString& name, int number, const QVariant& entryTime)
{
    // The stored text 99:99.99 stands for no time; it becomes eight blanks instead of going
    // through the time conversion.
    const QString stored = FNC_FieldConv(entryTime, 2, 8).toString();
    const QString time = stored == QStringLiteral("99:99.99") ? QString(8, QLatin1Char(' ')) : FNC_TimeTextConv(1, stored);
    return FNC_BytePadLeft(QString::number(sequence), 5) + QLatin1Char(' ') + FNC_ByteMid(name, 1, 10) + QLatin1Char(' ')
        + QLatin1Char('(') + FNC_BytePadLeft(QString::number(number), 5) + QStringLiteral(") ") + time;
}

} // namespace heats
