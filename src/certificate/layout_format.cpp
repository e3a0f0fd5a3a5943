/*
 * Holds the fixed tables and text rules for layouts, without touching the database. The item table
 * supplies the column names used wherever layouts are stored or loaded, and the paper table
 * converts between displayed text and stored code in both directions. The remaining functions
 * supply default settings, check what was typed into the rank boxes and the layout name, and build
 * and split the list lines.
 */
#include "certificate/layout_format.h"

#include "platform/platform_error.h"

namespace crs {

namespace {

constexpr QChar kTab(u'\t');

struct Paper {
    const char16_t* text;
    short code;
};

// The order here is the order offered by paperTexts(). FNC_SheetCode compares the whole text, so a
// changed character makes a previously held text fall back to 12.
constexpr std::array<Paper, 6> kPapers = {{
    {u"Ａ３、297x420mm", 8},
    {u"Ａ４、210x297mm", 9},
    {u"Ａ４Small、210x297mm", 10},
    {u"Ａ５、148x210mm", 11},
    {u"Ｂ４、250x354mm", 12},
    {u"Ｂ５、182x257mm", 13},
}};
// Must be a code present in kPapers: FNC_SheetText calls itself with it and would not end if it
// were missing.
constexpr short kFallbackPaper = 12;

} // namespace

// The position of an entry is its index in the CurrentLayout arrays, so reordering entries would
// attach values to other items. The texts become parts of database column names and must match
// them exactly.
const std::array<LayoutItem, kLayoutItemCount>& layoutItems()
{
    // The three names can differ: entry 4 uses 選手名 for position and font but 氏名 for its flag, and
    // entry 17 uses 授与者名 for its font alone.
    static const std::array<LayoutItem, kLayoutItemCount> items = {{
        {"タイトル", "タイトル", "タイトル", 70},
        {"大会回数", "大会回数", "大会回数", 32},
        {"大会名前段", "大会名前段", "大会名前段", 30},
        {"大会名後段", "大会名後段", "大会名後段", 30},
        {"選手名", "選手名", "氏名", 37},
        {"所属", "所属", "所属", 20},
        {"クラスデ", "クラスデ", "クラスデ", 28},
        {"種目デ", "種目デ", "種目デ", 28},
        {"順位デ", "順位デ", "順位デ", 28},
        {"記録デ", "記録デ", "記録デ", 28},
        {"クラス項目", "クラス項目", "クラス項目", 28},
        {"種目項目", "種目項目", "種目項目", 28},
        {"順位項目", "順位項目", "順位項目", 28},
        {"記録項目", "記録項目", "記録項目", 28},
        {"本文", "本文", "本文", 30},
        {"日付", "日付", "日付", 33},
        {"授与者肩書き", "授与者肩書き", "授与者肩書き", 33},
        {"授与者", "授与者名", "授与者", 40},
    }};
    return items;
}

QString newLayoutFont() { return QStringLiteral("ＭＳ 明朝"); }

bool FNC_FlagOn(short code) { return code == 1; }

QStringList paperTexts()
{
    QStringList texts;
    for (const Paper& paper : kPapers)
        texts << QString::fromUtf16(paper.text);
    return texts;
}

short FNC_SheetCode(const QString& text)
{
    for (const Paper& paper : kPapers)
        if (text == QString::fromUtf16(paper.text))
            return paper.code;
    return kFallbackPaper;
}

QString FNC_SheetText(short code)
{
    for (const Paper& paper : kPapers)
        if (paper.code == code)
            return QString::fromUtf16(paper.text);
    return FNC_SheetText(kFallbackPaper);
}

PrintSettings defaultPrintSettings()
{
    PrintSettings s;
    s.ranks = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
    s.texts = {QStringLiteral("賞状"),
               QStringLiteral("第0回"),
               QStringLiteral("○○県民水泳競技大会"),
               QStringLiteral("春季水泳競技大会"),
               QStringLiteral("あなたは優秀なる成績を収めましたのでその栄誉を讃えこれを賞します"),
               QStringLiteral("平成１４年０４月１２日"),
               QStringLiteral(" ○○○県水泳連盟理事長"),
               QStringLiteral("水野 太郎")};
    s.paper = FNC_SheetText(kFallbackPaper);
    return s;
}

// One bad box rejects all four. " 3 " gives 3, while an empty box, "3a" or "40000" gives nullopt;
// negative numbers within range pass.
std::optional<std::array<short, 4>> rankLimits(const PrintSettings& settings)
{
    std::array<short, 4> limits{};
    for (size_t i = 0; i < limits.size(); ++i) {
        const QString text = settings.ranks[i].trimmed();
        bool ok = false;
        const int value = text.toInt(&ok);
        // The range is tested on the int, before narrowing to short could change the value.
        if (!ok || value < -32768 || value > 32767)
            return std::nullopt;
        limits[i] = short(value);
    }
    return limits;
}

// A box holding just blanks counts as filled here and is turned down later by rankLimits.
std::optional<int> firstEmptyRankBox(const PrintSettings& settings)
{
    for (int i = 0; i < 4; ++i)
        if (settings.ranks[size_t(i)].isEmpty())
            return i;
    return std::nullopt;
}

QString emptyRankBoxMessage(int box)
{
    static const char16_t* const messages[] = {
        u"予選対象順位を入力してください",
        u"タイム決勝対象順位を入力してください",
        u"決勝・Ａ決勝対象順位を入力してください",
        u"Ｂ決勝対象順位を入力してください",
    };
    // The index is not checked, so box must be 0 to 3, as firstEmptyRankBox returns it.
    return QString::fromUtf16(messages[box]);
}

QString listLine(int number, const QString& name) { return QString::number(number) + kTab + name; }

// Reads to the first tab, or to the end when there is none; an empty line or one starting with a
// tab gives 0.
short FNC_ListNo(const QString& line)
{
    int number = 0;
    for (const QChar c : line) {
        if (c == kTab)
            break;
        if (c < u'0' || c > u'9')
            throw platform::Error(13, QStringLiteral("型が一致しません。"));
        number = number * 10 + (c.unicode() - u'0');
        // Testing after each digit keeps the int far from its own limit: "32768" stands at 3276
        // before the last digit, reaches 32768 and throws.
        if (number > 32767)
            throw platform::Error(6, QStringLiteral("オーバーフローしました。"));
    }
    return short(number);
}

QString FNC_ListName(const QString& line)
{
    const qsizetype tab = line.indexOf(kTab);
    // Cuts at the first tab, so further tabs stay part of the name. Without a tab the result is
    // empty.
    return tab < 0 ? QString() : line.mid(tab + 1);
}

// Number 0 is also what decidedLayout returns when nothing is decided.
QString defaultLayoutLine() { return listLine(0, QStringLiteral("デフォルト")); }

// An empty answer and a cancelled prompt are treated alike. Exactly 50 characters are accepted, 51
// are not.
NameVerdict checkLayoutName(const QString& answer)
{
    if (answer.isEmpty())
        return NameVerdict::Cancelled;
    // Characters, not UTF-16 units: a name of 50 characters outside the basic plane fits.
    if (answer.toUcs4().size() > kLayoutNameLimit)
        return NameVerdict::TooLong;
    return NameVerdict::Accepted;
}

} // namespace crs
