/*
 * Holds the calculations behind the settings cache and getters: lane and point options as digit
 * strings, remarks cut into lines, lane counts, ages, school labels and list paging. The functions
 * open no database and keep no state between calls; schoolAbbreviation alone also changes its
 * argument. laneStrings and pointSettingsCode share lastDigitText, which keeps each value one
 * character wide, so 10 becomes "0".
 */
#include "common/settings_values.h"

#include "common/conversion.h"
#include "common/value_text.h"
#include "platform/sjis/byte_width.h"

#include <algorithm>
#include <cstdlib>

namespace settings {
namespace {

QString lastDigitText(int value)
{
    const QString text = QStringLiteral("  ") + QString::number(value);
    return text.right(1);
}

bool isTrue(const QVariant& value)
{
    if (value.isNull())
        return false;
    bool ok = false;
    // The text is tried as a number first: -1 is true, 0 false. A bool reads as "true" or "false",
    // not a number, so toBool decides.
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? number != 0 : value.toBool();
}

} // namespace

short recordLineSlot(const QVariant& stored)
{
    const short value = FNC_StrToInt(FNC_FieldConv(stored, kFieldFixedText, 10).toString());
    // Negative values name slots 1-10, positive ones 11-20: -3 gives 3, 3 gives 13, 0 stays 0.
    if (value < 0)
        return short(-value);
    return value > 0 ? short(value + 10) : short(0);
}

LaneStrings laneStrings(const std::array<std::optional<LaneBoxRow>, 10>& courses)
{
    LaneStrings out;
    for (int i = 1; i <= 10; ++i) {
        const auto& row = courses[size_t(i - 1)];
        // With no rows at all the results are "1234567890" and "1111111111".
        if (!row) {
            out.laneOrder += lastDigitText(i);
            out.seedingUse += QLatin1Char('1');
            continue;
        }
        out.laneOrder += lastDigitText(FNC_FieldConv(row->box, kFieldInteger, 0).toInt());
        // A null flag counts as not used and gives 2, whereas a missing row gives 1.
        out.seedingUse += isTrue(row->usedBySeeding) ? QLatin1Char('1') : QLatin1Char('2');
    }
    return out;
}

QString pointSettingsCode(short unit, short targetEvents)
{
    return lastDigitText(unit) + lastDigitText(targetEvents);
}

QString remarksLine(const QString& remarks, int line)
{
    if (remarks.isEmpty() || line < 1 || line > 4)
        return {};
    constexpr int kLineBytes = 50;
    QString rest = remarks;
    QString current;
    for (int n = 1; n <= line; ++n) {
        // A carriage return within the first 51 bytes ends the line, and the line feed after
        // it is skipped; otherwise the line takes what fits in 50 bytes, so a double-byte
        // character that would run past byte 50 begins the next line instead of being split.
        qsizetype cut = rest.size();
        // Both default to the end, so lines past the last text come out empty. For "ABC", CR, LF,
        // "DEF" the first line has cut 3 and resume 5.
        qsizetype resume = rest.size();
        int bytes = 0;
        for (const sjis::CharCell& cell : sjis::charCells(rest)) {
            // A carriage return right after 50 full bytes still belongs to this line; otherwise an
            // empty line would follow.
            if (rest.at(cell.pos) == QLatin1Char('\r') && bytes <= kLineBytes) {
                cut = cell.pos;
                resume = std::min(rest.size(), cell.pos + 2);
                break;
            }
            if (bytes + cell.width > kLineBytes) {
                cut = resume = cell.pos;
                break;
            }
            bytes += cell.width;
        }
        current = rest.left(cut);
        rest = rest.mid(resume);
    }
    return current;
}

short timedFinalLanes(short preliminaries, short timedFinals)
{
    return std::max(preliminaries, timedFinals);
}

short lanesInUse(short mode, const QString& round, short preliminaries, short timedFinals, short finals)
{
    // With 8, 6 and 10 lanes, 予選 gives 8, タイム決勝 the larger of 8 and 6, 決勝 10, and an unknown round
    // 10.
    const short largest = std::max({preliminaries, timedFinals, finals});
    switch (mode) {
    case 1: {
        const QString r = trimBlanks(round);
        if (r == QStringLiteral("予選") || r == QStringLiteral("スイムオフ"))
            return preliminaries;
        if (r == QStringLiteral("タイム決勝"))
            return timedFinalLanes(preliminaries, timedFinals);
        if (r == QStringLiteral("決勝") || r == QStringLiteral("Ｂ決勝") || r == QStringLiteral("Ａ決勝"))
            return finals;
        return largest;
    }
    case 2: return timedFinalLanes(preliminaries, timedFinals);
    case 3: return largest;
    default: return 0;
    }
}

short ageOn(const QString& birth, const QString& date)
{
    const int by = FNC_StrToInt(birth.mid(0, 4)), bm = FNC_StrToInt(birth.mid(5, 2)), bd = FNC_StrToInt(birth.mid(8, 2));
    const int y = FNC_StrToInt(date.mid(0, 4)), m = FNC_StrToInt(date.mid(5, 2)), d = FNC_StrToInt(date.mid(8, 2));
    // The year difference is one too many until the birthday: someone born on 05/20 who turns 14
    // this year is still 13 on 05/19.
    int age = y - by;
    if (m < bm || (m == bm && d < bd))
        --age;
    return short(age);
}

QString schoolAbbreviation(QString& school, short grade)
{
    school = trimBlanks(school);
    QString out;
    if (school == QStringLiteral("小学") || school == QStringLiteral("学童"))
        out = QStringLiteral("小 ");
    else if (school == QStringLiteral("中学"))
        out = QStringLiteral("中 ");
    else if (school == QStringLiteral("高校"))
        out = QStringLiteral("高 ");
    else if (school == QStringLiteral("大学"))
        out = QStringLiteral("大 ");
    // An unknown kind adds nothing, so grade 2 alone gives "2"; a grade of 0 or less leaves the
    // kind with its trailing blank.
    if (grade > 0)
        out += QString::number(grade);
    return out;
}

short pageUpTop(short top, short page)
{
    // Row 0 is the limit: with a page of 10, top 15 goes to 5 and top 4 to 0.
    return top < page ? short(0) : short(top - page);
}

short pageDownTop(short top, short page, short count)
{
    // A full page must remain from the new top: with page 10 and count 25, top 0 moves to 10, then
    // 10 moves to 15, the last full page. A list that fits on one page doesn't move.
    if (top + 2 * page <= count)
        return short(top + page);
    if (count > page)
        return short(count - page);
    return top;
}

} // namespace settings
