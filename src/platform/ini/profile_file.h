#pragma once
// Private initialisation files ("[section]" and "key=value" lines) read and written as the
// Windows profile functions do: sections and keys found without regard to case, values
// trimmed, a missing or unreadable file reads as every key empty. A file keeps the encoding
// it had (UTF-8 or CP932; a new file is CP932). Paths may use "\" and another letter case.

#include <QString>

namespace ini {

// Longest value a read returns, in CP932 bytes; a longer one is cut on a character boundary.
constexpr int kMaxValueBytes = 255;

// The value, or the empty text when the file, section or key is missing.
QString readValue(const QString& file, const QString& section, const QString& key);

// Writes key=value into the file, creating the file (not its folder) when missing.
// False when the file cannot be written.
bool writeValue(const QString& file, const QString& section, const QString& key, const QString& value);

} // namespace ini
