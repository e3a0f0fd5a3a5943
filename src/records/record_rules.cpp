/*
 * Holds the fixed choice texts of sex, stroke and distance and the rules built on them. The list
 * lines are laid out in columns of fixed byte width, and the key functions cut stroke and distance
 * back out at the same offsets, so a column width and its key must change together. The name-list
 * check yields a code and a slot, which the message and focus functions then interpret.
 */
#include "records/record_rules.h"

#include "common/byte_text.h"
#include "platform/sjis/width_conversion.h"

namespace records {

namespace {

const std::array<QString, 2> kSexes{QStringLiteral("男子"), QStringLiteral("女子")};
const std::array<QString, 7> kStrokes{QStringLiteral("自由形"),       QStringLiteral("背泳ぎ"),
                                      QStringLiteral("平泳ぎ"),       QStringLiteral("バタフライ"),
                                      QStringLiteral("個人メドレー"), QStringLiteral("リレー"),
                                      QStringLiteral("メドレーリレー")};
// The texts are all five characters wide, leading blanks included, and are matched exactly, so a
// trimmed "25m" has no position.
const std::array<QString, 8> kDistances{QStringLiteral("  25m"), QStringLiteral("  50m"), QStringLiteral(" 100m"),
                                        QStringLiteral(" 200m"), QStringLiteral(" 400m"), QStringLiteral(" 800m"),
                                        QStringLiteral("1500m"), QStringLiteral(" 300m")};

// A position outside the list gives an empty text, so the -1 of a failed search can be passed in.
template <size_t N> QString at(const std::array<QString, N>& texts, int position)
{
    return position >= 0 && position < int(N) ? texts[size_t(position)] : QString();
}

template <size_t N> int positionOf(const std::array<QString, N>& texts, const QString& text)
{
    for (size_t i = 0; i < N; ++i) {
        if (texts[i] == text)
            return int(i);
    }
    return -1;
}

// Right-aligned in width bytes; blanks of the width when empty, blank or wider.
QString rightColumn(const QString& text, int width)
{
    const QString blank(width, QLatin1Char(' '));
    if (text.trimmed().isEmpty())
        return blank;
    return bytePadLeftExact(text, width).value_or(blank);
}

QString cutColumn(const QString& text, int width)
{
    return FNC_ByteLeft(text.trimmed().isEmpty() ? QString() : text, width);
}

} // namespace

QString sexText(int position) { return at(kSexes, position); }
QString strokeText(int position) { return at(kStrokes, position); }
QString distanceText(int position) { return at(kDistances, position); }
int strokePosition(const QString& stroke) { return positionOf(kStrokes, stroke); }
int distancePosition(const QString& distance) { return positionOf(kDistances, distance); }

QString distanceRefusal(int strokePosition, int distancePosition)
{
    struct Range {
        int first, last;
        const char* text;
    };
    // Freestyle keeps the full range. The others compare positions, not metres: 300 m stands last
    // at 7 and so falls outside every narrower range, although 300 lies between 100 and 400.
    Range range{0, 7, ""};
    if (strokePosition >= 1 && strokePosition <= 3)
        range = {0, 3, "は 25m～ 200mです。"};
    else if (strokePosition == 4)
        range = {2, 4, "は 100m～ 400mです。"};
    else if (strokePosition >= 5)
        range = {2, 5, "は 100m～ 800mです。"};
    if (distancePosition >= range.first && distancePosition <= range.last)
        return {};
    return strokeText(strokePosition) + QString::fromUtf8(range.text);
}

QString recordListLine(const RecordRow& row)
{
    const QString blank = QStringLiteral(" ");
    // Half width is what lets the stroke fit: 個人メドレー becomes 個人ﾒﾄﾞﾚｰ, 4 + 5 = 9 bytes.
    return cutColumn(sjis::toHalfWidth(row.stroke), 9) + blank + rightColumn(row.distance, 5) + blank +
           rightColumn(row.time, 8) + blank + rightColumn(row.date, 10) + blank + cutColumn(row.holder, 30) + blank +
           cutColumn(row.affiliation, 16) + blank + cutColumn(row.venue, 30);
}

QString standardListLine(const RecordRow& row)
{
    const QString gap = QStringLiteral("  ");
    return cutColumn(row.stroke, 14) + gap + rightColumn(row.distance, 5) + gap + rightColumn(row.time, 8);
}

LineKey recordLineKey(const QString& line)
{
    // Byte positions count from 1: nine for the stroke and one blank put the distance at 11. It is
    // not trimmed, since the stored texts carry leading blanks.
    return {FNC_ByteMid(line, 1, 9).trimmed(), FNC_ByteMid(line, 11, 5)};
}

LineKey standardLineKey(const QString& line)
{
    // Here 14 bytes and two blanks come first, so the distance starts at 17.
    return {FNC_ByteMid(line, 1, 14).trimmed(), FNC_ByteMid(line, 17, 5)};
}

bool sameStroke(const QString& a, const QString& b) { return sjis::toHalfWidth(a) == sjis::toHalfWidth(b); }

NameFault checkNameLists(const NameList& general, const NameList& classSlots, bool classShown)
{
    bool gap = false;
    for (int n = 1; n <= 10; ++n) {
        const NameSlot& slot = general[size_t(n - 1)];
        if (gap && !slot.name.isEmpty())
            return {1, n};
        // The first blank name opens the gap, and it stays open to the end: names must fill the
        // list from slot 1 without holes.
        gap = gap || slot.name.trimmed().isEmpty();
        // At this point `gap` also says whether this slot's name is blank, so one test catches a
        // name without kana and a kana without name. A named slot 3 lacking its kana gives code 2,
        // slot 3.
        if (slot.kana.trimmed().isEmpty() != gap)
            return {2, n};
        if (gap && !slot.target.trimmed().isEmpty())
            return {3, n};
    }
    gap = false;
    for (int n = 1; n <= 10; ++n) {
        const NameSlot& slot = classSlots[size_t(n - 1)];
        const bool blankName = slot.name.trimmed().isEmpty();
        // With no class shown the order does not matter; the first slot holding any text is
        // reported. General faults have already returned above, so code 4 means the general list
        // passed.
        if (!classShown) {
            if (!blankName || !slot.kana.trimmed().isEmpty() || !slot.target.trimmed().isEmpty())
                return {4, n};
            continue;
        }
        if (gap && !blankName)
            return {5, n};
        gap = gap || blankName;
        if (slot.kana.trimmed().isEmpty() != gap)
            return {6, n};
        if (gap && !slot.target.trimmed().isEmpty())
            return {7, n};
    }
    return {};
}

QString nameFaultMessage(const NameFault& fault)
{
    // The slot number appears in full-width digits, as in 優先記録３.
    const QString n = sjis::toFullWidth(QString::number(fault.slot));
    const QString general = QStringLiteral("優先記録") + n;
    const QString perClass = QStringLiteral("クラス別優先順") + n;
    switch (fault.code) {
    case 1: return general + QStringLiteral("が空白行です。");
    case 2: return general + QStringLiteral("の設定に誤りがあります。");
    case 3: return general + QStringLiteral("の対象に誤りがあります。");
    case 5: return perClass + QStringLiteral("が空行です。");
    case 6: return perClass + QStringLiteral("の設定に誤りがあります。");
    case 7: return perClass + QStringLiteral("の対象に誤りがあります。");
    // Codes 0 and 4 have no message, so the caller gets an empty text for them.
    default: return {};
    }
}

bool nameFaultFocusTarget(const NameFault& fault) { return fault.code == 3 || fault.code == 7; }

} // namespace records
