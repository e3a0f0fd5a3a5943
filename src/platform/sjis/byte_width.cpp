#include "platform/sjis/byte_width.h"

#include "platform/sjis/cp932.h"

#include <array>
#include <atomic>

namespace sjis {
namespace {

bool isLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

} // namespace

std::vector<CharCell> charCells(const QString& text)
{
    // The encoder turns every character into exactly one CP932 character (an
    // unencodable one into "?"), so the characters and the encoded bytes walk in step.
    const QByteArray bytes = toCp932(text);
    std::vector<CharCell> cells;
    cells.reserve(static_cast<size_t>(text.size()));
    qsizetype b = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                                  ? 2
                                  : 1;
        int width = 1;
        if (b < bytes.size() && isLeadByte(static_cast<unsigned char>(bytes[b])) && b + 1 < bytes.size())
            width = 2;
        cells.push_back({i, len, width});
        b += width;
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
    // Widths of the characters of the basic plane, each found by the encoder once and kept
    // (0 = not known yet): lists of thousands of lines measure every cell.
    static std::array<std::atomic<unsigned char>, 0x10000> known{};
    int width = 0;
    for (const QChar c : text) {
        if (c.isSurrogate())
            return static_cast<int>(toCp932(text.toString()).size());
        const char16_t code = c.unicode();
        if (code < 0x80) {
            ++width;
            continue;
        }
        unsigned char w = known[code].load(std::memory_order_relaxed);
        if (w == 0) {
            w = static_cast<unsigned char>(toCp932(QString(c)).size());
            known[code].store(w, std::memory_order_relaxed);
        }
        width += w;
    }
    return width;
}

} // namespace sjis
