#include "platform/sjis/file_encoding.h"

#include "platform/sjis/cp932.h"

#include <QList>

#include <array>
#include <memory>
#include <vector>

namespace sjis {

namespace {

// Both readings must differ by this much before one is taken without asking.
constexpr int kDecisiveMargin = 2;

bool within(char32_t c, char32_t low, char32_t high)
{
    return c >= low && c <= high;
}

bool isLeadByte(unsigned char b)
{
    return within(b, 0x81, 0x9F) || within(b, 0xE0, 0xFC);
}

// The CP932 code of each character of the Basic Multilingual Plane, 0 for those CP932 does
// not hold; built once by decoding every double-byte code.
const std::array<quint16, 0x10000>& cp932Codes()
{
    static const auto table = [] {
        auto codes = std::make_unique<std::array<quint16, 0x10000>>();
        codes->fill(0);
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!isLeadByte(static_cast<unsigned char>(lead)))
                continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail == 0x7F)
                    continue;
                const QString c = fromCp932(QByteArray{char(lead), char(trail)});
                if (c.size() == 1 && c.at(0) != QChar(QChar::ReplacementCharacter) && (*codes)[c.at(0).unicode()] == 0)
                    (*codes)[c.at(0).unicode()] = static_cast<quint16>(lead << 8 | trail);
            }
        }
        return codes;
    }();
    return *table;
}

int cp932Code(char32_t c)
{
    return c <= 0xFFFF ? cp932Codes()[c] : 0;
}

bool isHalfWidthKana(char32_t c)
{
    return within(c, 0xFF61, 0xFF9F);
}

// A character that takes a full cell: kanji, kana, full-width forms, CJK symbols.
bool isWide(char32_t c)
{
    return c >= 0x800 && !isHalfWidthKana(c);
}

bool isAsciiLetter(char32_t c)
{
    return within(c | 0x20, U'a', U'z');
}

bool isAccentedLetter(char32_t c)
{
    return within(c, 0xC0, 0x24F) && c != 0xD7 && c != 0xF7;
}

bool isAsciiGraphic(char32_t c)
{
    return within(c, 0x21, 0x7E);
}

// ASCII signs that names and club names never hold beside a kanji; they are what the trail
// bytes of CP932 kanji read as in UTF-8 (莉望 E4 BB 96 5D is "他]"). The backslash is left
// out: paths hold it beside any name.
bool isOddSign(char32_t c)
{
    return c == U'@' || c == U'[' || within(c, U']', U'`') || within(c, U'{', U'~');
}

// The symbols of CP932's first row that everyday text uses.
bool isCommonSymbol(char32_t c)
{
    static const std::u32string common = U"　、。，．・：；？！゛゜ー―‐－／＼～（）［］「」『』【】＋＝＆＊＃％＠々〆〇ヽヾゝゞ〃’”‘“＿";
    return common.find(c) != std::u32string::npos;
}

// Kanji of the second JIS level that are common in names (莉子, 遙, 凜…): rarer than the
// first level, far commoner than the rest of the second.
bool isNameKanji(char32_t c)
{
    static const std::u32string names = U"莉茉遙凜凛琉颯椛柊苺絢綺瑛璃瑠琳叶杏梓皐雫黎澪渚汐湊暉晟昴怜煌燿奏絃紬萠蒼凪笙"
                                        U"桔梢楓槙椿榛萩芹菫葵茜柚桐栞碧翠羚麟隼嵐峻崚嵩彌惟慧憧捺斗旭昊晃晏曙朔杜杷柾桧"
                                        U"梛椋楠槻樺橘毅洸洵浬淳渥湧滉漣燦爽玖玲珀珂珠琥瑳瑶甫皓眸睦瞭碩祐禄禎稔穣竣篤紘"
                                        U"紗絆綾緋耀聡脩舜芙芭苑茅荘莞菖葦蒔蓉蕗蛍衿詢諒迪遥郁醇釉鞠馨駿魁鮎鯉鶴黛髙﨑"
                                        U"邊邉齊齋嶋嶌濱濵澤籐廣國";
    return names.find(c) != std::u32string::npos;
}

