/*
 * Packs meet settings and pool readings into records of fixed positions and unpacks them again.
 * The record's own accessors count positions from 1 while data().at() counts from 0, so position
 * 196 is index 195 there. Each reading function mirrors a writing one, so a change of layout or
 * code has to be made in both. The pool record is ten slots, two to a day.
 */
#include "transfer/meet_records.h"

#include "common/conversion.h"
#include "common/vocabulary.h"

#include <cmath>
#include <map>
#include <stdexcept>

namespace transfer {

namespace {

constexpr int kSlotWidth = 26;
// Four bytes of time, one of weather and two floats of four bytes each.
constexpr int kReadingWidth = 13;

struct DateParts {
    std::int16_t year, month, day;
};

DateParts dateParts(const QString& date)
{
    // A date too short for a part gives an empty piece, whose conversion fails, so it ends in the
    // exception below and not in a read past the end.
    bool okYear = false, okMonth = false, okDay = false;
    const DateParts parts{std::int16_t(date.mid(0, 4).toShort(&okYear)),
                          std::int16_t(date.mid(5, 2).toShort(&okMonth)),
                          std::int16_t(date.mid(8, 2).toShort(&okDay))};
    if (date.size() != 10 || !okYear || !okMonth || !okDay)
        throw std::invalid_argument("meet day is not yyyy/mm/dd: " + date.toStdString());
    return parts;
}

QString twoDigits(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

// The year ending in the two digits that lies nearest to the current one, a tie going to the
// past: from 50 years back to 49 ahead. A meet is set up ahead of its days (in December for
// January) as often as it is looked back on, so its year may lie after the current one, where
// a birth year (FNC_Year4Digit) never does.
int nearestYear(int lastTwoDigits, int currentYear)
{
    // With 2024 as the current year, 73 stays 2073 (49 ahead) and 74 becomes 1974. With 2080, 30
    // stays 2030 (50 back) and 29 becomes 2129.
    const int thisCentury = currentYear - currentYear % 100 + lastTwoDigits;
    if (thisCentury - currentYear > 49)
        return thisCentury - 100;
    if (currentYear - thisCentury > 50)
        return thisCentury + 100;
    return thisCentury;
}

// A meet day as the restore rebuilds it: the year by its last two digits, the nearest to
// today's, a month or day of 0 as 01, and today's date when all three are 0.
QString restoredDay(const TransferRecord& record, int pos, const QDate& today)
{
    const int year = record.int16OrZero(pos);
    const int month = record.int16OrZero(pos + 2);
    const int day = record.int16OrZero(pos + 4);
    if (year == 0 && month == 0 && day == 0)
        return today.toString(QStringLiteral("yyyy/MM/dd"));
    // Years of two and of four digits give the same result: in 2024 both 25 and 2025 become 2025.
    // abs keeps the remainder from being negative.
    return QString::number(nearestYear(std::abs(year) % 100, today.year())).rightJustified(4, QLatin1Char('0'))
           + QLatin1Char('/') + twoDigits(std::max(1, month)) + QLatin1Char('/') + twoDigits(std::max(1, day));
}

char poolCode(int pool)
{
    // Exchanges 1 and 4 and leaves 2 and 3 as they are; readMeetRecord holds the reverse table.
    // Another value is written as a blank, which the reader does not recognise, so it keeps the
    // current pool.
    switch (pool) {
    case 1: return '4';
    case 2: return '2';
    case 3: return '3';
    case 4: return '1';
    default: return ' ';
    }
}

// In the default rounding mode a tie goes to the even neighbour: 24.5 gives 24 and 25.5 gives 26.
int roundHalfEven(double value) { return int(std::nearbyint(value)); }

TransferRecord emptyPoolRecord()
{
    TransferRecord record(' ');
    // The floats of unused slots must be set to zero, since the spaces that fill the record would
    // read as a number other than 0. Offsets 6 and 10 are the air and water places of setReading
    // for index 0.
    for (int i = 0; i < 10; ++i) {
        record.setFloat(i * kReadingWidth + 6, 0.0f);
        record.setFloat(i * kReadingWidth + 10, 0.0f);
    }
    return record;
}

void setReading(TransferRecord& record, int index, const PoolReading& reading)
{
    const int pos = index * kReadingWidth + 1;
    // Joins the two ends of the text and drops the colon: "09:30" becomes "0930".
    record.setText(pos, 4, reading.time.left(2) + reading.time.right(2));
    // The remainder keeps a code of ten or more to one character; a second one would run into the
    // air temperature.
    record.setBytes(pos + 4, QByteArray::number(FNC_TextCode(6, reading.weather) % 10));
    // A missing temperature is stored as 0 and so comes back as 0, not as missing.
    record.setFloat(pos + 5, float(roundHalfEven(reading.air.value_or(0.0))));
    record.setFloat(pos + 9, float(roundHalfEven(reading.water.value_or(0.0))));
}

QString weatherText(char code)
{
    switch (code) {
    case '1': return QStringLiteral("晴れ");
    case '2': return QStringLiteral("雨  ");
    case '3': return QStringLiteral("曇り");
    default: return {};
    }
}

} // namespace

TransferRecord meetRecord(const MeetSettings& s)
{
    const DateParts first = dateParts(s.firstDay);
    const DateParts last = dateParts(s.lastDay);
    TransferRecord record(' ');
    record.setText(1, 50, s.name1);
    record.setText(61, 50, s.name2);
    record.setText(121, 50, s.venue);
    const std::int16_t days[] = {first.year, first.month, first.day,
                                 last.year, last.month, last.day};
    for (int i = 0; i < 6; ++i)
        record.setInt16(181 + 2 * i, days[i]);
    // The record knows two touch pad codes: 1 stays 1, while 2, 3 and 4 all become 2.
    record.setBytes(193, s.touchPads == 1 ? "1" : "2");
    record.setNumber(194, 2, s.lanesPrelim);
    record.setBytes(196, QByteArray(1, poolCode(s.pool)));
    record.setNumber(197, 2, s.lanesFinal);
    record.setNumber(199, 2, s.lanesTimedFinal);
    return record;
}

MeetSettings readMeetRecord(const TransferRecord& record, const MeetSettings& current,
                            const QDate& today)
{
    MeetSettings s = current;
    switch (record.data().at(195)) {
    case '1': s.pool = 4; break;
    case '2': s.pool = 2; break;
    case '3': s.pool = 3; break;
    case '4': s.pool = 1; break;
    default: break;
    }
    const char touch = record.data().at(192);
    // The pool must be decoded before this, as it decides the result: with pool 1 or 2 the code is
    // taken as it stands, with pool 3 or 4 either code gives 4.
    if (touch == '1' || touch == '2')
        s.touchPads = s.pool < 3 ? touch - '0' : 4;
    // A lane count of 0 or less is raised to 1, so that no round is left without a lane.
    s.lanesPrelim = std::max(1, record.number(194, 2));
    s.lanesFinal = std::max(1, record.number(197, 2));
    s.lanesTimedFinal = std::max(1, record.number(199, 2));
    s.name1 = record.text(1, 50);
    s.name2 = record.text(61, 50);
    s.venue = record.text(121, 50);
    s.firstDay = restoredDay(record, 181, today);
    s.lastDay = restoredDay(record, 187, today);
    return s;
}

TransferRecord poolConditionRecord(const std::vector<PoolReading>& readings)
{
    // Per date (ascending): the earliest and the latest reading; the first five dates fill
    // the day slots in order.
    std::map<QString, std::pair<const PoolReading*, const PoolReading*>> days;
    for (const PoolReading& reading : readings) {
        if (reading.date.trimmed().isEmpty())
            continue;
        // A date seen for the first time starts with two null pointers, which the tests below take
        // as unset. The pointers lead into readings, so nothing is copied.
        auto& [earliest, latest] = days[reading.date];
        // Times are compared as text, which follows the clock as long as hours have two digits:
        // "09:30" comes before "10:00". Of equal times the first one met stays.
        if (!earliest || reading.time < earliest->time)
            earliest = &reading;
        if (!latest || reading.time > latest->time)
            latest = &reading;
    }
    TransferRecord record = emptyPoolRecord();
    int slot = 0;
    for (const auto& [date, pair] : days) {
        if (slot == 5)
            break;
        setReading(record, 2 * slot, *pair.first);
        // A day with a single reading leaves its second slot empty instead of repeating the first.
        if (pair.second != pair.first)
            setReading(record, 2 * slot + 1, *pair.second);
        ++slot;
    }
    return record;
}

std::vector<PoolReading> readPoolConditionRecord(const TransferRecord& record,
                                                 const QDate& firstDay)
{
    std::vector<PoolReading> rows;
    for (int i = 0; i < 10; ++i) {
        const int pos = i * kReadingWidth + 1;
        const QString time = record.text(pos, 4);
        // A slot counts as used only when its hour is above 0; blanks convert to 0 and are passed
        // over.
        if (record.text(pos, 5).trimmed().isEmpty() || time.left(2).trimmed().toInt() <= 0)
            continue;
        // The record carries no dates, so slot pairs are counted as consecutive days: slots 0 and
        // 1 get firstDay, slots 8 and 9 the day four later. Index pos + 3 is the weather byte at
        // position pos + 4.
        rows.push_back({firstDay.addDays(i / 2).toString(QStringLiteral("yyyy/MM/dd")),
                        time.left(2) + QLatin1Char(':') + time.mid(2, 2),
                        weatherText(record.data().at(pos + 3)),
                        double(roundHalfEven(record.float32(pos + 5))),
                        double(roundHalfEven(record.float32(pos + 9)))});
    }
    return rows;
}

} // namespace transfer
