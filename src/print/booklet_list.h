#pragma once
// The event lines of the booklet screens' two lists and the heading over them: event
// number, printed number (when in use), sex, stroke, distance, round and class (when in
// use), in fixed byte columns.

#include "print/booklet_texts.h"

#include <QString>

namespace print::booklet {

QString listHeading(bool printNoUse, bool classUse);
QString listLine(const EventRow& row, const QVariant& className, bool printNoUse, bool classUse);

// The event number of a list line: its first six characters.
int listLineEvent(const QString& line);

} // namespace print::booklet
