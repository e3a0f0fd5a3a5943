#include "platform/sjis/reading_score.h"

#include "platform/sjis/code_range.h"
#include "platform/sjis/cp932.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <string_view>

namespace sjis {

namespace {

// What CP932 holds a character of the basic plane as, by the range of its code.
enum class Held : std::uint8_t { No, Level1Kanji, Level2Kanji, ExtensionKanji, Other };

Held heldAsCode(unsigned code)
{
    if (within(code, 0x889F, 0x9872))
        return Held::Level1Kanji;
    if (within(code, 0x989F, 0xEAA4))
        return Held::Level2Kanji;
    if (within(code, 0xED40, 0xEEFC) || within(code, 0xFA40, 0xFC4B))
        return Held::ExtensionKanji;
    return Held::Other;
}

// Every character CP932 holds, found by decoding each of its codes once. Where two codes give
// the same character (the NEC and IBM copies of a sign or kanji) the first code counts, as the
// encoder writes that one.
const std::array<Held, 0x10000>& heldTable()
{
    static const std::array<Held, 0x10000> table = [] {
        std::array<Held, 0x10000> held{};
        for (unsigned b = 0x80; b <= 0xFF; ++b) {
            const QString c = fromCp932(QByteArray(1, static_cast<char>(b)));
            if (c.size() == 1 && c[0] != QChar(QChar::ReplacementCharacter))
                held[c[0].unicode()] = Held::Other;
        }
        for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
            if (within(lead, 0xA0, 0xDF))
                continue;
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail == 0x7F)
                    continue;
                const char bytes[] = {static_cast<char>(lead), static_cast<char>(trail)};
                const QString c = fromCp932(QByteArray(bytes, 2));
                if (c.size() == 1 && c[0] != QChar(QChar::ReplacementCharacter) && held[c[0].unicode()] == Held::No)
                    held[c[0].unicode()] = heldAsCode(lead << 8 | trail);
            }
        }
        return held;
    }();
    return table;
}

Held held(char32_t c)
{
    if (c < 0x80)
        return Held::Other;
    return c <= 0xFFFF ? heldTable()[c] : Held::No;
}

bool isIn(char32_t c, std::u32string_view set)
{
    return set.find(c) != std::u32string_view::npos;
}

enum class Kind { Ascii, Separator, Letter, HalfWidthKana, Kanji, Kana, Other };

bool isKanji(char32_t c)
{
    return within(c, 0x3400, 0x9FFF) || within(c, 0xF900, 0xFAFF) || within(c, 0x20000, 0x3FFFF) || c == U'々';
}

Kind kindOf(char32_t c)
{
    if (c < 0x80)
        return isIn(c, U" ,\"/\t\r\n") ? Kind::Separator : Kind::Ascii; // between items, words and folders
    if (within(c, 0xC0, 0x4FF))
        return Kind::Letter; // Latin, Greek, Cyrillic: a word goes on in ASCII after them
    if (within(c, 0xFF61, 0xFF9F))
        return Kind::HalfWidthKana;
    if (isKanji(c))
        return Kind::Kanji;
    if (within(c, 0x3040, 0x30FF))
        return Kind::Kana;
    return Kind::Other;
}


bool isAsciiLetterOrDigit(char32_t c)
{
    return within(c, U'A', U'Z') || within(c, U'a', U'z') || within(c, U'0', U'9');
}

bool isAsciiLower(char32_t c)
{
    return within(c, U'a', U'z');
}

int asciiCost(char32_t c)
{
    if (isIn(c, U"ABCDS"))
        return 3; // a relay team's letter, the S of SC
    if (isIn(c, U"QXZqxz"))
        return 10;
    if (isAsciiLetterOrDigit(c) || c == U' ')
        return 6;
    return isIn(c, U".-_'&/()") ? 7 : 10;
}

int kanjiCost(char32_t c)
{
    switch (held(c)) {
    case Held::Level1Kanji: return 10;
    case Held::Level2Kanji: return 14;
    case Held::ExtensionKanji:
    case Held::Other: return 15;
    case Held::No: break;
    }
    if (within(c, 0x3400, 0x4DBF))
        return 22; // Extension A
    if (within(c, 0xF900, 0xFAFF))
        return 18;
    if (c > 0xFFFF)
        return c <= 0x2A6DF ? 16 : 32; // Extension B (𠮷), or a later one
    return 20;
}

