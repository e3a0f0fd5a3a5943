#pragma once
// The meet-name row: names, venue, period and remarks, and the period check.

#include <QString>
#include <QVariant>

#include <array>

namespace setup {

// True when both days are valid "yyyy/mm/dd" dates and the first is not after the last.
bool periodValid(const QString& first, const QString& last);
inline const QString kPeriodMessage = QStringLiteral("期間を確認してください。");

// The six fields in the screen's order: 大会名1, 大会名2, 開催地, 始期間, 終期間, 備考.
inline const std::array<QString, 6> kMeetNameFields{
    QStringLiteral("大会名1"), QStringLiteral("大会名2"), QStringLiteral("開催地"),
    QStringLiteral("始期間"),  QStringLiteral("終期間"),  QStringLiteral("備考")};
using MeetNameTexts = std::array<QString, 6>;

// A stored value as its box shows it: null or blank empty, without padding blanks; the period
// days as "yyyy/mm/dd".
QString meetNameShown(const QVariant& stored, int fieldIndex);

// The close's comparison: any box that differs from its stored field, padding blanks aside
// (null never equal).
bool meetNamesChanged(const MeetNameTexts& boxes, const std::array<QVariant, 6>& stored);

} // namespace setup
