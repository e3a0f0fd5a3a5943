#include "platform/sjis/byte_width.h"

#include "platform/sjis/cp932.h"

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
    return static_cast<int>(toCp932(text).size());
}

} // namespace sjis
