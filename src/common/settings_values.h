#pragma once
// The values the meet-settings cache and the meet-setting getters derive from stored
// settings, apart from the database reads that feed them.

#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace settings {

// Record-line slot of the cache (elements 13 and 14) from the stored `新記録上段` /
// `新記録下段` value: -1..-10 give the general slots 1..10, 1..10 the class slots 11..20,
// 0, null or anything unreadable 0.
short recordLineSlot(const QVariant& stored);

// One course's `レーンボックス` row, or none when the course has no row.
struct LaneBoxRow {
    QVariant box;           // `レーンボックス`
    QVariant usedBySeeding; // `班組使用水路`
};

// The lane-order string (element 34) and the seeding-use string (element 35) of courses
// 1 to 10.
struct LaneStrings {
    QString laneOrder;
    QString seedingUse;
};
LaneStrings laneStrings(const std::array<std::optional<LaneBoxRow>, 10>& courses);

// The point settings code (element 42): the last digit of the calculation unit (`FLDB`)
// followed by the last digit of the target events (`FLDD`).
QString pointSettingsCode(short unit, short targetEvents);

// Line `line` (1 to 4) of the remarks, cut at CR LF or after 50 bytes (code page 932).
// Empty for an empty remark and for a line number outside 1 to 4.
QString remarksLine(const QString& remarks, int line);

// Lanes of a timed final: it is seeded over the preliminary lanes, so its heat sheet, its
// entry, online and board screens and its lists reach the larger of the two counts.
short timedFinalLanes(short preliminaries, short timedFinals);

// Lanes in use for a round text (mode 1; a timed final's as timedFinalLanes gives them), for
// preliminaries or timed finals (mode 2, the larger) or overall (mode 3, the largest); 0 for
// another mode.
short lanesInUse(short mode, const QString& round, short preliminaries, short timedFinals, short finals);

// Age on `date` of someone born on `birth`, both "yyyy/mm/dd".
short ageOn(const QString& birth, const QString& date);

// School-kind abbreviation and year: "小 ", "中 ", "高 ", "大 " and the year when above 0.
// `school` is trimmed in place.
QString schoolAbbreviation(QString& school, short grade);

// New top row of a list after one page up or one page down.
short pageUpTop(short top, short page);
short pageDownTop(short top, short page, short count);

} // namespace settings
