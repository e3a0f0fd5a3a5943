#include "platform/sjis/file_encoding.h"

#include "platform/sjis/cp932.h"

#include <QList>

#include <algorithm>
#include <array>
#include <bitset>
#include <string_view>
#include <memory>
#include <vector>

namespace sjis {

namespace {

// Both readings must differ by this much before one is taken without asking.
constexpr int kDecisiveMargin = 2;
// A CP932 reading that holds nothing odd is refused only when it is rarer than the UTF-8
// reading by this much: a refusal leaves no way through, a question does.
constexpr int kRefusalMargin = 3;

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
                const char pair[] = {static_cast<char>(lead), static_cast<char>(trail)};
                const QString c = fromCp932(QByteArray(pair, 2));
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
    static const std::u32string common = U"　、。，．・：；？！゛゜ー－／～（）［］「」『』【】＋＝＆＊＃％＠々〆〇ヽヾゝゞ〃’”‘“＿";
    return common.find(c) != std::u32string::npos;
}

// Kanji that names of people, places and clubs are mostly written with, from either JIS level
// (莉子, 遙, 凜 are second-level kanji): far commoner in these files than the rest.
bool isNameKanji(char32_t c)
{
    static const std::u32string_view names =
        U"田中山藤本野川井木村小高原松大佐島上林伊子美太郎一二三四五六七八九十百千万石橋吉岡加清水森池阿部"
        U"長谷後近遠青坂斉福西金三浦竹内和宮横安丸杉平河久保菅菊古桜渡辺鈴斎崎谷口今工増新千葉岩北関東土秋永"
        U"浜馬矢浅星荒黒尾熊白服部片桑宇多酒柴堀内南武市岸沢荻梅窪須江角奥瀬戸菅野沼広袋塚富房坪栗春夏冬"
        U"花子美和恵香奈菜咲彩愛結陽翔太輝斗真悠優大樹健誠学隆剛亮仁智也浩二光歩渉駿慧瑛碧千尋琥珀里理"
        U"望早弓枝江由紀代世恭康直正明昭秀英雄夫男人介助之治次司文武信義博弘宏洋海空雪月星風雲虹心"
        U"蓮湊颯蒼律陸樹葵凛凜楓桜紬芽依羽莉茉遙遥琉椛柊杏梓雫澪渚汐暉奏絃凪笙菫茜柚桐栞翠隼嵐峻惟"
        U"旭晃朔杜玲珠瑞綾紗絆聡舜諒駿魁鶴麗萌乃之介弥彌絢綺琳璃瑠怜煌莞菖蓉衿郁馨鮎鯉"
        U"髙﨑邊邉齊齋嶋濱濵澤廣國籐德眞櫻龍瀧"
        U"都道府県京阪兵庫奈良歌鳥取根広徳香媛知賀崎熊分鹿児沖縄北海森岩手城形茨栃群馬埼玉神奈新潟富福"
        U"梨岐阜静愛重滋札幌仙台横浜名古屋神戸堺王子町市区村郡津宿品目黒世田練馬足立葛飾江戸川港"
        U"泳水部会協体育学園校院館団連盟友";
    // Looked up for every character weighed: a table of the basic plane, built once.
    static const auto table = [] {
        auto marks = std::make_unique<std::bitset<0x10000>>();
        for (const char32_t n : names)
            marks->set(n);
        return marks;
    }();
    return c <= 0xFFFF && table->test(c);
}

// A kanji of the unified block or beyond the basic plane (咖啡, 𠮷): where CP932 lacks it, rare
// in names, yet a name in a UTF-8 file may hold one. The extension and compatibility blocks
// are left out: what CP932 bytes read as in UTF-8 lands there far more often than a name
// does (茉子 reads 䝎q).
bool isIdeograph(char32_t c)
{
    return within(c, 0x4E00, 0x9FFF) || isIdeographBeyondBasicPlane(c);
}

// A selector that picks a glyph of the ideograph before it: no character of its own.
bool isVariationSelector(char32_t c)
{
    return within(c, 0xFE00, 0xFE0F) || within(c, 0xE0100, 0xE01EF);
}

// How unusual one character is, apart from the characters around it.
int characterCost(char32_t c, bool inWordWithAsciiLetters)
{
    if (c < 0x80 || isHalfWidthKana(c) || isVariationSelector(c))
        return 0;
    const int code = cp932Code(c);
    if (code == 0 && isIdeograph(c))
        return 3; // as rare as a second-level kanji
    if (code == 0) // Western letters, or a character no Japanese file in CP932 could hold
        return isAccentedLetter(c) && inWordWithAsciiLetters ? (c < 0x100 ? 1 : 2) : 4;
    const int lead = code >> 8;
    if (lead == 0x81)
        return isCommonSymbol(c) ? 0 : 2;
    const bool firstLevel = within(static_cast<char32_t>(code), 0x889F, 0x9872);
    if (lead == 0x82 || within(static_cast<char32_t>(code), 0x8340, 0x8396) || (firstLevel && isNameKanji(c)))
        return 0; // full-width letters and digits, kana, the first-level kanji of names
    if (firstLevel || isNameKanji(c))
        return 1; // other first-level kanji, the rarer kanji of names (莉, 髙)
    if (lead == 0x83 || lead == 0x84)
        return 3; // Greek, Cyrillic, box drawing
    if (within(static_cast<char32_t>(lead), 0xF0, 0xF9))
        return 6; // user-defined characters
    return 3; // second-level kanji, NEC and IBM extensions (①, ㈱)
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

// A character of CP932's user-defined area (lead bytes F0 to F9): a site may keep a rare kanji
// of a name there, and the bytes of an ideograph beyond the basic plane read so as well.
bool isUserDefined(QChar c)
{
    return within(static_cast<char32_t>(cp932Code(c.unicode()) >> 8), 0xF0, 0xF9);
}

// For each character of the UTF-8 reading of the field, whether CP932 reads its byte as the
// second byte of a double-byte character: an ASCII letter or sign that UTF-8 glues to the
// character before it (莉絵 E4 BB 8A 47 reads in UTF-8 as 今 and "G").
std::vector<bool> takenIntoDoubleBytes(QByteArrayView field)
{
    std::vector<bool> taken;
    bool trailNext = false;
    for (const char b : field) {
        const auto byte = static_cast<unsigned char>(b);
        const bool trail = trailNext;
        trailNext = !trail && isLeadByte(byte);
        if (byte < 0x80 || byte >= 0xC0) // each character of the UTF-8 reading begins here
            taken.push_back(trail && byte < 0x80);
    }
    return taken;
}

bool beyondAscii(QByteArrayView bytes)
{
    for (const char b : bytes)
        if (static_cast<unsigned char>(b) >= 0x80)
            return true;
    return false;
}

// A letter of another alphabet or a Latin-1 sign (´, §, μ): what the UTF-8 form of two
// half-width kana reads as (ﾂｴ C2 B4 is "´").
bool isForeignSign(char32_t c)
{
    return within(c, 0xA0, 0x4FF) && !isAccentedLetter(c);
}

bool isAsciiAlphanumeric(char32_t c)
{
    return isAsciiLetter(c) || within(c, U'0', U'9');
}

// How unusual a reading is (its cost) and whether it holds what no name or word holds (odd):
// an odd sign or a lowercase letter glued to a kanji (莉望 read in UTF-8 as 他], 莉子 as 从q),
// half-width kana glued to a kanji or inside a Western word, a character CP932 lacks that is
// neither an ideograph nor a letter of a Western word, a foreign sign standing alone (ﾂｴ read
// as ´). A reading that is not odd is one a name or word may well be, however rare.
struct Weight {
    int cost = 0;
    bool odd = false;
};

Weight weighReading(QStringView field, const std::vector<bool>& takenByOtherReading)
{
    const QList<uint> codes = field.toUcs4();
    const qsizetype n = codes.size();
    const auto at = [&](qsizetype i) -> char32_t { return i >= 0 && i < n ? codes[i] : 0; };
    // Whether each letter stands in a word of Latin letters that holds an ASCII one (Café).
    std::vector<bool> asciiWord(static_cast<size_t>(n), false);
    for (qsizetype i = 0; i < n;) {
        qsizetype end = i;
        bool ascii = false;
        for (; end < n && (isAsciiLetter(codes[end]) || isAccentedLetter(codes[end])); ++end)
            ascii = ascii || isAsciiLetter(codes[end]);
        for (qsizetype k = i; k < end; ++k)
            asciiWord[static_cast<size_t>(k)] = ascii;
        i = end == i ? i + 1 : end;
    }
    Weight weight;
    for (qsizetype i = 0; i < n;) {
        const char32_t c = codes[i];
        if (isAsciiGraphic(c)) {
            // A run of ASCII signs beside a kanji: a lone letter or an odd sign tells.
            qsizetype end = i;
            while (end < n && isAsciiGraphic(codes[end]))
                ++end;
            if (isWide(at(i - 1)) || isWide(at(end))) {
                int runCost = end - i == 1 && isAsciiLetter(c) ? 2 : 0;
                for (qsizetype k = i; k < end; ++k)
                    runCost += isOddSign(codes[k]) ? 3 : 0;
                // Odd is a sign that touches the kanji, not one further along ("DB_Path=" of a
                // settings line ending in a name).
                if ((isWide(at(i - 1)) && isOddSign(c)) || (isWide(at(end)) && isOddSign(codes[end - 1])))
                    weight.odd = true;
                if (isWide(at(i - 1)) && within(c, U'a', U'z'))
                    weight.odd = true;
                // A run whose first sign the other reading takes into a kanji ("G" of 今GSC,
                // 莉絵SC in CP932) tells as much as a lone letter, however long the run; not
                // a path's "\", which stands beside any name.
                const auto index = static_cast<size_t>(i);
                const bool taken = index < takenByOtherReading.size() && takenByOtherReading[index];
                if (runCost == 0 && c != U'\\' && taken)
                    runCost = 2;
                // A lone letter after a kanji that the other reading takes into its kanji (蜻浦
                // in CP932 reads in UTF-8 as 呉Y); a team's letter stands apart (東京A).
                if (end - i == 1 && isAsciiLetter(c) && taken && isWide(at(i - 1)))
                    weight.odd = true;
                weight.cost += runCost;
            }
            i = end;
            continue;
        }
        // Half-width kana beside a kanji, or inside a Western word (Café in UTF-8 is "Cafﾃｩ").
        if (isHalfWidthKana(c) && (isWide(at(i - 1)) || isWide(at(i + 1)))) {
            weight.cost += 3;
            weight.odd = true;
        }
        if (isHalfWidthKana(c) && (within(at(i - 1), U'a', U'z') || within(at(i + 1), U'a', U'z'))) {
            weight.cost += 3;
            weight.odd = true;
        }
        if (isForeignSign(c) && !isAsciiAlphanumeric(at(i - 1)) && !isAsciiAlphanumeric(at(i + 1)) && !isWide(at(i - 1))
            && !isWide(at(i + 1)))
            weight.odd = true;
        const int cost = characterCost(c, asciiWord[static_cast<size_t>(i)]);
        if (cost == 4)
            weight.odd = true;
        weight.cost += cost;
        ++i;
    }
    return weight;
}

} // namespace

int readingCost(QStringView field)
{
    return weighReading(field, {}).cost;
}

int readingCost(QStringView field, const std::vector<bool>& takenByOtherReading)
{
    return weighReading(field, takenByOtherReading).cost;
}

void EncodingJudge::add(QByteArrayView field)
{
    if (!beyondAscii(field))
        return; // ASCII reads alike in both
    beyondAscii_ = true;
    if (!utf8Sound_)
        return; // the file is CP932 already
    const std::optional<QString> asUtf8 = soundUtf8Reading(field, cutEnd_);
    // A field whose only byte beyond ASCII is a character cut at its end shows no UTF-8.
    if (!asUtf8 || std::all_of(asUtf8->begin(), asUtf8->end(), [](QChar c) { return c.unicode() < 0x80; })) {
        utf8Sound_ = false;
        return;
    }
    const QString asCp932 = cp932Reading(field, cutEnd_);
    if (asCp932.contains(QChar(QChar::ReplacementCharacter)))
        cp932Readable_ = false;
    if (std::any_of(asCp932.begin(), asCp932.end(), isUserDefined))
        cp932UserDefined_ = true;
    const Weight cp932 = weighReading(asCp932, {});
    const Weight utf8 = weighReading(*asUtf8, takenIntoDoubleBytes(field));
    cp932Cost_ += cp932.cost;
    utf8Cost_ += utf8.cost;
    cp932Odd_ = cp932Odd_ || cp932.odd;
    utf8Odd_ = utf8Odd_ || utf8.odd;
    const QList<uint> utf8Codes = asUtf8->toUcs4();
    if (std::any_of(utf8Codes.begin(), utf8Codes.end(), [](uint c) { return isIdeograph(c) && cp932Code(c) == 0; }))
        utf8HoldsKanjiCp932Lacks_ = true;
    if (firstCp932_.isEmpty() && asCp932 != *asUtf8) {
        firstCp932_ = asCp932.trimmed();
        firstUtf8_ = asUtf8->trimmed();
    }
}

EncodingJudgement EncodingJudge::judgement() const
{
    if (!beyondAscii_ || !utf8Sound_)
        return {Verdict::Cp932, {}, {}};
    if (!cp932Readable_)
        return {Verdict::Utf8, {}, {}};
    const EncodingJudgement open{Verdict::Either, firstCp932_, firstUtf8_};
    // One reading holds what no name or word holds and the other does not: the other it is.
    // A CP932 reading with a user-defined character (外字), which a site may keep for a rare
    // kanji of a name (F0A0 原) and the bytes of a UTF-8 ideograph give as well (𠌴), is never
    // taken unasked, nor refused unasked while nothing else in it is odd.
    if (cp932Odd_ != utf8Odd_) {
        if (cp932Odd_)
            return {Verdict::Utf8, {}, {}};
        return cp932UserDefined_ ? open : EncodingJudgement{Verdict::Cp932, {}, {}};
    }
    const int cp932Dearer = cp932Cost_ - utf8Cost_;
    if (!cp932Odd_) {
        // Both readings are what names and words may be. A file that reads as sound CP932 is
        // refused only when its CP932 reading is far rarer (佐藤SC in UTF-8 reads 菴占陸SC);
        // its UTF-8 reading is never set aside unasked, however rare its kanji (珈琲 reads in
        // CP932 as 迴育栖): the operator decides.
        if (cp932Dearer >= kRefusalMargin && !cp932UserDefined_)
            return {Verdict::Utf8, {}, {}};
        return open;
    }
    // Both readings odd: the less odd one, when it is plainly less so.
    if (cp932Dearer >= kDecisiveMargin && !cp932UserDefined_)
        return {Verdict::Utf8, {}, {}};
    // A name with a kanji CP932 lacks (咖啡, 𠮷田) may well be what a UTF-8 file holds, however
    // rare: its bytes are read as CP932 only as the operator chooses.
    if (-cp932Dearer >= kDecisiveMargin && !utf8HoldsKanjiCp932Lacks_ && !cp932UserDefined_)
        return {Verdict::Cp932, {}, {}};
    return open;
}

EncodingJudgement judgeField(QByteArrayView field, CutEnd cutEnd)
{
    EncodingJudge judge(cutEnd);
    judge.add(field);
    return judge.judgement();
}

} // namespace sjis
