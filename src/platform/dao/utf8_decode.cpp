/*
 * Decodes UTF-8 to UTF-16 in two passes: the first checks the bytes and counts the characters, the
 * second writes them without checking again. Both entry points run the count first, and a count of
 * -1 sends the text to Qt's decoder or back to the caller. The second pass relies on the first for
 * its bounds and for the size of its output.
 */
#include "platform/dao/utf8_decode.h"

namespace dao::detail {
namespace {

bool continues(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The count of characters of `bytes` when each is one to three bytes of well-formed UTF-8
// other than U+FEFF, U+FFFE and U+FFFF; -1 otherwise.
qsizetype countPlain(const unsigned char* bytes, const unsigned char* end)
{
    // Each accepted character becomes one UTF-16 unit, so the count is also the exact length of
    // the output.
    qsizetype count = 0;
    for (const unsigned char* at = bytes; at < end; ++count) {
        const unsigned char lead = *at;
        if (lead < 0x80) {
            // Leads 0xC0 and 0xC1 could only start overlong forms of ASCII, so two-byte characters
            // begin at 0xC2.
            ++at;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            if (end - at < 2 || !continues(at[1]))
                return -1;
            at += 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            if (end - at < 3 || !continues(at[1]) || !continues(at[2]))
                return -1;
            // E0 80 80 would be a three-byte form of U+0000, and ED A0 80 the surrogate U+D800; EF
            // BB BF is the byte order mark. Each has well-placed continuation bytes, so the test
            // above lets them through.
            const bool overlong = lead == 0xE0 && at[1] < 0xA0;
            const bool surrogate = lead == 0xED && at[1] >= 0xA0;
            const bool special = lead == 0xEF && ((at[1] == 0xBB && at[2] == 0xBF) || (at[1] == 0xBF && at[2] >= 0xBE));
            if (overlong || surrogate || special)
                return -1;
            at += 3;
        } else {
            return -1;
        }
    }
    return count;
}

// Writes the characters of `bytes`, which countPlain found plain, to `out`.
void writePlain(const unsigned char* at, const unsigned char* end, char16_t* out)
{
    // The bytes E3 81 82 give 0x3000 | 0x0040 | 0x0002, which is U+3042. Continuation bytes are
    // read with no check against `end`, so this must not run on text that countPlain has not
    // accepted.
    while (at < end) {
        const unsigned char lead = *at;
        if (lead < 0x80) {
            *out++ = lead;
            at += 1;
        } else if (lead < 0xE0) {
            *out++ = static_cast<char16_t>(((lead & 0x1F) << 6) | (at[1] & 0x3F));
            at += 2;
        } else {
            *out++ = static_cast<char16_t>(((lead & 0x0F) << 12) | ((at[1] & 0x3F) << 6) | (at[2] & 0x3F));
            at += 3;
        }
    }
}

} // namespace

QString decodeUtf8(const char* text, qsizetype bytes)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* const end = begin + bytes;
    const qsizetype count = countPlain(begin, end);
    if (count < 0)
        return QString::fromUtf8(text, bytes);
    // The buffer is left unfilled because writePlain sets all `count` units.
    QString decoded(count, Qt::Uninitialized);
    writePlain(begin, end, reinterpret_cast<char16_t*>(decoded.data()));
    return decoded;
}

bool decodePlainUtf8(std::string_view text, std::u16string& out)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const end = begin + text.size();
    const qsizetype count = countPlain(begin, end);
    if (count < 0)
        return false;
    out.resize(static_cast<size_t>(count));
    writePlain(begin, end, out.data());
    return true;
}

} // namespace dao::detail
