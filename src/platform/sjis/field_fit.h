#pragma once
// What a one-line field of code page 932 can carry. Every door text comes in by (a box, a CSV
// file, a partner file, a settings file) and every output that writes such a field asks the
// same question, so the answer lives here once.

#include <QString>

namespace sjis {

// True for a control character: C0 (NUL to US), DEL, C1, and the Unicode line and paragraph
// separators. None of them belongs in a one-line field.
bool isControlCharacter(char32_t c);

// The first character of the text that a one-line CP932 field cannot carry (a control
// character or a character CP932 has no code for), whole (a surrogate pair stays one);
// empty when every character fits.
QString firstUnfitCharacter(const QString& text);

// The character named for a message with every code point it was typed with: "「𠮷」(U+20BB7)",
// "「ｶ゙」(U+FF76 U+3099)"; a control character, which shows as nothing, by its code alone:
// "(U+0009)".
QString nameOfCharacter(const QString& character);

} // namespace sjis
