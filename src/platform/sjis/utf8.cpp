#include "platform/sjis/utf8.h"

#include "platform/sjis/code_range.h"
#include "platform/sjis/cp932.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace sjis {

namespace {

bool heldByCp932(char32_t c)
{
    return c <= 0xFFFF && isCp932Encodable(QString(QChar(static_cast<char16_t>(c))));
}

// A character beyond ASCII that Japanese or Western text holds. Of the alphabets below
// U+2000 only the Greek and Cyrillic letters CP932 holds count (α波, βカロチン, μg), and of
// the Latin-1 signs only those CP932 holds: in CP932 files the UTF-8 forms of the others are
// pairs of half-width kana.
bool isPlausible(char32_t c)
{
    if (c < 0x2000)
        return (within(c, 0xC0, 0x17F) && c != 0xD7 && c != 0xF7) // Latin-1 and Latin Extended-A letters
            || (within(c, 0xA0, 0xFF) && heldByCp932(c))         // ° ± × ÷ § ¶ …
            || (within(c, 0x391, 0x451) && heldByCp932(c));      // Greek and Cyrillic letters
    return within(c, 0x2000, 0x206F) // general punctuation
        || within(c, 0x2460, 0x24FF) // circled numbers
        || within(c, 0x3000, 0x30FF) // CJK symbols, hiragana, katakana
        || within(c, 0x31F0, 0x4DBF) // small kana, enclosed letters (㈱), compatibility, extension A
        || within(c, 0x4E00, 0x9FFF) // ideographs
        || within(c, 0xF900, 0xFAFF) // compatibility ideographs (﨑)
        || within(c, 0xFE00, 0xFE0F) // variation selectors
        || within(c, 0xFE30, 0xFE4F) // compatibility forms
        || within(c, 0xFF00, 0xFFEF) // full- and half-width forms
        || isIdeographBeyondBasicPlane(c)
        || within(c, 0xE0100, 0xE01EF) // ideographic variation selectors (辻󠄀, the one-dot 辻)
        || heldByCp932(c);             // arrows, ℃, ■ …
}

enum class Characters { Plausible, Any };

// The valid part of the bytes as UTF-8; false when the bytes are no UTF-8 text (of the kinds
// above, unless any character will do).
bool readUtf8(QByteArrayView bytes, CutEnd cutEnd, Characters characters, qsizetype& validLength)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* p = begin;
    const auto* end = p + bytes.size();
    while (p < end) {
        // Runs of ASCII, the bulk of any text file, eight bytes at a time.
        if (end - p >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, p, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        char32_t code = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
            code = c & 0x07;
        } else {
            return false;
        }
        const qsizetype present = std::min<qsizetype>(more, end - p - 1);
        if (present > 0 && (p[1] < low || p[1] > high))
            return false;
        for (int i = 1; i <= present; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        if (present < more) { // the bytes end inside the character
            if (cutEnd == CutEnd::Refused)
                return false;
            break;
        }
        if (characters == Characters::Plausible && !isPlausible(code))
            return false;
        p += more + 1;
    }
    validLength = p - begin;
    return true;
}

} // namespace

std::optional<QString> soundUtf8Reading(QByteArrayView bytes, CutEnd cutEnd)
{
    qsizetype validLength = 0;
    if (!readUtf8(bytes, cutEnd, Characters::Plausible, validLength))
        return std::nullopt;
    return QString::fromUtf8(bytes.first(validLength));
}

bool isWellFormedUtf8(QByteArrayView bytes, CutEnd cutEnd)
{
    qsizetype validLength = 0;
    return readUtf8(bytes, cutEnd, Characters::Any, validLength);
}

bool isIdeographBeyondBasicPlane(char32_t c)
{
    return c >= 0x20000 && c <= 0x3FFFF;
}

} // namespace sjis
