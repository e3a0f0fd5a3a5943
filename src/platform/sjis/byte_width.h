#pragma once
// Widths of texts in code page 932 bytes: a double-byte character takes 2 bytes of a
// fixed-width field, a single-byte one (ASCII, half-width katakana) 1. A character that
// CP932 cannot hold is written as "?" and so counts 1.

#include <QByteArrayView>
#include <QString>

#include <utility>
#include <vector>

namespace sjis {

// One character of a text: where it lies in the QString (a surrogate pair is one
// character of two code units) and how many CP932 bytes it takes.
struct CharCell {
    qsizetype pos = 0;
    qsizetype len = 0;
    int width = 0;
};

// Code units of the character at i: a surrogate pair is one character of two.
qsizetype charLength(QStringView text, qsizetype i);

// Byte width of the character that starts at i.
int charWidth(QStringView text, qsizetype i);

// The characters of the text with their byte widths, in order.
std::vector<CharCell> charCells(const QString& text);

// Byte width of the whole text in CP932.
int byteWidth(const QString& text);
int byteWidth(QStringView text);
// The same for UTF-8 bytes (database text read without decoding it).
int utf8ByteWidth(QByteArrayView utf8);

// Byte width of one character by its code point (outside the basic plane, or a surrogate: 1).
int codeWidth(char32_t code);

// The code point of the well-formed multi-byte UTF-8 sequence at p (at most `left` bytes) and
// its length; length 0 when the bytes are not one (ASCII, overlong, a surrogate, above
// U+10FFFF, cut short).
std::pair<char32_t, int> decodeUtf8(const unsigned char* p, qsizetype left);

} // namespace sjis
