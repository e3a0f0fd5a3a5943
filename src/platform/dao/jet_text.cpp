#include "platform/dao/jet_text.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace dao::jet {
namespace {

// Sort key of every BMP character: its CP932 code (single bytes shifted left by 8 so
// that a single-byte character compares with a lead byte as the bytes do), or a value
// above every CP932 code for characters that CP932 cannot hold.
class Cp932Keys {
public:
    Cp932Keys() : codes_(0x10000, 0)
    {
        iconv_t cd = iconv_open("UTF-32LE", "CP932");
        if (cd == reinterpret_cast<iconv_t>(-1))
            return;
        auto learn = [&](const char* bytes, size_t length, uint16_t code) {
            char in[2];
            std::memcpy(in, bytes, length);
            char out[16];
            char* inPtr = in;
            char* outPtr = out;
            size_t inLeft = length;
            size_t outLeft = sizeof(out);
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
                return;
            if (sizeof(out) - outLeft != 4)
                return;
            uint32_t cp = 0;
            std::memcpy(&cp, out, 4);
            if (cp < 0x10000 && cp != 0 && codes_[cp] == 0)
                codes_[cp] = code;
        };
        for (int b = 0xA1; b <= 0xDF; ++b) {
            const char c = static_cast<char>(b);
            learn(&c, 1, static_cast<uint16_t>(b));
        }
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (lead >= 0xA0 && lead < 0xE0)
                continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail == 0x7F)
                    continue;
                const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                learn(pair, 2, static_cast<uint16_t>((lead << 8) | trail));
            }
        }
        iconv_close(cd);
    }

    uint32_t key(char32_t c) const
    {
        if (c < 0x80) {
            if (c >= U'a' && c <= U'z')
                c -= 0x20;
            return static_cast<uint32_t>(c) << 8;
        }
        if (c < 0x10000 && codes_[c] != 0) {
            const uint16_t code = codes_[c];
            return code < 0x100 ? static_cast<uint32_t>(code) << 8 : code;
        }
        return 0x10000 + static_cast<uint32_t>(c);
    }

private:
    std::vector<uint16_t> codes_;
};

const Cp932Keys& keys()
{
    static const Cp932Keys instance;
    return instance;
}

// Reads code points from UTF-8 (invalid bytes are taken one by one as themselves).
struct Utf8Reader {
    const unsigned char* p;
    const unsigned char* end;
    bool more() const { return p < end; }
    char32_t next()
    {
        const unsigned char b = *p++;
        if (b < 0x80)
            return b;
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        if (extra == 0 || end - p < extra)
            return b;
        char32_t c = b & (0x3F >> extra);
        for (int i = 0; i < extra; ++i)
            c = (c << 6) | (*p++ & 0x3F);
        return c;
    }
};

struct Utf16Reader {
    const char16_t* p;
    const char16_t* end;
    bool more() const { return p < end; }
    char32_t next()
    {
        const char16_t u = *p++;
        if (QChar::isHighSurrogate(u) && p < end && QChar::isLowSurrogate(*p))
            return QChar::surrogateToUcs4(u, *p++);
        return u;
    }
};

template <typename Reader>
int compareKeys(Reader a, Reader b)
{
    const Cp932Keys& k = keys();
    while (a.more() && b.more()) {
        const uint32_t ka = k.key(a.next());
        const uint32_t kb = k.key(b.next());
        if (ka != kb)
            return ka < kb ? -1 : 1;
    }
    return a.more() ? 1 : (b.more() ? -1 : 0);
}

std::string_view trimRight(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

qsizetype trimmedLength(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return n;
}

int rankOf(const QVariant& v)
{
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::QString: return 2;
    case QMetaType::QByteArray: return 3;
    default: return 1;
    }
}

int sign(double d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

// A field read from the database holds a qlonglong: taken in place, without the general
// conversion, as every Seek and every sort compares keys this way many times over.
qlonglong integerOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong: return *static_cast<const qlonglong*>(v.constData());
    case QMetaType::Int: return *static_cast<const int*>(v.constData());
    default: return v.toLongLong();
    }
}

bool sameChar(QChar a, QChar b)
{
    return keys().key(a.unicode()) == keys().key(b.unicode());
}