// How unusual one character is, apart from the characters around it.
int characterCost(char32_t c, bool inWordWithAsciiLetters)
{
    if (c < 0x80 || isHalfWidthKana(c))
        return 0;
    const int code = cp932Code(c);
    if (code == 0) // Western letters, or a character no Japanese file in CP932 could hold
        return isAccentedLetter(c) && inWordWithAsciiLetters ? 1 : 4;
    const int lead = code >> 8;
    if (lead == 0x81)
        return isCommonSymbol(c) ? 0 : 2;
    if (lead == 0x82 || within(static_cast<char32_t>(code), 0x8340, 0x8396) || within(static_cast<char32_t>(code), 0x889F, 0x9872))
        return 0; // full-width letters and digits, kana, first-level kanji
    if (lead == 0x83 || lead == 0x84)
        return 3; // Greek, Cyrillic, box drawing
    if (within(static_cast<char32_t>(code), 0x989F, 0xEAA4))
        return isNameKanji(c) ? 1 : 2; // second-level kanji
    if (within(static_cast<char32_t>(lead), 0xF0, 0xF9))
        return 6; // user-defined characters
    return isNameKanji(c) ? 1 : 2; // NEC and IBM extensions: ①, ㈱, 髙
}

// The CP932 text of a field; a lead byte cut off by the field's end reads as nothing.
QString cp932Reading(QByteArrayView field, CutEnd cutEnd)
{
    qsizetype end = field.size();
    if (cutEnd == CutEnd::Allowed) {
        for (qsizetype i = 0; i < field.size(); ++i) {
            if (isLeadByte(static_cast<unsigned char>(field[i])) && ++i == field.size())
                end = field.size() - 1;
        }
    }
    return fromCp932(field.first(end).toByteArray());
}

bool beyondAscii(QByteArrayView bytes)
{
    for (const char b : bytes)
        if (static_cast<unsigned char>(b) >= 0x80)
            return true;
    return false;
}

} // namespace

int readingCost(QStringView field)
{
    const QList<uint> codes = field.toUcs4();
    const qsizetype n = codes.size();
    const auto at = [&](qsizetype i) -> char32_t { return i >= 0 && i < n ? codes[i] : 0; };
    // Whether each letter stands in a word of Latin letters that holds an ASCII one (Café).
    std::vector<bool> asciiWord(static_cast<size_t>(n), false);
    for (qsizetype i = 0; i < n;) {
        qsizetype end = i;
        bool ascii = false;
        while (end < n && (isAsciiLetter(codes[end]) || isAccentedLetter(codes[end])))
            ascii = ascii || isAsciiLetter(codes[end++]);
        for (qsizetype k = i; k < end; ++k)
            asciiWord[static_cast<size_t>(k)] = ascii;
        i = end == i ? i + 1 : end;
    }
    int cost = 0;
    for (qsizetype i = 0; i < n;) {
        const char32_t c = codes[i];
        if (isAsciiGraphic(c)) {
            // A run of ASCII signs beside a kanji: a lone letter or an odd sign tells.
            qsizetype end = i;
            while (end < n && isAsciiGraphic(codes[end]))
                ++end;
            if (isWide(at(i - 1)) || isWide(at(end))) {
                if (end - i == 1 && isAsciiLetter(c))
                    cost += 2;
                for (qsizetype k = i; k < end; ++k)
                    cost += isOddSign(codes[k]) ? 3 : 0;
            }
            i = end;
            continue;
        }
        if (isHalfWidthKana(c) && (isWide(at(i - 1)) || isWide(at(i + 1))))
            cost += 3;
        cost += characterCost(c, asciiWord[static_cast<size_t>(i)]);
        ++i;
    }
    return cost;
}

void EncodingJudge::add(QByteArrayView field)
{
    if (!beyondAscii(field))
        return; // ASCII reads alike in both
    beyondAscii_ = true;
    if (!utf8Sound_)
        return; // the file is CP932 already
    const std::optional<QString> asUtf8 = soundUtf8Reading(field, cutEnd_);
    if (!asUtf8) {
        utf8Sound_ = false;
        return;
    }
    const QString asCp932 = cp932Reading(field, cutEnd_);
    if (asCp932.contains(QChar(QChar::ReplacementCharacter)))
        cp932Sound_ = false;
    cp932Cost_ += readingCost(asCp932);
    utf8Cost_ += readingCost(*asUtf8);
    if (firstCp932_.isEmpty() && asCp932 != *asUtf8) {
        firstCp932_ = asCp932.trimmed();
        firstUtf8_ = asUtf8->trimmed();
    }
}

EncodingJudgement EncodingJudge::judgement() const
{
    if (!beyondAscii_ || !utf8Sound_)
        return {Verdict::Cp932, {}, {}};
    if (!cp932Sound_ || cp932Cost_ - utf8Cost_ >= kDecisiveMargin)
        return {Verdict::Utf8, {}, {}};
    if (utf8Cost_ - cp932Cost_ >= kDecisiveMargin)
        return {Verdict::Cp932, {}, {}};
    return {Verdict::Either, firstCp932_, firstUtf8_};
}

EncodingJudgement judgeField(QByteArrayView field, CutEnd cutEnd)
{
    EncodingJudge judge(cutEnd);
    judge.add(field);
    return judge.judgement();
}

} // namespace sjis
