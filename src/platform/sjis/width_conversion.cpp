#include "platform/sjis/width_conversion.h"

#include <QHash>

#include <algorithm>

namespace sjis {
namespace {

constexpr char16_t kHalfKanaFirst = 0xFF61; // ｡
constexpr char16_t kHalfVoiced = 0xFF9E;     // ﾞ
constexpr char16_t kHalfSemiVoiced = 0xFF9F; // ﾟ
constexpr char16_t kFullAsciiFirst = 0xFF01; // ！
constexpr char16_t kFullAsciiLast = 0xFF5E;  // ～
constexpr char16_t kIdeographicSpace = 0x3000;
constexpr char16_t kKanaBlockLast = 0x30FF; // the full-width signs and katakana narrowed lie in U+3001..U+30FF

// Full-width forms of U+FF61..U+FF9F in order.
const char16_t kFullKana[] = u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテト"
                             u"ナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
constexpr int kHalfKanaCount = 63;
static_assert(sizeof kFullKana / sizeof kFullKana[0] == kHalfKanaCount + 1);

bool hasVoicedForm(char16_t kana)
{
    return (kana >= u'カ' && kana <= u'ト' && kana != u'ッ') || (kana >= u'ハ' && kana <= u'ホ') || kana == u'ウ';
}

bool hasSemiVoicedForm(char16_t kana)
{
    return kana >= u'ハ' && kana <= u'ホ';
}

// In the katakana block every plain kana of the カ..ト and ハ..ホ rows is followed directly by
// its voiced form (and ハ..ホ by the semi-voiced one after that); ウ → ヴ lies apart.
char16_t voiced(char16_t kana)
{
    return kana == u'ウ' ? u'ヴ' : static_cast<char16_t>(kana + 1);
}

// Full-width katakana and signs to their half-width spelling (one or two characters).
const QHash<char16_t, QString>& narrowKana()
{
    static const QHash<char16_t, QString> table = [] {
        QHash<char16_t, QString> t;
        for (int i = 0; i < kHalfKanaCount; ++i) {
            const char16_t full = kFullKana[i];
            const QChar half(static_cast<char16_t>(kHalfKanaFirst + i));
            t.insert(full, QString(half));
            if (hasVoicedForm(full))
                t.insert(voiced(full), QString(half) + QChar(kHalfVoiced));
            if (hasSemiVoicedForm(full))
                t.insert(static_cast<char16_t>(full + 2), QString(half) + QChar(kHalfSemiVoiced));
        }
        return t;
    }();
    return table;
}

// True for the characters that may have a half-width form: full-width ASCII, the ideographic
// space, and the block of CJK signs, hiragana and katakana.
bool mayNarrow(char16_t c)
{
    return (c >= kFullAsciiFirst && c <= kFullAsciiLast) || (c >= kIdeographicSpace && c <= kKanaBlockLast);
}

} // namespace

QString toHalfWidth(const QString& text)
{
    // Most texts hold no wider character (ASCII, half-width kana, kanji): shared, not copied.
    const auto first = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return mayNarrow(c.unicode()); });
    if (first == text.cend())
        return text;
    QString out;
    out.reserve(text.size() * 2);
    out.append(text.constData(), first - text.cbegin());
    const auto& kana = narrowKana();
    for (auto it = first; it != text.cend(); ++it) {
        const char16_t c = it->unicode();
        if (!mayNarrow(c))
            out += *it;
        else if (c >= kFullAsciiFirst && c <= kFullAsciiLast)
            out += QChar(static_cast<char16_t>(c - kFullAsciiFirst + u'!'));
        else if (c == kIdeographicSpace)
            out += QLatin1Char(' ');
        else if (const auto found = kana.constFind(c); found != kana.cend())
            out += *found;
        else
            out += *it;
    }
    return out;
}

bool mayNarrowUtf8(QByteArrayView utf8)
{
    // In UTF-8 the characters that may narrow are E3 80..83 xx (U+3000..U+30FF), EF BC xx
    // (U+FF00..U+FF3F) and EF BD 80..9E (U+FF40..U+FF5E); no other bytes decode to them.
    const auto byte = [&utf8](qsizetype i) { return i < utf8.size() ? static_cast<unsigned char>(utf8[i]) : 0xFF; }; // FF: none
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (byte(i) == 0xE3 && byte(i + 1) >= 0x80 && byte(i + 1) <= 0x83)
            return true;
        if (byte(i) == 0xEF && (byte(i + 1) == 0xBC || (byte(i + 1) == 0xBD && byte(i + 2) <= 0x9E)))
            return true;
    }
    return false;
}

QString toFullWidth(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'!' && c <= u'~') {
            out += QChar(static_cast<char16_t>(c - u'!' + kFullAsciiFirst));
        } else if (c == u' ') {
            out += QChar(kIdeographicSpace);
        } else if (c >= kHalfKanaFirst && c < kHalfKanaFirst + kHalfKanaCount) {
            const char16_t full = kFullKana[c - kHalfKanaFirst];
            const char16_t next = i + 1 < text.size() ? text[i + 1].unicode() : 0;
            if (next == kHalfVoiced && hasVoicedForm(full)) {
                out += QChar(voiced(full));
                ++i;
            } else if (next == kHalfSemiVoiced && hasSemiVoicedForm(full)) {
                out += QChar(static_cast<char16_t>(full + 2));
                ++i;
            } else {
                out += QChar(full);
            }
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace sjis