int characterCost(char32_t c)
{
    if (c < 0x80)
        return asciiCost(c);
    if (within(c, 0x3041, 0x3096) || within(c, 0x30A1, 0x30FA) || c == U'々' || c == U'ー')
        return 5;
    if (within(c, 0xFF61, 0xFF9F))
        return 6;
    if (isKanji(c))
        return kanjiCost(c);
    if (within(c, 0xFF01, 0xFF5E) || c == 0x3000)
        return 8;
    if (within(c, 0xE000, 0xF8FF))
        return 18;
    if (within(c, 0xC0, 0xFF))
        return 10;
    if (within(c, 0x100, 0x17F) || within(c, 0x370, 0x4FF))
        return 15;
    return held(c) != Held::No ? 12 : 16;
}

// What a CP932 field of this meet cannot store; an ideographic variation selector only picks
// the glyph of the kanji before it.
bool unstorable(char32_t c)
{
    return c >= 0x80 && held(c) == Held::No && !within(c, 0xE0100, 0xE01EF);
}

// What a reading pays for each character a CP932 field cannot store, beyond the character's own cost.
constexpr int kUnstorableCharge = 10;

// The characters of a reading that are weighed: with lastMayBeCut all but the last.
QList<uint> weighedCodes(QStringView reading, bool lastMayBeCut)
{
    QList<uint> codes = reading.toUcs4();
    if (lastMayBeCut && !codes.isEmpty())
        codes.removeLast();
    return codes;
}

// The kind of c, which stands before `next` (0 at the end). In a folder's path a backslash
// that ends a folder's name (at the end, or before another separator) stands between folders;
// elsewhere, and anywhere in a name, it may be a CP932 trail byte (表 is 95 5C, 能 94 5C),
// which the UTF-8 reading of CP932 text leaves after a kanji.
Kind kindBefore(char32_t c, char32_t next, Text text)
{
    if (text == Text::Folder && c == U'\\' && (next == 0 || next == U'\\' || kindOf(next) == Kind::Separator))
        return Kind::Separator;
    return kindOf(c);
}

// Small kana that only change the kana before them (ァ of ファ, ゃ of きゃ): after a kanji they
// stand for nothing. っ, ヵ and ヶ do stand there (行った, 一ヵ月, 霞ヶ関).
bool isSmallKana(char32_t c)
{
    return isIn(c, U"ぁぃぅぇぉゃゅょゎァィゥェォャュョヮ");
}

bool isFullWidthLetterOrDigit(char32_t c)
{
    return within(c, U'０', U'９') || within(c, U'Ａ', U'Ｚ') || within(c, U'ａ', U'ｚ');
}

// A character with the ones around it (0 beyond the text's ends) and the kinds of it and of
// the one before it.
struct Neighbours {
    char32_t beforeThat;
    char32_t before;
    Kind a; // of before
    char32_t c;
    Kind b; // of c
    char32_t next;
    char32_t afterNext;
};

// Whether a team's letters may start at c: after a name (a kanji, a word of kana) or the
// full-width blank, a relay team's letters (one or two of A to D standing alone: 井B, 井CC),
// the S or s of SC, SS and s.c., the J of Jr and JSC, a team's number, or a sign that joins
// them; after a full-width digit, a relay team's letters (１C). After a lone kana or a sign
// they are no team's: that is what the CP932 reading of a UTF-8 kanji makes when its last
// byte takes the letter after it (佃SS as 菴ゴS, 丁_SC as 荳＼SC), as the UTF-8 reading of
// CP932 kanji makes a letter that runs on (雍州SSC as 贏BSSC).
bool startsTeamLetters(const Neighbours& n)
{
    const auto relay = [](char32_t c) { return isIn(c, U"ABCD"); };
    const bool relayLetters = relay(n.c) && (!isAsciiLetterOrDigit(n.next) ||
                                             (relay(n.next) && !isAsciiLetterOrDigit(n.afterNext)));
    if (within(n.before, U'０', U'９'))
        return relayLetters; // a team's number and its relay letters (１C)
    const bool afterName = isKanji(n.before) || n.before == 0x3000 || (n.a == Kind::Kana && kindOf(n.beforeThat) == Kind::Kana);
    if (!afterName)
        return false;
    return isIn(n.c, U"Ss_-.") || (n.c == U'J' && isIn(n.next, U"rS")) || relayLetters ||
           within(n.c, U'0', U'9');
}

