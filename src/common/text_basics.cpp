/*
 * Measures, cuts, converts and reads short texts by their code page 932 width. Byte widths come
 * from the cp932 converter, while the width conversions work on Unicode ranges with fixed offsets.
 * The functions share no state and return new values, leaving their input unchanged.
 */
#include "common/text_basics.h"

#include "platform/sjis/cp932.h"

namespace common::text {
namespace {

int charBytes(QChar c)
{
    return sjis::toCp932(QString(c)).size() > 1 ? 2 : 1;
}

bool isHalfWidthKatakana(QChar c)
{
    return c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F;
}

} // namespace

int byteLen(const QString& text)
{
    return int(sjis::toCp932(text).size());
}

QString byteLeft(const QString& text, int n)
{
    QString out;
    int count = 0;
    for (const QChar c : text) {
        if (count >= n)
            break;
        const int w = charBytes(c);
        // With n = 2, "Aあ" reaches count 1, then 1 + 2 exceeds 2, so a blank takes the last byte
        // and the result is "A ".
        if (count + w > n) {
            out += QLatin1Char(' ');
            ++count;
            break;
        }
        out += c;
        count += w;
    }
    // Reached with count below n only when the text ran out; for n of 0 or less nothing is added.
    if (count < n)
        out += QString(n - count, QLatin1Char(' '));
    return out;
}

bool isSingleByte(const QString& text)
{
    for (const QChar c : text)
        if (charBytes(c) > 1)
            return false;
    return true;
}

// "1:23.4" gives 1, "12.9" gives 12 and ":30" gives 0. The range test runs on the wider int, so
// "40000" yields 0 instead of wrapping.
short strToInt(const QString& text)
{
    QString rest = text;
    if (const qsizetype colon = rest.indexOf(QLatin1Char(':')); colon >= 0)
        rest.truncate(colon);
    if (const qsizetype dot = rest.indexOf(QLatin1Char('.')); dot >= 0)
        rest.truncate(dot);
    bool ok = false;
    const int value = rest.trimmed().toInt(&ok);
    if (!ok || value < -32768 || value > 32767)
        return 0;
    return short(value);
}

QString toFullWidth(const QString& text)
{
    // Half-width katakana (with their voicing marks) compose through compatibility
    // normalisation; plain ASCII moves to the full-width block.
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (isHalfWidthKatakana(c)) {
            // The whole run is normalised together, since a voicing mark joins its base only when
            // both are in the same string: ｶ followed by ﾞ becomes ガ.
            qsizetype j = i;
            while (j < text.size() && isHalfWidthKatakana(text.at(j)))
                ++j;
            out += text.mid(i, j - i).normalized(QString::NormalizationForm_KC);
            i = j;
            continue;
        }
        // The blank needs its own case: adding 0xFEE0 to 0x20 would give 0xFF00, not the
        // full-width blank 0x3000.
        if (c == QLatin1Char(' '))
            out += QChar(0x3000);
        else if (c.unicode() >= 0x21 && c.unicode() <= 0x7E)
            out += QChar(char16_t(c.unicode() + 0xFEE0));
        else
            out += c;
        ++i;
    }
    return out;
}

// Not the inverse of toFullWidth: full-width katakana stay as they are. Each character maps to
// exactly one, so the length is unchanged.
QString toHalfWidth(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            out += QChar(char16_t(u - 0xFEE0));
        else if (u == 0x3000)
            out += QLatin1Char(' ');
        else if (u == 0x30FB)
            out += QChar(0xFF65);
        else
            out += c;
    }
    return out;
}

// Tabs and full-width blanks stay. For a text of blanks alone, begin reaches end and the result is
// empty.
QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace common::text
