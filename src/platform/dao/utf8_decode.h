#pragma once
// Texts read from the database decoded from UTF-8. The characters a meet holds (ASCII,
// kana, kanji: three bytes at the most) are decoded in one short pass; anything else (a
// character beyond, a byte out of place, a byte order mark) is left to Qt's decoder, so
// the result is always QString::fromUtf8's.

#include <QString>

#include <string>
#include <string_view>

namespace dao::detail {

QString decodeUtf8(const char* text, qsizetype bytes);

// The same short pass into a buffer the caller keeps: false, with `out` left unspecified,
// where the text holds anything that pass leaves to Qt's decoder.
bool decodePlainUtf8(std::string_view text, std::u16string& out);

} // namespace dao::detail
