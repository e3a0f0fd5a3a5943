#pragma once
// The rejection log of a partner import: its heading, one line per rejected swimmer or
// entry, and the bytes of Log.txt.

#include <QByteArray>
#include <QString>

namespace exchange {

// The title line with its CR LF; the printed log sets it apart in a larger bold face.
QString logTitle();
// Title, rules, column heading and an empty line.
QString logHeading();
// " old　 new      reason" and CR LF, each number right-aligned in 10 characters.
QString rejectionLine(int oldNumber, int newNumber, const QString& reason);
// The log as Log.txt holds it: CP932 text.
QByteArray logFileBytes(const QString& logText);

} // namespace exchange
