#pragma once
// The rejection log put out at the end of an import: printed and saved as Log.txt. Each
// returns an empty text when it succeeded, otherwise what went wrong, so the operator
// learns that the printout or the file is missing.

#include <QString>

namespace exchange {

// The title (its first titleLength characters) large and bold, the lines after it small.
QString printRejectionLog(const QString& logText, int titleLength);
QString saveRejectionLog(const QString& path, const QString& logText);

} // namespace exchange
