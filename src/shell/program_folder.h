#pragma once
// The program folder: SWIM.INI, PRINT.MDB, TaikaiName.txt and, in standalone mode, the meet
// data lie there. The executable's folder unless a prepared installation is named instead
// (a headless run of the windows over a temporary folder).

#include <QString>

namespace shell {

QString programFolder();
void setProgramFolder(const QString& folder); // empty: the executable's folder again

} // namespace shell
