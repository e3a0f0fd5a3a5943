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

} // namespace sjis
