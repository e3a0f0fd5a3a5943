#include "platform/sjis/cp932.h"

#include <iconv.h>

#include <algorithm>

#include <cerrno>
#include <stdexcept>

namespace sjis {
namespace {

// One iconv descriptor per direction and thread; opening one costs more than a short conversion.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv cannot convert between CP932 and UTF-8");
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts input; on an unconvertible sequence calls onBad(in, inLeft, out) which must
    // advance the input past it and append a replacement. Returns the converted bytes.
    template <typename OnBad>
    QByteArray run(const QByteArray& input, OnBad onBad, bool& hadBad)
    {
        hadBad = false;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        QByteArray out;
        out.reserve(input.size() * 2 + 4);
        char* in = const_cast<char*>(input.constData());
        size_t inLeft = static_cast<size_t>(input.size());
        char buffer[1024];
        while (inLeft > 0) {
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const size_t rc = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<qsizetype>(sizeof buffer - outLeft));
            if (rc != static_cast<size_t>(-1))
                continue;
            if (errno == E2BIG)
                continue;
            hadBad = true;
            onBad(in, inLeft, out); // EILSEQ or EINVAL: skip and replace
        }
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        iconv(cd_, nullptr, nullptr, &outPtr, &outLeft);
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - outLeft));
        return out;
    }

    // Decodes input into UTF-16, each unconvertible byte becoming U+FFFD. The output
    // encoding must be UTF-16 of this machine's byte order with one unit per input character.
    QString toUtf16(const QByteArray& input)
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        QString out(input.size(), Qt::Uninitialized);
        char* in = const_cast<char*>(input.constData());
        size_t inLeft = static_cast<size_t>(input.size());
        qsizetype used = 0; // units written
        while (inLeft > 0) {
            char* outPtr = reinterpret_cast<char*>(out.data() + used);
            size_t outLeft = static_cast<size_t>(out.size() - used) * sizeof(char16_t);
            const size_t rc = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
            used = static_cast<qsizetype>((outPtr - reinterpret_cast<char*>(out.data())) / sizeof(char16_t));
            if (rc != static_cast<size_t>(-1))
                continue;
            if (errno == E2BIG || used == out.size()) { // not expected of CP932; grown to be safe
                out.resize(out.size() * 2 + 2);
                continue;
            }
            ++in; // EILSEQ or EINVAL: the byte becomes one replacement character
            --inLeft;
            out[used++] = QChar(0xFFFD);
        }
        out.truncate(used);
        return out;
    }

private:
    iconv_t cd_;
};

Converter& encoder()
{
    thread_local Converter c("CP932", "UTF-8");
    return c;
}

// Decodes to UTF-16 of this machine's byte order, as QString holds it.
Converter& decoder()
{
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN || Q_BYTE_ORDER == Q_BIG_ENDIAN);
    thread_local Converter c(Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-16LE" : "UTF-16BE", "CP932");
    return c;
}

// Length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
size_t utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Code page 932 keeps every ASCII character as its own byte, both ways, so text within ASCII
// (most fields of a fixed-width record, every blank one) needs no converter.
bool isAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool isAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; });
}

QByteArray encode(const QString& text, bool& hadBad)
{
    if (isAscii(text)) {
        hadBad = false;
        return text.toLatin1();
    }
    return encoder().run(
        text.toUtf8(),
        [](char*& in, size_t& inLeft, QByteArray& out) {
            const size_t skip = std::min(inLeft, utf8SequenceLength(static_cast<unsigned char>(*in)));
            in += skip;
            inLeft -= skip;
            out.append('?');
        },
        hadBad);
}

} // namespace

QByteArray toCp932(const QString& text)
{
    bool hadBad = false;
    return encode(text, hadBad);
}

bool isCp932Encodable(const QString& text)
{
    bool hadBad = false;
    encode(text, hadBad);
    return !hadBad;
}

QString fromCp932(const QByteArray& bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    return decoder().toUtf16(bytes);
}

QString asCp932GivesBack(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length;
        if (character[0].unicode() < 0x80) {
            out += character;
            continue;
        }
        // Their full-width forms, which an operator would expect rather than ASCII.
        if (character == u"\u00A5" || character == u"\u203E") {
            out += QChar(character == u"\u00A5" ? 0xFFE5 : 0xFFE3);
            continue;
        }
        bool hadBad = false;
        const QByteArray bytes = encode(character, hadBad);
        out += hadBad ? character : fromCp932(bytes);
    }
    return out;
}

} // namespace sjis