// Matches one bracket class at pattern[pi] ('[' already there); returns the index after
// ']' and whether c is in it, or -1 when the bracket is not closed.
qsizetype matchClass(const QString& pattern, qsizetype pi, QChar c, bool& hit)
{
    qsizetype i = pi + 1;
    bool negate = false;
    if (i < pattern.size() && pattern.at(i) == QLatin1Char('!')) {
        negate = true;
        ++i;
    }
    bool found = false;
    const qsizetype start = i;
    while (i < pattern.size() && (pattern.at(i) != QLatin1Char(']') || i == start)) {
        const QChar lo = pattern.at(i);
        if (i + 2 < pattern.size() && pattern.at(i + 1) == QLatin1Char('-')
            && pattern.at(i + 2) != QLatin1Char(']')) {
            const uint32_t kc = keys().key(c.unicode());
            if (kc >= keys().key(lo.unicode()) && kc <= keys().key(pattern.at(i + 2).unicode()))
                found = true;
            i += 3;
        } else {
            if (sameChar(lo, c))
                found = true;
            ++i;
        }
    }
    if (i >= pattern.size())
        return -1;
    hit = found != negate;
    return i + 1;
}

} // namespace

int compareUtf8(std::string_view a, std::string_view b)
{
    if (a == b) // equal bytes are equal texts; an index compares many such keys
        return 0;
    a = trimRight(a);
    b = trimRight(b);
    auto reader = [](std::string_view s) {
        const auto* p = reinterpret_cast<const unsigned char*>(s.data());
        return Utf8Reader{p, p + s.size()};
    };
    return compareKeys(reader(a), reader(b));
}

int compareText(const QString& a, const QString& b)
{
    auto reader = [](const QString& s) {
        const auto* p = reinterpret_cast<const char16_t*>(s.utf16());
        return Utf16Reader{p, p + trimmedLength(s)};
    };
    return compareKeys(reader(a), reader(b));
}

int compareValues(const QVariant& a, const QVariant& b)
{
    const int ra = rankOf(a);
    const int rb = rankOf(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 0: return 0;
    case 1: {
        const bool integral = a.typeId() != QMetaType::Double && b.typeId() != QMetaType::Double;
        if (integral) {
            const qlonglong x = integerOf(a);
            const qlonglong y = integerOf(b);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        return sign(a.toDouble() - b.toDouble());
    }
    case 2: return compareText(a.toString(), b.toString());
    default: {
        const QByteArray x = a.toByteArray();
        const QByteArray y = b.toByteArray();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    }
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (rankOf(a) != rankOf(b))
        return false;
    if (rankOf(a) == 1)
        return compareValues(a, b) == 0;
    return a == b;
}

bool like(const QString& value, const QString& pattern)
{
    // Iterative matcher with one backtrack point for the last '*'.
    qsizetype vi = 0;
    qsizetype pi = 0;
    qsizetype starP = -1;
    qsizetype starV = 0;
    while (vi < value.size()) {
        bool advanced = false;
        if (pi < pattern.size()) {
            const QChar p = pattern.at(pi);
            const QChar c = value.at(vi);
            if (p == QLatin1Char('*')) {
                starP = pi++;
                starV = vi;
                continue;
            }
            if (p == QLatin1Char('?')) {
                advanced = true;
                ++pi;
            } else if (p == QLatin1Char('#')) {
                if (c.isDigit()) {
                    advanced = true;
                    ++pi;
                }
            } else if (p == QLatin1Char('[')) {
                bool hit = false;
                const qsizetype after = matchClass(pattern, pi, c, hit);
                if (after < 0) {
                    if (sameChar(p, c)) {
                        advanced = true;
                        ++pi;
                    }
                } else if (hit) {
                    advanced = true;
                    pi = after;
                }
            } else if (sameChar(p, c)) {
                advanced = true;
                ++pi;
            }
        }
        if (advanced) {
            ++vi;
        } else if (starP >= 0) {
            pi = starP + 1;
            vi = ++starV;
        } else {
            return false;
        }
    }
    while (pi < pattern.size() && pattern.at(pi) == QLatin1Char('*'))
        ++pi;
    return pi == pattern.size();
}

QString fieldKey(const QString& name)
{
    QString key;
    key.reserve(name.size());
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u == u'[' || u == u']')
            continue;
        if (u >= 0xFF01 && u <= 0xFF5E)
            key.append(QChar(static_cast<char16_t>(u - 0xFEE0)));
        else
            key.append(c);
    }
    return key.toCaseFolded();
}

} // namespace dao::jet
