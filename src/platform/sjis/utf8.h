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
// full- and half-width forms, the symbols CP932 holds). None otherwise: 齊田 in CP932
// (EA 8E 93 63) would be a Yi syllable and "c", ﾅｶﾆｼ (C5 B6 C6 BC) "ŶƼ".
std::optional<QString> soundUtf8Reading(QByteArrayView bytes, CutEnd cutEnd = CutEnd::Refused);

} // namespace sjis
