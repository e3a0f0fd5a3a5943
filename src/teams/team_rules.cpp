/*
 * Turns the team screen's input into values to store, turns stored teams into fixed-width list
 * rows, and computes scroll positions for that list. Registering and placing share commonValues
 * but differ in how they treat an incomplete event. The scroll functions are plain arithmetic on
 * 1-based positions, with kTeamRows as the page size.
 */
#include "teams/team_rules.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/time_text.h"
#include "platform/sjis/width_conversion.h"

namespace teams {

namespace {

TeamValues commonValues(const TeamInput& input)
{
    TeamValues values;
    values.affiliation = FNC_StrToInt(input.affiliationBox.trimmed());
    values.name = input.name;
    values.reading = input.reading;
    values.body = input.body;
    values.school = input.school;
    values.classNo = input.classNo;
    values.sex = input.sexIndex;
    return values;
}

QString fixed(const QVariant& value, int bytes) { return FNC_FieldConv(value, kFieldFixedText, bytes).toString(); }

QString sexText(int sex)
{
    switch (sex) {
    case 1: return QStringLiteral("男子");
    case 2: return QStringLiteral("女子");
    case 3: return QStringLiteral("混合"); // stored by the imports only
    default: return {};
    }
}

} // namespace

QString storedEntryTime(const QString& timeBox)
{
    // An empty box is stored as the 99:99.99 placeholder; both branches end in one blank, so
    // stored times keep the same form.
    if (timeBox.trimmed().isEmpty())
        return QStringLiteral("99:99.99 ");
    return FNC_TimeTextConv(2, timeBox) + QLatin1Char(' ');
}

TeamValues registerValues(const TeamInput& input)
{
    TeamValues values = commonValues(input);
    // Stroke and distance are taken as a pair: with only one chosen, neither is set.
    if (input.strokeIndex > 0 && input.distanceIndex > 0) {
        values.stroke = input.stroke;
        values.distance = input.distance;
    }
    // The time also needs a sex. Without a complete event it is stored empty, not as the 99:99.99
    // placeholder.
    const bool eventComplete = input.strokeIndex > 0 && input.distanceIndex > 0 && input.sexIndex > 0;
    values.entryTime = eventComplete ? storedEntryTime(input.time) : QString();
    return values;
}

TeamValues placementValues(const TeamInput& input)
{
    TeamValues values = commonValues(input);
    // Unlike registerValues, this takes stroke, distance and time whatever the list indexes are.
    values.stroke = input.stroke;
    values.distance = input.distance;
    values.entryTime = storedEntryTime(input.time);
    return values;
}

QString shownEntryTime(const QVariant& stored)
{
    QString time = FNC_FieldConv(stored, kFieldValueOrEmpty, 0).toString();
    if (time.isEmpty())
        time = QStringLiteral("99:99.99");
    time = FNC_TimeTextConv(7, time);
    // The second conversion is skipped when the first leaves only blanks, so a blank result is
    // shown as it is.
    if (!time.trimmed().isEmpty())
        time = FNC_TimeTextConv(1, time);
    return time;
}

QString teamRowText(const TeamRowSource& team)
{
    const int affiliation = FNC_FieldConv(team.affiliation, kFieldInteger, 0).toInt();
    const QString blank(1, QLatin1Char(' '));
    // An affiliation below 1 shows as four blanks, and missing body or class texts are padded, so
    // later columns keep their place. The stroke is narrowed to half width before the cut to 8
    // bytes, so more of it fits.
    return FNC_FieldConv(team.number, kFieldRightAligned, 4).toString() + blank
           + (affiliation < 1 ? QString(4, QLatin1Char(' ')) : FNC_FieldConv(team.affiliation, kFieldRightAligned, 4).toString())
           + blank + fixed(team.name, 30) + blank + fixed(team.reading, 14) + blank
           + FNC_BytePadRight(team.bodyText.value_or(QString(6, QLatin1Char(' '))), 6) + fixed(team.school, 4) + blank
           + FNC_FieldConv(team.className.value_or(QString()), kFieldFixedText, 20).toString() + QStringLiteral("  ")
           + FNC_ByteMid(sjis::toHalfWidth(fixed(team.stroke, 14)), 1, 8) + blank + fixed(team.distance, 5) + blank
           + FNC_BytePadLeft(sexText(FNC_FieldConv(team.sex, kFieldInteger, 0).toInt()), 4) + QStringLiteral("  ")
           + shownEntryTime(team.entryTime);
}

} // namespace teams

namespace teams {

int teamScrollMax(int count)
{
    // The top position that puts the last team on the last row: were kTeamRows 10, 25 teams would
    // give 16. Short lists give 1 or less, which teamPageDown treats as nothing to scroll.
    return count - (kTeamRows - 1);
}

int teamPageUp(int value)
{
    return value < kTeamRows + 1 ? 1 : value - kTeamRows;
}

int teamPageDown(int value, int max)
{
    if (max <= 1)
        return value;
    // With 10 rows and max 16, paging goes from 1 to 11, then stops at 16 instead of 21.
    return max - value > kTeamRows ? value + kTeamRows : max;
}

int teamTopFor(int ordinal, int count, int max)
{
    if (ordinal <= kTeamRows)
        return 1;
    // A team with a full page from it to the end becomes the top line; a later one gets max. With
    // 25 teams and 10 rows, 16 is its own top, while 17 uses max.
    return count - ordinal >= kTeamRows - 1 ? ordinal : max;
}

} // namespace teams
