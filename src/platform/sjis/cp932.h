#pragma once
// Conversion between Qt's Unicode text and code page 932 (Windows Shift-JIS).
// Every fixed-width file and every byte-width rule of the system is in these bytes.

#include <QByteArray>
#include <QString>

namespace sjis {

// Text to CP932 bytes. A character that CP932 cannot hold becomes "?" and never fails.
QByteArray toCp932(const QString& text);

// CP932 bytes to text. An invalid byte sequence becomes U+FFFD for that byte.
QString fromCp932(const QByteArray& bytes);

// True when every character of the text exists in CP932.
bool isCp932Encodable(const QString& text);

// The text as CP932 gives it back, so that what is stored comes back the same through any
// file: a character CP932 writes with the code of another (〜 U+301C as ～ U+FF5E, − U+2212 as
// － U+FF0D) becomes that other one; ¥ and ‾, which CP932 would give back as "\" and "~", become
// ￥ and ￣. Characters CP932 cannot hold are left as they are.
QString asCp932GivesBack(const QString& text);

} // namespace sjis
