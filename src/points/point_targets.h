#pragma once
// What the correction screens know of a target: the headings of its code and name columns,
// how many leading bytes of its code identify it, the names of organisations and
// affiliations, and its subtotal in an event.

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace points {

// Leading bytes of a target code that identify the target: 2, 4, 3 or 20 by unit.
int targetKeyLength(short unit);

// True when one of the rows begins with the same `keyLength` bytes as `code`: the same target.
bool targetListed(const std::vector<QString>& rows, const QString& code, int keyLength);

// The headings of the code and name columns under a calculation unit; empty for any other unit.
QString unitCodeHeading(short unit);
QString unitNameHeading(short unit);

// 所属名 of an affiliation cut or padded to 20 bytes; nothing when 所属 has no such row.
// Database errors are thrown to the caller's handler.
std::optional<QString> affiliationName(int number);

// The subtotals of an event under `settingsCode`, every class, as 6-byte texts by 20-byte
// target code; the first row of each. Database errors are thrown to the caller's handler.
std::map<QString, QString> eventSubtotalTexts(int event, const QString& settingsCode);

} // namespace points

// 団体名 of an organisation cut or padded to 6 bytes; 6 blanks when the number is outside
// 1 to 999, has no row, or the read fails (shown under `title`).
QString FNC_DantaiName(short number, const QString& title);
