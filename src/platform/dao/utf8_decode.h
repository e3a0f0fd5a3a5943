#pragma once
// Texts read from the database decoded from UTF-8. The characters a meet holds (ASCII,
// kana, kanji: three bytes at the most) are decoded in one short pass; anything else (a
// character beyond, a byte out of place, a byte order mark) is left to Qt's decoder, so
// the result is always QString::fromUtf8's.

#include <QString>

namespace dao::detail {

QString decodeUtf8(const char* text, qsizetype bytes);

} // namespace dao::detail
