/*
 * Turns one-based codes into fixed-width words, and reads codes back from free text by searching
 * for key characters. Japanese words come from arrays already padded to their width, while English
 * ones are sliced out of packed strings. The reason words also depend on shared state: the stroke
 * code in swgene::gKyogiInfo[4] selects the relay or the individual meaning, so the current event
 * must be set before they are asked for.
 */
#include "common/vocabulary.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/swgene.h"
#include "common/value_text.h"
#include "platform/sjis/width_conversion.h"

#include <array>
#include <span>

namespace {

const QString kBlank = QStringLiteral(" ");

// Entries of the Japanese packed texts, each already at the kind's width.
const std::array<QString, 6> kRounds = {
    QStringLiteral("予選　　　"), QStringLiteral("タイム決勝"), QStringLiteral("Ｂ決勝　　"),
    QStringLiteral("Ａ決勝　　"), QStringLiteral("決勝　　　"), QStringLiteral("スイムオフ")};
const std::array<QString, 7> kStrokes = {
    QStringLiteral("自由形　　　　"), QStringLiteral("背泳ぎ　　　　"), QStringLiteral("平泳ぎ　　　　"),
    QStringLiteral("バタフライ　　"), QStringLiteral("個人メドレー　"), QStringLiteral("リレー　　　　"),
    QStringLiteral("メドレーリレー")};
const std::array<QString, 3> kSexes = {QStringLiteral("男子"), QStringLiteral("女子"),
                                       QStringLiteral("混合")};
const std::array<QString, 8> kDistances = {
    QStringLiteral("  25"), QStringLiteral("  50"), QStringLiteral(" 100"), QStringLiteral(" 200"),
    QStringLiteral(" 400"), QStringLiteral(" 800"), QStringLiteral("1500"), QStringLiteral(" 300")};
const std::array<QString, 4> kSchools5 = {QStringLiteral("学童"), QStringLiteral("中学"),
                                          QStringLiteral("高校"), QStringLiteral("大学")};
const std::array<QString, 4> kSchools6 = {QStringLiteral("小学"), QStringLiteral("中学"),
                                          QStringLiteral("高校"), QStringLiteral("大学")};

// The blanks are half-width, one CP932 byte each, so blankWidth counts bytes: 10 blanks fill the
// room of five full-width characters.
QString entryOr(std::span<const QString> entries, short code, int blankWidth)
{
    if (code < 1 || code > short(entries.size()))
        return kBlank.repeated(blankWidth);
    return entries[size_t(code - 1)];
}

bool currentEventIsRelay()
{
    return FNC_StrToInt(swgene::gKyogiInfo[4]) >= 6;
}

// A packed word list cut into words of `width` characters.
QString word(const QString& packed, int width, short code)
{
    // Code 2 at width 5 starts at character 5, which in the sex list gives "WOMEN". Callers rule
    // out codes below 1, whose start would be negative.
    return packed.mid(qsizetype(code - 1) * width, width);
}

struct KeyTest {
    const char16_t* key;
    short code;
};

// The first test whose key occurs anywhere in the text wins, so the order of a table matters when
// a text holds several keys.
short firstMatch(const QString& text, std::span<const KeyTest> tests, short otherwise)
{
    for (const KeyTest& t : tests)
        if (text.contains(QStringView(t.key)))
            return t.code;
    return otherwise;
}

short distanceCode(QString text)
{
    if (text.endsWith(QLatin1Char('m')))
        text.chop(1);
    // These codes are positions in kDistances, where 300 stands last, after 1500; the two lists
    // must stay in step.
    switch (FNC_StrToInt(text)) {
    case 25: return 1;
    case 50: return 2;
    case 100: return 3;
    case 200: return 4;
    case 400: return 5;
    case 800: return 6;
    case 1500: return 7;
    case 300: return 8;
    default: return 0;
    }
}

} // namespace

QString FNC_CodeText(short kind, short code)
{
    switch (kind) {
    case 1: return entryOr(kRounds, code, 10);
    case 2: return entryOr(kStrokes, code, 14);
    case 3: return entryOr(kSexes, code, 4);
    // The unit is added after the lookup, so a code out of range gives four blanks and an "m".
    case 4: return entryOr(kDistances, code, 4) + QLatin1Char('m');
    case 5: return entryOr(kSchools5, code, 4);
    case 6: return entryOr(kSchools6, code, 4);
    default: return {};
    }
}

