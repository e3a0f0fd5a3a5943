/*
 * Compares texts by turning each character into a numeric sort key and walking both texts in step.
 * One table of keys, built at first use and then only read, serves both the orderings and the LIKE
 * matcher, so they agree on which characters are equal. Two small readers hide whether a text
 * arrives as UTF-8 or UTF-16, and one template does the comparing for both. Field values are first
 * ranked by kind, and texts among them go through that same comparison. Field names have a folding
 * of their own, apart from the keys.
 */
#include "platform/dao/jet_text.h"

#include "platform/dao/utf8_decode.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace dao::jet {
namespace {

// Sort key of every BMP character: its CP932 code (single bytes shifted left by 8 so
// that a single-byte character compares with a lead byte as the bytes do), or a value
// above every CP932 code for characters that CP932 cannot hold.
class Cp932Keys {
public:
    // Zero means that no code is known. If the converter cannot be opened the whole table stays
    // zero, and characters beyond ASCII then order by code point.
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
            // Puts the converter back in its initial state, so a refused byte pair cannot affect
            // the next one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
                return;
            // Exactly one UTF-32 character is four bytes; a code that converts to more or to
            // nothing is passed over.
            if (sizeof(out) - outLeft != 4)
                return;
            uint32_t cp = 0;
            std::memcpy(&cp, out, 4);
            // Several codes can stand for the same character. They are tried in ascending order,
            // within the single bytes and within the pairs, and the first one found stays.
            if (cp < 0x10000 && cp != 0 && codes_[cp] == 0)
                codes_[cp] = code;
        };
        // The single-byte half-width katakana. ASCII is not learned, as key() works it out
        // directly.
        for (int b = 0xA1; b <= 0xDF; ++b) {
            const char c = static_cast<char>(b);
            learn(&c, 1, static_cast<uint16_t>(b));
        }
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            // These values are single bytes in the code page and never lead a pair.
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

    // Keys compare as plain numbers: a and A both give 0x4100, あ gives 0x82A0 and half-width ｱ
    // gives 0xB100, so they sort in that order. Case is folded for ASCII letters alone; full-width
    // Ａ and ａ stay different.
    uint32_t key(char32_t c) const
    {
        if (c < 0x80) {
            if (c >= U'a' && c <= U'z')
                c -= 0x20;
            return static_cast<uint32_t>(c) << 8;
        }
        if (c < 0x10000 && codes_[c] != 0) {
            const uint16_t code = codes_[c];
            // A learned pair is at least 0x8140, so a code below 0x100 is certain to be a single
            // byte and can be shifted.
            return code < 0x100 ? static_cast<uint32_t>(code) << 8 : code;
        }
        return 0x10000 + static_cast<uint32_t>(c);
    }

private:
    std::vector<uint16_t> codes_;
};

// Built once, on the first comparison, even if several threads arrive together. It is constant
// afterwards, so they can share it without a lock.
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
    // Call it only while more() holds: the first byte is read without a check.
    char32_t next()
    {
        const unsigned char b = *p++;
        if (b < 0x80)
            return b;
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        // A stray continuation byte, or a sequence cut short by the end of the text, yields its
        // first byte alone, so the reader always advances and stays within the text.
        if (extra == 0 || end - p < extra)
            return b;
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three bytes to follow. E3 81 82 gives 3, then 0xC1, then 0x3042 (あ).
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
        // A pair becomes one code point, as the UTF-8 reader gives it, so both forms of a text get
        // the same keys. A lone surrogate is returned as it is.
        if (QChar::isHighSurrogate(u) && p < end && QChar::isLowSurrogate(*p))
            return QChar::surrogateToUcs4(u, *p++);
        return u;
    }
};

// The readers are taken by value, so advancing them leaves the caller's untouched. The first
// differing key decides.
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
    // With all shared characters equal, the shorter text comes first.
    return a.more() ? 1 : (b.more() ? -1 : 0);
}

// Just the ASCII blank is dropped; a full-width blank at the end still counts.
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

// Null comes before numbers, numbers before texts, texts before blobs. Any type not named here is
// ranked as a number.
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

// The engine's LIKE over UTF-16 units (as a QString holds them), the keys looked up once.
class LikeMatcher {
public:
    LikeMatcher(std::u16string_view value, std::u16string_view pattern)
        : k_(keys()), value_(value), pattern_(pattern)
    {
    }

