#pragma once
// Widths of texts in code page 932 bytes: a double-byte character takes 2 bytes of a
// fixed-width field, a single-byte one (ASCII, half-width katakana) 1. A character that
// CP932 cannot hold is written as "?" and so counts 1.

#include <QByteArrayView>
#include <QString>

#include <optional>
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

// The first characters of well-formed UTF-8 that fit in `width` CP932 bytes, appended to out
// as QString::fromUtf8 decodes them (a record's field read from its bytes): the width they
// take, and whether the next character was too wide to fit. None, and out unchanged, when
// the bytes read are not well formed (overlong, a surrogate, above U+10FFFF, cut short).
struct Utf8Fit {
    int width = 0;
    bool cut = false;
};
std::optional<Utf8Fit> appendUtf8Fitting(QString& out, QByteArrayView utf8, int width);

} // namespace sjis
