#include "platform/sjis/byte_width.h"

#include "platform/sjis/cp932.h"

#include <array>
#include <atomic>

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

// Code units of the character at i: a surrogate pair is one character of two.
qsizetype charLength(QStringView text, qsizetype i)
{
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

// CP932 has no character outside the basic plane, and a lone surrogate is no character:
// either is written as one "?".
int widthAt(QStringView text, qsizetype i)
{
    return text[i].isSurrogate() ? 1 : basicWidth(text[i].unicode());
}

} // namespace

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

} // namespace sjis
