#pragma once
// Telling text saved as UTF-8 from code page 932 bytes.

#include <QByteArrayView>

namespace sjis {

// True when the bytes read as UTF-8 text: all of them well-formed UTF-8 (no overlong forms,
// no surrogates, nothing above U+10FFFF), at least one character beyond ASCII, and every
// character one that Japanese or Western text uses (Latin-1 and Latin Extended-A, general
// punctuation, the CJK symbol, kana, ideograph and compatibility blocks, full- and
// half-width forms, the symbols CP932 holds). Anything else is CP932, which also wins where
// the bytes read sensibly only that way: 齊田 (EA 8E 93 63) would be a Yi syllable and "c",
// ﾅｶﾆｼ (C5 B6 C6 BC) "ŶƼ".
bool isUtf8Text(QByteArrayView bytes);

} // namespace sjis
