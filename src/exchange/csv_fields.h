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

// Item `position` (1-based), made half-width when asked, cut or padded to width bytes.
QString csvKept(const QStringList& items, int position, int width, bool halfWidth);

// The text's number (FNC_StrToInt) lies in [low, high].
bool numberWithin(const QString& text, int low, int high);

// One of the 30 event codes: the stroke digit and the distance in four digits.
bool isCsvEventCode(const QString& code);
// The distance of one of the event codes right-aligned in four characters and "m" ("  25m",
// "1500m").
QString csvDistanceText(const QString& code);

// The stored entry time of a CSV time ("5834", "102.34", "58.3"); none when the minutes or
// seconds exceed 59.
std::optional<QString> csvEntryTime(const QString& time);

} // namespace exchange