// The cost of c standing right after `before` in a text of the kind.
int neighbourCost(const Neighbours& n, Text text)
{
    const Kind a = n.a;
    const Kind b = n.b;
    int cost = 0;
    const auto pair = [&](Kind x, Kind y) { return (a == x && b == y) || (a == y && b == x); };
    if (pair(Kind::Kanji, Kind::HalfWidthKana))
        cost += 12;
    if (pair(Kind::Kana, Kind::HalfWidthKana))
        cost += 4; // ﾅイ: a folder's name typed half in half-width kana
    if ((a == Kind::HalfWidthKana && isAsciiLetterOrDigit(n.c)) || (b == Kind::HalfWidthKana && isAsciiLetterOrDigit(n.before)))
        cost += 12;
    // A team's letters after a name are how teams are named (荒A, 広s.c., 勇Jr, 伊那_SC): they
    // cost what the letters do and no more, as the CP932 reading of their UTF-8 bytes (闕但,
    // 蠎ピ.c., 蜍⑪r) costs what its characters do. A folder is no team: there they cost what
    // any letter after a kanji does (\\SV\SWIM\莉海\ is no 今C).
    const bool teamLetters = text == Text::Name && a == Kind::Kanji && startsTeamLetters(n);
    if (pair(Kind::Kanji, Kind::Ascii) && !teamLetters)
        cost += 11;
    if (isAsciiLower(n.before) && within(n.c, U'A', U'Z'))
        cost += 8;
    if (a == Kind::Kanji && isAsciiLower(n.c) && !teamLetters)
        cost += 6;
    if (a == Kind::Kanji && b == Kind::Ascii && isIn(n.c, U"@[]^`{|}~"))
        cost += 10; // a sign no name puts after a kanji: a CP932 trail byte read as UTF-8
    if (a == Kind::Kanji && isSmallKana(n.c))
        cost += 10;
    // One run of letters and digits is written in one width (ＳＣ, SC; not 桂SC as 譯４C).
    if ((isFullWidthLetterOrDigit(n.before) && isAsciiLetterOrDigit(n.c)) || (isAsciiLetterOrDigit(n.before) && isFullWidthLetterOrDigit(n.c)))
        cost += 10;
    if ((a == Kind::Kanji || a == Kind::Kana || a == Kind::Other) && b == Kind::Ascii && !startsTeamLetters(n))
        cost += 10;
    return cost;
}

} // namespace

int readingScore(QStringView reading, bool lastMayBeCut, Text text)
{
    const QList<uint> codes = weighedCodes(reading, lastMayBeCut);
    const auto at = [&](qsizetype i) -> char32_t { return i >= 0 && i < codes.size() ? codes[i] : 0; };
    const auto kindAt = [&](qsizetype i) { return kindBefore(at(i), at(i + 1), text); };
    int score = 0;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const char32_t c = codes[i];
        // A backslash that ends a folder's name stands between folders as the slash does.
        const bool betweenFolders = c == U'\\' && kindAt(i) == Kind::Separator;
        score += characterCost(betweenFolders ? U'/' : c) + (unstorable(c) ? kUnstorableCharge : 0);
        if (i > 0)
            score += neighbourCost({at(i - 2), at(i - 1), kindAt(i - 1), c, kindAt(i), at(i + 1), at(i + 2)},
                                   text);
    }
    return score;
}

int unstorableChargeApart(QStringView reading, bool lastMayBeCut)
{
    const QList<uint> codes = weighedCodes(reading, lastMayBeCut);
    int charge = 0;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const bool beforeAscii = i + 1 < codes.size() && kindOf(codes[i + 1]) == Kind::Ascii;
        if (unstorable(codes[i]) && isKanji(codes[i]) && codes[i] <= 0xFFFF && !beforeAscii)
            charge += kUnstorableCharge;
    }
    return charge;
}

} // namespace sjis
