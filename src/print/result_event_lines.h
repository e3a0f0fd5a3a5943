#pragma once
// The event list of the heat- and event-result dialogs: one 66-byte line per programme row,
// its header, and what a line gives back (event number, round).

#include <QString>
#include <QStringList>
#include <QVariant>

namespace print::results {

// Number (3, right-aligned), 2 blanks, sex (4), 2 blanks, stroke (14), 2 blanks, distance
// (5, right-aligned), 2 blanks, class name (20; blanks without classes), 2 blanks, round (10).
QString eventLine(const QVariant& eventNo, const QVariant& sex, const QVariant& stroke, const QVariant& distance,
                  const QVariant& className, bool classUse, const QVariant& round);

// The header over the lines, "クラス" only with classes in use.
QString eventListHeader(bool classUse);

// The line's event number, right-aligned in three characters.
QString lineEventNumber(const QString& line);
// The line's round, trimmed.
QString lineRound(const QString& line);
// Rounds that run in several heats; any other round is a final of one heat.
bool roundHasHeats(const QString& round);

// The line that carries the event number, -1 when none does.
int lineOfEvent(const QStringList& lines, int eventNo);

// Only unsigned whole numbers (or nothing) may stay in an event or heat box.
bool keepsBoxText(const QString& text);

} // namespace print::results