    bool matches() const
    {
        // Iterative matcher with one backtrack point for the last '*'.
        size_t vi = 0;
        size_t pi = 0;
        std::optional<size_t> starP;
        size_t starV = 0;
        while (vi < value_.size()) {
            bool advanced = false;
            if (pi < pattern_.size()) {
                const char16_t p = pattern_[pi];
                const char16_t c = value_[vi];
                if (p == u'*') {
                    // The star first takes an empty run. For abcbd against a*bd, the b at 1
                    // matches but c is not d; the run grows until the b at 3 fits and d ends both.
                    starP = pi++;
                    starV = vi;
                    continue;
                }
                // One UTF-16 unit, so a character held as a surrogate pair needs two question
                // marks.
                if (p == u'?') {
                    advanced = true;
                    ++pi;
                } else if (p == u'#') {
                    if (QChar(c).isDigit()) {
                        advanced = true;
                        ++pi;
                    }
                } else if (p == u'[') {
                    bool hit = false;
                    const std::optional<size_t> after = matchClass(pi, c, hit);
                    // A bracket that is never closed is an ordinary character and must match
                    // itself.
                    if (!after) {
                        if (same(p, c)) {
                            advanced = true;
                            ++pi;
                        }
                    } else if (hit) {
                        advanced = true;
                        pi = *after;
                    }
                } else if (same(p, c)) {
                    advanced = true;
                    ++pi;
                }
            }
            if (advanced) {
                ++vi;
            } else if (starP) {
                // Resumes just after the last star with its run one unit longer. Earlier stars
                // need no second try, since the last one can absorb whatever they would have.
                pi = *starP + 1;
                vi = ++starV;
            } else {
                return false;
            }
        }
        // The value is used up, so what remains of the pattern may only be stars, each matching
        // nothing. Trailing blanks do count here, unlike in the comparisons.
        while (pi < pattern_.size() && pattern_[pi] == u'*')
            ++pi;
        return pi == pattern_.size();
    }

private:
    bool same(char16_t a, char16_t b) const { return a == b || k_.key(a) == k_.key(b); }

    // Matches one bracket class at pattern[pi] ('[' already there); gives the index after
    // ']' and whether c is in it, or none when the bracket is not closed.
    std::optional<size_t> matchClass(size_t pi, char16_t c, bool& hit) const
    {
        size_t i = pi + 1;
        bool negate = false;
        if (i < pattern_.size() && pattern_[i] == u'!') {
            negate = true;
            ++i;
        }
        bool found = false;
        const size_t start = i;
        // A ] placed first, or right after the !, is a member of the class and does not close it:
        // []a] holds ] and a.
        while (i < pattern_.size() && (pattern_[i] != u']' || i == start)) {
            const char16_t lo = pattern_[i];
            // A hyphen just before the closing bracket is a plain member, so [a-] holds a and the
            // hyphen.
            if (i + 2 < pattern_.size() && pattern_[i + 1] == u'-' && pattern_[i + 2] != u']') {
                const uint32_t kc = k_.key(c);
                // Ranges follow the sort keys rather than Unicode, so [a-z] takes M too.
                if (kc >= k_.key(lo) && kc <= k_.key(pattern_[i + 2]))
                    found = true;
                i += 3;
            } else {
                if (same(lo, c))
                    found = true;
                ++i;
            }
        }
        if (i >= pattern_.size())
            return std::nullopt;
        hit = found != negate;
        return i + 1;
    }

    const Cp932Keys& k_;
    // Views only: the texts must outlive the matcher, which is why the callers build and use it in
    // one expression.
    std::u16string_view value_;
    std::u16string_view pattern_;
};

std::u16string_view unitsOf(const QString& s)
{
    return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size())};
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
    // Two whole numbers (the keys of most indexes) compare without the general rules: a Seek
    // and a sort compare keys many times over.
    const int ta = a.typeId();
    const int tb = b.typeId();
    // A null can still carry an integer type, so it is kept out of this shortcut and ranked as
    // null below.
    if ((ta == QMetaType::LongLong || ta == QMetaType::Int) && (tb == QMetaType::LongLong || tb == QMetaType::Int)
        && !a.isNull() && !b.isNull()) {
        const qlonglong x = integerOf(a);
        const qlonglong y = integerOf(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int ra = rankOf(a);
    const int rb = rankOf(b);
    // The kind decides before the value does: the number 5 comes before the text "3".
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 0: return 0;
    case 1: {
        // Whole numbers are not passed through double, which cannot tell 9007199254740993 from
        // 9007199254740992. One double on either side brings both to double.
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

// Stricter than the ordering for texts: abc and ABC compare as equal there but are different
// values here, so a change of case counts as a change. Numbers go by value, so 1 and 1.0 are the
// same.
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
    return LikeMatcher(unitsOf(value), unitsOf(pattern)).matches();
}

bool likeUtf8(std::string_view value, std::string_view pattern)
{
    // Decoded into buffers kept for the thread: a LIKE in a statement runs once a row.
    thread_local std::u16string valueUnits;
    // Value and pattern need a buffer each, as the matcher looks at both at once.
    thread_local std::u16string patternUnits;
    // If either text is refused by the quick decoder, both are decoded again by Qt.
    if (detail::decodePlainUtf8(value, valueUnits) && detail::decodePlainUtf8(pattern, patternUnits))
        return LikeMatcher(valueUnits, patternUnits).matches();
    return like(QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())),
                QString::fromUtf8(pattern.data(), static_cast<qsizetype>(pattern.size())));
}

QString fieldKey(const QString& name)
{
    QString key;
    key.reserve(name.size());
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u == u'[' || u == u']')
            continue;
        // The full-width forms sit 0xFEE0 above their ASCII counterparts: Ａ (0xFF21) becomes A
        // (0x41), so [Ｎａｍｅ１] gives name1.
        if (u >= 0xFF01 && u <= 0xFF5E)
            key.append(QChar(static_cast<char16_t>(u - 0xFEE0)));
        else
            key.append(c);
    }
    return key.toCaseFolded();
}

} // namespace dao::jet
