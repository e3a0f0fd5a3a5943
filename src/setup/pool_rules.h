#pragma once
// Rules of the pool-condition screen that need no widget: the completions of the time
// and number boxes, the input check, the values a reading is saved with, the list line.

#include <QString>
#include <QVariant>

#include <array>

namespace setup {

QString completedTime(const QString& text);   // "930" -> "09:30"; a text with ":" stays
QString completedNumber(const QString& text); // "25" -> "25.0"

const QStringList& weatherTexts(); // "設定なし" first

struct PoolInput {
    QString date, time;
    int weather = 0; // position in weatherTexts(); 0 = 設定なし
    QString air, water, humidity;
};

// The first failing test's message, empty when the row passes. The period is read at
// load as two 10-byte texts (blanks when not set).
QString checkPoolInput(const PoolInput& input, const QString& periodFirst, const QString& periodLast);

struct PoolRow {
    QString date, time, weather;
    double air = 0, water = 0, humidity = 0;
};
PoolRow poolRowFor(const PoolInput& input); // blank measurements count 0

struct StoredReading {
    QVariant date, time, weather, air, water, humidity;
};
QString poolListLine(const StoredReading& row); // 48 bytes
// Where each field of the list line starts, in bytes: date, time, weather, air, water, humidity.
std::array<int, 6> poolListColumns();

// Day and time of a list line (the first 10 characters, the 5 from the 13th).
QString lineDate(const QString& line);
QString lineTime(const QString& line);

} // namespace setup
