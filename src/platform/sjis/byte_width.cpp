#include "platform/sjis/byte_width.h"

#include "platform/sjis/cp932.h"

#include <array>
#include <atomic>
#include <tuple>
#include <utility>

namespace sjis {
namespace {

// Width of one character of the basic plane (not a surrogate). ASCII is 1; any other
// character is asked of the encoder once and kept (0 = not known yet): lists of thousands
// of lines measure every cell, and a conversion per call would dominate them.
int basicWidth(char16_t code)
{
    if (code < 0x80)
        return 1;
    static std::array<std::atomic<unsigned char>, 0x10000> known{};
    unsigned char w = known[code].load(std::memory_order_relaxed);
    if (w == 0) {
        w = static_cast<unsigned char>(toCp932(QString(QChar(code))).size());
        known[code].store(w, std::memory_order_relaxed);
    }
    return w;
}

// CP932 has no character outside the basic plane, and a lone surrogate is no character:
// either is written as one "?".
int widthAt(QStringView text, qsizetype i)
{
    return text[i].isSurrogate() ? 1 : basicWidth(text[i].unicode());
}

} // namespace

qsizetype charLength(QStringView text, qsizetype i)
{
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

int charWidth(QStringView text, qsizetype i)
{
    return widthAt(text, i);
}

std::vector<CharCell> charCells(const QString& text)
{
    std::vector<CharCell> cells;
    cells.reserve(static_cast<size_t>(text.size()));
    const QStringView view(text);
    for (qsizetype i = 0; i < view.size();) {
        const qsizetype len = charLength(view, i);
        cells.push_back({i, len, widthAt(view, i)});
        i += len;
    }
    return cells;
}

int byteWidth(const QString& text)
{
    return byteWidth(QStringView(text));
}

int byteWidth(QStringView text)
{
    int width = 0;
    for (qsizetype i = 0; i < text.size();) {
        width += widthAt(text, i);
        i += charLength(text, i);
    }
    return width;
}

namespace {

// Byte width of one character by its code point (outside the basic plane: 1).
int codeWidth(char32_t code)
{
    return code > 0xFFFF || QChar::isSurrogate(code) ? 1 : basicWidth(static_cast<char16_t>(code));
}

// The code point of the well-formed multi-byte UTF-8 sequence at p (at most `left` bytes) and
// its length; length 0 when the bytes are not one.
std::pair<char32_t, int> decodeUtf8(const unsigned char* p, qsizetype left)
{
    const unsigned char lead = p[0];
    int length = 0;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || left < length || p[1] < low || p[1] > high)
        return {0, 0};
    char32_t code = lead & (0xFF >> (length + 1));
    for (int i = 1; i < length; ++i) {
        if (i > 1 && (p[i] & 0xC0) != 0x80)
            return {0, 0};
        code = (code << 6) | (p[i] & 0x3F);
    }
    return {code, length};
}

} // namespace

int utf8ByteWidth(QByteArrayView utf8)
{
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const qsizetype size = utf8.size();
    int width = 0;
    for (qsizetype i = 0; i < size;) {
        if (p[i] < 0x80) {
            ++width;
            ++i;
            continue;
        }
        const auto [code, length] = decodeUtf8(p + i, size - i);
        if (length == 0) // not UTF-8: measured as the text it decodes to
            return byteWidth(QString::fromUtf8(utf8));
        width += codeWidth(code);
        i += length;
    }
    return width;
}

std::optional<Utf8Fit> appendUtf8Fitting(QString& out, QByteArrayView utf8, int width)
{
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const qsizetype start = out.size();
    out.resize(start + utf8.size()); // no character takes more code units than bytes
    QChar* to = out.data() + start;
    Utf8Fit fit;
    for (qsizetype i = 0; fit.width < width && i < utf8.size();) {
        char32_t code = p[i];
        int length = 1;
        if (code >= 0x80) {
            std::tie(code, length) = decodeUtf8(p + i, utf8.size() - i);
            if (length == 0) {
                out.truncate(start);
                return std::nullopt;
            }
        }
        const int w = code < 0x80 ? 1 : codeWidth(code);
        if (fit.width + w > width) {
            fit.cut = true;
            break;
        }
        if (QChar::requiresSurrogates(code)) {
            *to++ = QChar(QChar::highSurrogate(code));
            *to++ = QChar(QChar::lowSurrogate(code));
        } else {
            *to++ = QChar(static_cast<char16_t>(code));
        }
        fit.width += w;
        i += length;
    }
    out.truncate(to - out.constData());
    return fit;
}

} // namespace sjis
