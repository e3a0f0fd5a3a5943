#pragma once
// Items of the CSV import files as the checks read them, shared by the swimmer and team files.

#include <QString>
#include <QStringList>

#include <optional>

namespace exchange {

// True when every character is ASCII (one CP932 byte each, single-byte).
bool isAscii(const QString& text);

// True when an item holds a character no one-line field may: a control character (a line
// break inside quotes, a tab, NUL) or one CP932 has no code for.
bool holdsUnfitCharacter(const QStringList& items);

// Item `position` (1-based), made half-width when asked, cut or padded to width bytes: for
// texts only (names, readings). Numbers and codes go through itemNumber, csvNumber and
// csvCode, which judge the whole item: a piece of 10000 cut to four bytes is 1000, another
// team's number.
QString csvKept(const QStringList& items, int position, int width, bool halfWidth);

// The number of an item for a field width bytes wide, judged on the whole item as the file
// holds it. A whole number (a sign and digits, blanks around) is its value when its digits
// fit the field, leading zeros aside ("0012" in two bytes is 12); an item that fits without
// the blanks around it and is blank or no number at all is 0, as FNC_StrToInt reads it. None
// for an item too long for the field (10000 in four bytes, 150 in two) and for one whose
// number would be read from a piece of it ("1:23" or "12.5" in four).
std::optional<int> itemNumber(const QString& item, int width);
// Item `position` made half-width, judged by itemNumber.
std::optional<int> csvNumber(const QStringList& items, int position, int width);
// A code item (a date, a federation code): item `position` made half-width, padded to width
// bytes when it fits as it stands or without the blanks around it; none when it is longer.
std::optional<QString> csvCode(const QStringList& items, int position, int width);

// A judged number (itemNumber) that there is and that lies in [low, high].
bool numberWithin(const std::optional<int>& number, int low, int high);

// One of the 30 event codes: the stroke digit and the distance in four digits.
bool isCsvEventCode(const QString& code);
// The distance of one of the event codes right-aligned in four characters and "m" ("  25m",
// "1500m").
QString csvDistanceText(const QString& code);

// The stored entry time of a CSV time ("5834", "102.34", "58.3"); none when the minutes or
// seconds exceed 59, read from the whole item (12345 is 123 minutes), or when a fraction
// holds a third figure other than 0 (45.234).
std::optional<QString> csvEntryTime(const QString& time);

} // namespace exchange
