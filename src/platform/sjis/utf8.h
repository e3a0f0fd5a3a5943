#pragma once
// Telling text saved as UTF-8 from code page 932 bytes.

#include <QByteArrayView>
#include <QStringView>

namespace sjis {

// A fixed-width field may end inside a character that was cut to fit it.
enum class CutEnd { Refused, Allowed };

// True when the bytes read as UTF-8 text: all of them well-formed UTF-8 (no overlong forms,
// no surrogates, nothing above U+10FFFF; with CutEnd::Allowed the last character may be cut
// short), at least one character beyond ASCII, and every character one that Japanese or
// Western text uses (Latin-1 and Latin Extended-A, general punctuation, the CJK symbol, kana,
// ideograph and compatibility blocks, full- and half-width forms, the symbols CP932 holds).
// Anything else is CP932, which also wins where the bytes read sensibly only that way: 齊田
// (EA 8E 93 63) would be a Yi syllable and "c", ﾅｶﾆｼ (C5 B6 C6 BC) "ŶƼ".
//
// Many short CP932 texts are well-formed UTF-8 as well (莉子, E4 BB 8E 71, reads "从q"), so
// where both readings hold, the one with fewer oddities wins and a tie goes to UTF-8: see
// readingOddities.
bool isUtf8Text(QByteArrayView bytes, CutEnd cutEnd = CutEnd::Refused);

// How many marks of a misreading a text shows: read as UTF-8, an ideograph, kana or other
// character of three UTF-8 bytes directly followed by an ASCII letter, as a CP932 trail byte
// reads (从q is CP932 莉子); a half-width kana next to such a character (山田 in UTF-8 read as
// CP932 is "螻ｱ逕ｰ"), a word of accented Latin letters without an ASCII letter (ﾅｶﾄｳ read as
// UTF-8 is "Ŷĳ"), and each ideograph, kana or symbol CP932 cannot hold or holds only as a
// user-defined one (茉子 read as UTF-8 is "䝎q").
enum class Reading { Utf8, Cp932 };
int readingOddities(QStringView text, Reading reading);

} // namespace sjis
