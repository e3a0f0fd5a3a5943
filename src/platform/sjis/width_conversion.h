#pragma once
// Half-width and full-width forms of text, as the Japanese input rules use them:
// ASCII letters, digits and signs with their full-width forms (U+FF01..U+FF5E), the blank
// with the ideographic space, and katakana with half-width katakana, where a voiced or
// semi-voiced kana is one full-width character and two half-width ones (ガ = ｶﾞ, パ = ﾊﾟ).
// Hiragana and kanji have no half-width form and stay as they are.

#include <QByteArrayView>
#include <QString>

namespace sjis {

QString toHalfWidth(const QString& text);
QString toFullWidth(const QString& text);

// False when toHalfWidth leaves the text these UTF-8 bytes decode to as it is: judged on the
// bytes, without decoding them.
bool mayNarrowUtf8(QByteArrayView utf8);

} // namespace sjis
