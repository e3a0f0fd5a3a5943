#pragma once
// Telling text saved as UTF-8 from code page 932 bytes.

#include <QByteArrayView>

namespace sjis {

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF) that cannot
// be code page 932 text. Two-byte UTF-8 characters whose second byte is A1 to BF (ﾅｶﾆｼ is
// C5 B6 C6 BC) read in CP932 as two half-width kana as well; bytes holding nothing else
// beyond ASCII are CP932. Any other character (kana, kanji, full-width and half-width
// forms, symbols: three bytes and more, or a second byte below A1) makes them UTF-8.
bool isUtf8Text(QByteArrayView bytes);

} // namespace sjis
