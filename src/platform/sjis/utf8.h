#pragma once
// Reading bytes as UTF-8 text of the kinds Japanese and Western files hold.

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace sjis {

// A fixed-width field may end inside a character that was cut to fit it.
enum class CutEnd { Refused, Allowed };

// The bytes as text when they are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF; with CutEnd::Allowed the last character may be cut short and is
// left out) and every character is one that Japanese or Western text uses (Latin-1 and Latin
// Extended-A, general punctuation, the CJK symbol, kana, ideograph and compatibility blocks,
// the ideographs beyond the basic plane (𠮷, 𩸽) and the variation selectors that pick a
// glyph of an ideograph, full- and half-width forms, the symbols CP932 holds). None
// otherwise: 齊田 in CP932 (EA 8E 93 63) would be a Yi syllable and "c", ﾅｶﾆｼ (C5 B6 C6 BC)
// "ŶƼ".
std::optional<QString> soundUtf8Reading(QByteArrayView bytes, CutEnd cutEnd = CutEnd::Refused);

// True when the bytes are well-formed UTF-8, whatever characters they hold (劇団μ).
bool isWellFormedUtf8(QByteArrayView bytes, CutEnd cutEnd = CutEnd::Refused);

// An ideograph of the supplementary and tertiary planes (U+20000 to U+3FFFF), which CP932
// never holds: 𠮷 of 𠮷田, 𩸽.
bool isIdeographBeyondBasicPlane(char32_t c);

} // namespace sjis