QString FNC_CodeTextEng(short kind, short code)
{
    switch (kind) {
    case 1:
        // Relay codes 2 to 5 all give DQ, matching the shared word in FNC_JiyuText; the individual
        // list needs only one DQ, so DF moves from 6 to 3 and OP from 7 to 4.
        if (currentEventIsRelay())
            return code >= 1 && code <= 7 ? word(QStringLiteral("DSDQDQDQDQDFOP"), 2, code)
                                          : kBlank.repeated(2);
        return code >= 1 && code <= 4 ? word(QStringLiteral("DSDQDFOP"), 2, code) : kBlank.repeated(2);
    case 2:
        // The list ends in five blanks, so code 3, mixed in kSexes, gives the same text as a code
        // out of range.
        return code >= 1 && code <= 3 ? word(QStringLiteral("MEN  WOMEN     "), 5, code)
                                      : kBlank.repeated(5);
    case 3:
        return code >= 1 && code <= 7
                   ? word(QStringLiteral("FREE BACK BRST BTFLYI.M. RELAYM.R. "), 5, code)
                   : kBlank.repeated(5);
    case 4:
        // Only the lower bound is checked: a code past the list gives an empty slice.
        return code < 1 ? kBlank.repeated(6)
                        : word(QStringLiteral("HEAT  T.R.  FIN.B FIN.A FINAL SW.OFF"), 6, code);
    default:
        return {};
    }
}

QString FNC_JiyuText(short code)
{
    const QString withdrawn = QStringLiteral("棄権");
    const QString disqualified = QStringLiteral("失格");
    const QString retired = QStringLiteral("途中棄権");
    QString text;
    // The same code can differ by event: 3 is a disqualification in a relay but a retirement for
    // an individual.
    if (currentEventIsRelay()) {
        if (code == 1)
            text = withdrawn;
        else if (code >= 2 && code <= 5)
            text = disqualified;
        else if (code == 6)
            text = retired;
    } else {
        if (code == 1)
            text = withdrawn;
        else if (code == 2)
            text = disqualified;
        else if (code == 3)
            text = retired;
    }
    return FNC_ByteLeft(text, 8);
}

short FNC_TextCode(short kind, const QString& text)
{
    static constexpr KeyTest rounds[] = {{u"予", 1}, {u"タ", 2}, {u"Ｂ", 3}, {u"Ａ", 4}, {u"ス", 6}};
    // Only the whole word メドレーリレー gives 7; any other text without a key, such as リレー, falls to the
    // default 6. 個人メドレー is caught by 個.
    static constexpr KeyTest strokes[] = {{u"自", 1}, {u"背", 2}, {u"平", 3}, {u"バ", 4},
                                          {u"個", 5}, {u"メドレーリレー", 7}};
    static constexpr KeyTest sexes[] = {{u"男", 1}, {u"女", 2}};
    // 学 has to come last: 大学 and 中学 contain it too and would otherwise be read as 1.
    static constexpr KeyTest schools[] = {{u"大", 4}, {u"中", 2}, {u"高", 3}, {u"小", 1}, {u"学", 1}};
    static constexpr KeyTest weathers[] = {{u"晴", 1}, {u"雨", 2}, {u"曇", 3}};

    const QString trimmed = trimBlanks(text);
    // Without this a blank text would fall through to the defaults below and count as a final, a
    // relay or mixed.
    if (trimmed.isEmpty())
        return 0;
    switch (kind) {
    // Widening first lets a half-width "B決勝" match the key Ｂ and give 3. Plain 決勝 holds no key and
    // becomes 5.
    case 1: return firstMatch(sjis::toFullWidth(trimmed), rounds, 5);
    case 2: return firstMatch(sjis::toFullWidth(trimmed), strokes, 6);
    case 3: return firstMatch(trimmed, sexes, 3);
    case 4: return distanceCode(trimmed);
    case 5: return firstMatch(trimmed, schools, 0);
    case 6: return firstMatch(trimmed, weathers, 0);
    default: return 0;
    }
}

QString FNC_SeibetsuText(short code)
{
    return entryOr(kSexes, code, 4);
}

QString FNC_GakunenText(const QVariant& school, const QVariant& year, short style, short mode)
{
    const int grade = FNC_FieldConv(year, kFieldInteger, 0).toInt();
    // One digit is kept and the sign dropped, so 12 shows as 2; the zero checks below still look
    // at the whole grade.
    const QString digit = QString::number(std::abs(grade) % 10);
    const QString wideDigit = sjis::toFullWidth(digit);
    if (mode == 1) {
        if (isBlankValue(school))
            return {};
        // Four bytes hold two full-width characters, so 中学 with year 2 gives 中学２年 in style 1 and
        // 中2 in style 2.
        const QString schoolText = FNC_FieldConv(school, kFieldFixedText, 4).toString();
        if (style == 1)
            return grade == 0 ? schoolText : schoolText + wideDigit + QStringLiteral("年");
        if (style == 2)
            return grade == 0 ? schoolText.left(1) : schoolText.left(1) + digit;
        return {};
    }
    if (mode == 2) {
        if (grade == 0)
            return {};
        if (style == 1)
            return wideDigit + QStringLiteral("年");
        if (style == 2)
            return digit + QStringLiteral("年");
    }
    return {};
}
