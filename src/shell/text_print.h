#pragma once
// Prints the lines of a text file on the program's printer, as a text editor would: one
// fixed-width face, a margin all round, a new page whenever the next line would not fit.

#include <QStringList>

namespace printer {
class Printer;
}

namespace shell {

void printTextLines(printer::Printer& printer, const QStringList& lines);

} // namespace shell
