#include "exchange/csv_fields.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/time_text.h"
#include "platform/sjis/field_fit.h"
#include "platform/sjis/width_conversion.h"

#include <QSet>

#include <algorithm>

namespace exchange {

namespace {

const QSet<QString>& eventCodes()
{
    static const QSet<QString> codes = [] {
        QSet<QString> set;
        const QStringList list = QStringLiteral(
            "10025 10050 10100 10200 10400 10800 11500 20025 20050 20100 20200 30025 30050 30100 30200 "
            "40025 40050 40100 40200 50100 50200 50400 60100 60200 60400 60800 70100 70200 70400 70800")
                                     .split(QLatin1Char(' '));
        for (const QString& code : list)
            set.insert(code);
        return set;
    }();
    return codes;
}

// Digits with at most one point, one to four before it and one or two after it ("5834",
// "102.34", "58.3"): the form nearly every file writes.
bool isDigitTime(QStringView t)
{
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    const qsizetype whole = point < 0 ? t.size() : point;
    const qsizetype fraction = point < 0 ? 0 : t.size() - point - 1;
    if (whole < 1 || whole > 4 || (point >= 0 && (fraction < 1 || fraction > 2)))
        return false;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (i != point && (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9')))
            return false;
    return true;
}

// The stored time of a digit time, worked out on its characters: the same text the general
// shaping gives (minutes and seconds each two places, a one-place fraction marked "&" and a
// two-place one ending in 0 marked "#", no time at all for one below a second).
std::optional<QString> digitEntryTime(QStringView t)
{
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    const QStringView wholeDigits = point < 0 ? t : t.left(point);
    char16_t whole[4] = {u' ', u' ', u' ', u' '}; // MMSS, right-aligned
    for (qsizetype i = 0; i < wholeDigits.size(); ++i)
        whole[4 - wholeDigits.size() + i] = wholeDigits[i].unicode();
    char16_t fraction[2] = {u'0', u' '}; // no point: ".0"
    if (point >= 0) {
        fraction[0] = t[point + 1].unicode();
        fraction[1] = point + 2 < t.size() ? t[point + 2].unicode() : u' ';
    }
    const auto value = [](char16_t tens, char16_t ones) {
        return (tens == u' ' ? 0 : tens - u'0') * 10 + (ones == u' ' ? 0 : ones - u'0');
    };
    const int minutes = value(whole[0], whole[1]);
    const int seconds = value(whole[2], whole[3]);
    if (minutes > 59 || seconds > 59)
        return std::nullopt;
    if (minutes == 0 && seconds == 0)
        return value(fraction[0], fraction[1]) == 0 ? QStringLiteral("99:99.99 ") : QString(9, QLatin1Char(' '));
    const char16_t mark = fraction[1] == u'0' ? u'#' : fraction[1] == u' ' ? u'&' : fraction[1];
    const char16_t text[9] = {minutes == 0 ? u' ' : minutes < 10 ? u' ' : static_cast<char16_t>(u'0' + minutes / 10),
                              minutes == 0 ? u' ' : static_cast<char16_t>(u'0' + minutes % 10),
                              minutes == 0 ? u' ' : u':',
                              whole[2], whole[3], u'.', fraction[0], mark, u' '};
    return QString(reinterpret_cast<const QChar*>(text), 9);
}

// The value of a whole number: an optional sign and digits, nothing else. None for any other
// text and for one beyond what 64 bits hold (no field is that wide).
std::optional<qint64> wholeNumber(QStringView t)
{
    const qsizetype sign = !t.isEmpty() && (t[0] == u'-' || t[0] == u'+') ? 1 : 0;
    if (t.size() == sign)
        return std::nullopt;
    for (qsizetype i = sign; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

int byteLength(const QString& text)
{
    return isAscii(text) ? static_cast<int>(text.size()) : FNC_ByteLen(text);
}

QString halfWidthItem(const QStringList& items, int position)
{
    const QString item = items.value(position - 1);
    return isAscii(item) ? item : sjis::toHalfWidth(item);
}

// True when the figures before the point, leading zeros aside, are more than the four of
// minutes and seconds, or the fraction holds a figure other than 0 after its first two.
bool timeLongerThanItsField(QStringView t)
{
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    const QStringView whole = point < 0 ? t : t.left(point);
    qsizetype zeros = 0;
    while (zeros < whole.size() && whole[zeros] == u'0')
        ++zeros;
    if (wholeNumber(whole) && whole.size() - zeros > 4)
        return true;
    if (point < 0)
        return false;
    const QStringView fraction = t.mid(point + 1);
    if (!wholeNumber(fraction) || fraction[0] == u'-' || fraction[0] == u'+')
        return false;
    for (qsizetype i = 2; i < fraction.size(); ++i) {
        if (fraction[i] != u'0')
            return true;
    }
    return false;
}

} // namespace

bool isAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

bool holdsUnfitCharacter(const QStringList& items)
{
    for (const QString& item : items) {
        // ASCII, most of a file, needs no code-page look-up: only its control characters are unfit.
        if (isAscii(item) ? std::any_of(item.begin(), item.end(), [](QChar c) { return sjis::isControlCharacter(c.unicode()); })
                          : !sjis::firstUnfitCharacter(item).isEmpty())
            return true;
    }
    return false;
}

QString csvKept(const QStringList& items, int position, int width, bool halfWidth)
{
    const QString item = items.value(position - 1);
    // Most items are plain ASCII, one byte a character: cut and padded without a code-page pass.
    if (isAscii(item)) {
        QString kept(width, QLatin1Char(' '));
        std::copy_n(item.constData(), std::min<qsizetype>(item.size(), width), kept.data());
        return kept;
    }
    return FNC_FieldConv(halfWidth ? sjis::toHalfWidth(item) : item, kFieldFixedText, width).toString();
}

std::optional<int> itemNumber(const QString& item, int width)
{
    const QString trimmed = item.trimmed();
    if (const auto whole = wholeNumber(trimmed)) {
        if (QString::number(*whole).size() > width)
            return std::nullopt;
        return static_cast<int>(*whole);
    }
    // Blank or not a number at all, as the field holds it: 0. A number read from the piece
    // before a ":" or "." ("1:23" as 1) is no number of the whole item.
    if (byteLength(trimmed) <= width && FNC_StrToInt(trimmed) == 0)
        return 0;
    return std::nullopt;
}

std::optional<int> csvNumber(const QStringList& items, int position, int width)
{
    return itemNumber(halfWidthItem(items, position), width);
}

std::optional<QString> csvCode(const QStringList& items, int position, int width)
{
    const QString item = halfWidthItem(items, position);
    if (byteLength(item) <= width)
        return csvKept(items, position, width, true);
    const QString trimmed = item.trimmed();
    if (byteLength(trimmed) <= width)
        return FNC_FieldConv(trimmed, kFieldFixedText, width).toString();
    return std::nullopt;
}

bool numberWithin(const std::optional<int>& number, int low, int high)
{
    return number && *number >= low && *number <= high;
}

bool isCsvEventCode(const QString& code)
{
    return eventCodes().contains(code);
}

QString csvDistanceText(const QString& code)
{
    // The four digits after the stroke with their leading zeros made blanks ("0025" → "  25").
    QString text = code.mid(1, 4) + QLatin1Char('m');
    for (qsizetype i = 0; i < 3 && text[i] == QLatin1Char('0'); ++i)
        text[i] = QLatin1Char(' ');
    return text;
}

std::optional<QString> csvEntryTime(const QString& time)
{
    const QString t = sjis::toHalfWidth(time).trimmed();
    if (isDigitTime(t))
        return digitEntryTime(t);
    if (timeLongerThanItsField(t))
        return std::nullopt;
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    const QString whole = (point < 0 ? t : t.left(point)).right(4).rightJustified(4, QLatin1Char(' '));
    const QString fraction = point < 0 ? QStringLiteral("0 ") : t.mid(point + 1, 2).leftJustified(2, QLatin1Char(' '));
    const QString shaped = whole + QLatin1Char('.') + fraction; // MMSS.ff
    if (FNC_StrToInt(shaped.mid(0, 2)) > 59 || FNC_StrToInt(shaped.mid(2, 2)) > 59)
        return std::nullopt;
    if (!(FNC_StrToSng(shaped) > 0))
        return QStringLiteral("99:99.99 ");
    const int minutes = FNC_StrToInt(shaped.mid(0, 2));
    const QString seconds = shaped.mid(2, 5);
    const QString text = minutes < 1 ? QStringLiteral("   ") + seconds
                                     : QString::number(minutes).rightJustified(2, QLatin1Char(' ')) + QLatin1Char(':') + seconds;
    return FNC_TimeTextConv(2, text) + QLatin1Char(' ');
}

} // namespace exchange
