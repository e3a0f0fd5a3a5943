#pragma once
// Small text rules shared by the vocabulary, time-text and record-mark helpers: byte widths
// in code page 932, cuts that never split a double-byte character, forgiving integer
// reading, and half-width / full-width conversion.

#include <QString>

namespace common::text {

// Bytes of the text in code page 932 (a double-byte character counts 2).
int byteLen(const QString& text);

// The text cut or padded with blanks to exactly n bytes; a double-byte character that
// would cross byte n becomes one blank. Empty for n <= 0.
QString byteLeft(const QString& text, int n);

// True when the text holds no double-byte character.
bool isSingleByte(const QString& text);

// The leading whole number of a text: cut before the first ":", then before the first
// ".", then read as a 16-bit integer with blanks and a sign allowed; 0 when it is not one.
short strToInt(const QString& text);

// Half-width letters, digits, signs, blanks and katakana become full-width.
QString toFullWidth(const QString& text);

// Full-width letters, digits, signs and blanks become half-width (the full-width middle dot
// becomes the half-width one).
QString toHalfWidth(const QString& text);

// The text with leading and trailing half-width blanks removed.
QString trimBlanks(const QString& text);

} // namespace common::text
