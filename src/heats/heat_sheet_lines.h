#pragma once
// The fixed-width lines of the heat sheets (Shift-JIS byte widths): the swimmer part of a
// seat line, the relay team's lane line, a leg line, and the lines of the search list.

#include <QString>
#include <QVariant>

namespace heats {

// The first character of the school and the year in full-width digits (two blanks for
// year 0); 4 blanks when the school is blank.
QString schoolYearColumn(const QVariant& school, const QVariant& year);

// Bytes 1-45 of an individual seat line: name (16), blank, affiliation (16), blank, body
// column (6), blank, school and year (4).
QString swimmerSeatPart(const QVariant& name, const QString& affiliation16, const QString& body6,
                        const QVariant& school, const QVariant& year);
// The texts shown in place of a loaded swimmer, 45 bytes.
QString seatNotRegisteredText();
QString seatOtherSexText();

// Bytes 1-42 of a relay lane line: team name (30), blank, organisation (6), blank, school (4).
QString relayTeamPart(const QVariant& teamName, const QString& body6, const QVariant& school);
// A relay lane line's time column appended after two blanks: the shown 9-character time.
QString relayLaneLine(const QString& teamPart, const QString& shownTime);
// What saving reads back of a relay lane line; none when the line shows a look-up message
// in place of a team (then it has no time or school columns).
bool relayLineHasTeam(const QString& laneLine);
QString relayLineTime(const QString& laneLine);   // bytes 45-53
QString relayLineSchool(const QString& laneLine); // bytes 39-42
// The line with its school column (bytes 39-42) replaced.
QString relayLineWithSchool(const QString& laneLine, const QString& school4);
// The texts shown in place of a relay team.
QString relayNotRegisteredText();
QString relayOtherSexText();
QString reserveOtherSexText();

// A leg line: name (20), blank, school and year (4).
QString legLine(const QVariant& name, const QVariant& school, const QVariant& year);
QString legOtherSexText();
QString legNotRegisteredText();
// The school level the four legs share: "学童", "中学" or "高校" when the school column of
// every leg line shows the same 小, 中 or 高; 4 blanks otherwise.
QString commonSchoolLevel(const QString (&legLines)[4]);

// A line of the search list; the number stands at bytes 26-30 in both.
QString swimmerSearchLine(const QVariant& name, const QVariant& school, const QVariant& year, int number);
QString teamSearchLine(const QVariant& teamName, const QVariant& school, int number);
// The number of a search line (bytes 26-30 without blanks).
QString searchLineNumber(const QString& line);

} // namespace heats
