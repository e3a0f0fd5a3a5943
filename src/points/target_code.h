#pragma once
// The target code a result counts for under the calculation unit of the point options.

#include <QHash>
#include <QList>
#include <QString>

namespace points {

// The caption under which the calculation reports its errors.
QString calculationTitle();

// Width of a target code; all blanks mean the result counts for no target.
inline constexpr int kTargetWidth = 20;

// A target code in the one spelling every table and lookup keeps it in. The text collation
// that finds the rows compares Latin letters without regard to case, so 'ab' and 'AB' are one
// target and are kept as 'AB'.
QString foldedTarget(QString code);

// The target codes of several swimmers or relay teams as FNC_TaishoCodeGet gives each, read
// in one query (and one more for affiliations); every number asked for has its code.
QHash<int, QString> targetCodes(const QList<int>& numbers, short stroke);

} // namespace points

// The 20-character target code of swimmer `number` (strokes 1-5) or relay team `number`
// (strokes 6, 7) under the unit gSysd[43]: 20 blanks when there is none. A database error is
// shown under the calculation's caption and gives 20 blanks.
void FNC_TaishoCodeGet(short number, QString& code, short stroke);
