#pragma once
// The relay team's values: what registering and placing store from the input line, and
// the fixed-width row text of the eight-row list.

#include <QString>
#include <QVariant>

#include <optional>

namespace teams {

// The input line as the operator left it. Indexes are list positions (0 = the first,
// empty entry).
struct TeamInput {
    QString affiliationBox;
    QString name;
    QString reading;
    int body = 0;     // organisation number or member-body position, 0 = none
    QString school;   // the chosen 学種 text
    int classNo = 0;  // the chosen class number, 0 without class division
    int strokeIndex = 0;
    QString stroke;
    int distanceIndex = 0;
    QString distance;
    int sexIndex = 0;
    QString time;     // the time box (already checked)
};

// The values written; a stroke and distance not set are left as stored.
struct TeamValues {
    int affiliation = 0;
    QString name;
    QString reading;
    int body = 0;
    QString school;
    int classNo = 0;
    std::optional<QString> stroke;
    std::optional<QString> distance;
    int sex = 0;
    QString entryTime;
};

// Register: stroke and distance only together; an entry time only with stroke, distance
// and sex all chosen.
TeamValues registerValues(const TeamInput& input);
// Placement: the lists as they stand, an entry time always.
TeamValues placementValues(const TeamInput& input);

// "99:99.99 " for an empty box, else the time in its stored marked form and one blank.
QString storedEntryTime(const QString& timeBox);
// The entry time as the row and the time box show it: blank for none, marks as digits.
QString shownEntryTime(const QVariant& stored);

// One stored team as the list row needs it; the organisation and class texts come from
// the screen's lists (nullopt when no entry stands for the stored value).
struct TeamRowSource {
    QVariant number, affiliation, name, reading, school, stroke, distance, sex, entryTime;
    std::optional<QString> bodyText;
    std::optional<QString> className;
};
QString teamRowText(const TeamRowSource& team);

} // namespace teams

namespace teams {

// The eight-row list's scroll bar: Value is the 1-based position of the top team.
inline constexpr int kTeamRows = 8;
// Max for a count of teams (one more while a placement offers its empty row at the end).
int teamScrollMax(int count);
// F1/Page Up and F2/Page Down.
int teamPageUp(int value);
int teamPageDown(int value, int max);
// The top position that brings the team at 1-based `ordinal` into view when its row is
// not on the page shown.
int teamTopFor(int ordinal, int count, int max);

} // namespace teams
