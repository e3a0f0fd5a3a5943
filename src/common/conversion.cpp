#include "common/conversion.h"

#include "common/byte_text.h"
#include "common/value_text.h"
#include "platform/dao/blank_text.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// True for an optional sign, then digits with at most one point and at least one digit
// ("1", "1.", "1.5", ".5"); one line break may end it. Checked by hand: every list
// converts thousands of cells, and a pattern match per cell showed in their profiles.
bool isPlainDecimal(QStringView t)
{
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (isAsciiDigit(t[i]))
            digits = true;
        else if (t[i] == QLatin1Char('.') && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

// The value of a plain decimal of at most fifteen digits, worked out exactly: the digits
// as a whole number (below 2^53) divided by a power of ten (exact up to 10^22) is rounded
// once, as a full parse rounds it. Longer texts are empty and left to the full parse.
std::optional<double> shortDecimal(QStringView t)
{
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    const bool negative = t.startsWith(QLatin1Char('-'));
    qint64 digits = 0;
    int count = 0;
    int decimals = -1; // none until the point
    for (const QChar c : t) {
        if (isAsciiDigit(c)) {
            if (++count > 15)
                return std::nullopt;
            digits = digits * 10 + (c.unicode() - u'0');
            if (decimals >= 0)
                ++decimals;
        } else if (c == QLatin1Char('.')) {
            decimals = 0;
        }
    }
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double value = static_cast<double>(digits) / kPowers[std::max(decimals, 0)];
    return negative ? -value : value;
}

// Plain decimal text: blanks around, an optional sign, digits with at most one point.
std::optional<double> parseDecimal(const QString& text)
{
    const QString t = trimBlanks(text);
    if (!isPlainDecimal(t))
        return std::nullopt;
    if (const auto value = shortDecimal(t))
        return value;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> numericValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? -1.0 : 0.0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    default:
        return parseDecimal(valueText(value));
    }
}

template <typename Int>
std::optional<Int> roundToInt(std::optional<double> value)
{
    if (!value)
        return std::nullopt;
    const double rounded = std::nearbyint(*value); // half to even
    if (rounded < std::numeric_limits<Int>::min() || rounded > std::numeric_limits<Int>::max())
        return std::nullopt;
    return static_cast<Int>(rounded);
}

// The text before its first ":" or "." (a time's minutes, or its seconds under a minute).
QStringView beforeFirstCut(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char(':') || text[i] == QLatin1Char('.'))
            return text.left(i);
    return text;
}

// Drops everything from the first ":" and then from the first ".".
QString leadingWholePart(QString text)
{
    for (const QChar cut : {QLatin1Char(':'), QLatin1Char('.')}) {
        const qsizetype at = text.indexOf(cut);
        if (at >= 0)
            text.truncate(at);
    }
    return text;
}

QVariant convertNonBlank(const QVariant& value, int kind, int n)
{
    switch (kind) {
    case kFieldInteger:
        return roundToInt<std::int16_t>(numericValue(value)).value_or(static_cast<std::int16_t>(n));
    case kFieldFixedText:
        return FNC_ByteLeft(valueText(value), n);
    case kFieldIsBlank:
        return false;
    case kFieldRightAligned:
        return bytePadLeftExact(valueText(value), n).value_or(blankText(n));
    case kFieldNullableInt:
        if (const auto v = roundToInt<std::int16_t>(numericValue(value)))
            return *v;
        return {};
    default:
        return value;
    }
}

QVariant blankResult(int kind, int n)
{
    switch (kind) {
    case kFieldInteger:
        return static_cast<std::int16_t>(n);
    case kFieldFixedText:
    case kFieldRightAligned:
        return blankText(n);
    case kFieldIsBlank:
        return true;
    case kFieldNullableInt:
        return {};
    default:
        return QString();
    }
}

} // namespace

// The whole number an integer column read from the meet holds, read in place; none for any
// other value.
std::optional<qint64> storedWhole(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong: return *static_cast<const qlonglong*>(value.constData());
    case QMetaType::Int: return *static_cast<const int*>(value.constData());
    default: return std::nullopt;
    }
}

QVariant FNC_FieldConv(const QVariant& value, int kind, int n)
{
    if (kind < kFieldInteger || kind > kFieldValueOrEmpty)
        return {};
    // Most integers asked for are integer columns read from the meet: taken as they are.
    if (kind == kFieldInteger) {
        if (const std::optional<qint64> stored = storedWhole(value))
            return static_cast<std::int16_t>(storedFieldInteger(*stored, n));
    }
    return isBlankValue(value) ? blankResult(kind, n) : convertNonBlank(value, kind, n);
}

int storedFieldInteger(qint64 stored, int n)
{
    const bool fits = stored >= std::numeric_limits<std::int16_t>::min() && stored <= std::numeric_limits<std::int16_t>::max();
    return fits ? static_cast<int>(stored) : n;
}

int fieldInteger(const QVariant& value)
{
    // A null field reads as 0, as every blank does: told before any conversion.
    if (!value.isValid())
        return 0;
    if (const std::optional<qint64> stored = storedWhole(value))
        return static_cast<std::int16_t>(storedFieldInteger(*stored, 0));
    return FNC_FieldConv(value, kFieldInteger, 0).toInt();
}

namespace {

bool isCut(QChar c)
{
    return c == QLatin1Char(':') || c == QLatin1Char('.');
}

// The leading whole part of text (before its first ":" or ".") read in one pass when it is
// blanks, an optional sign, up to eighteen digits and blanks: what numbers, times and empty
// time boxes hold. 0 for a whole part of blanks; empty for anything else.
std::optional<qint64> plainLeadingWhole(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = dao::leadingBlankCount(text);
    if (i == n || isCut(text[i]))
        return 0;
    const bool negative = text[i] == QLatin1Char('-');
    if (negative || text[i] == QLatin1Char('+'))
        ++i;
    const qsizetype digits = i;
    qint64 value = 0;
    for (; i < n && isAsciiDigit(text[i]) && i - digits < 18; ++i)
        value = value * 10 + (text[i].unicode() - u'0');
    if (i == digits || (i < n && isAsciiDigit(text[i])))
        return std::nullopt;
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    if (i < n && !isCut(text[i]))
        return std::nullopt;
    return negative ? -value : value;
}

// The leading whole part of text as an integer of type Int, 0 when it is not a number or
// out of range.
template <typename Int>
Int leadingWhole(QStringView text)
{
    if (const auto whole = plainLeadingWhole(text))
        return *whole >= std::numeric_limits<Int>::min() && *whole <= std::numeric_limits<Int>::max() ? static_cast<Int>(*whole)
                                                                                                       : Int{0};
    if (dao::isAllBlanks(beforeFirstCut(text)))
        return 0;
    return roundToInt<Int>(parseDecimal(leadingWholePart(text.toString()))).value_or(0);
}

} // namespace

std::int16_t FNC_StrToInt(QStringView text)
{
    return leadingWhole<std::int16_t>(text);
}

std::int32_t FNC_StrToLng(QStringView text)
{
    return leadingWhole<std::int32_t>(text);
}

float FNC_StrToSng(const QString& text)
{
    const auto v = parseDecimal(text);
    if (!v || std::fabs(*v) > std::numeric_limits<float>::max())
        return 0.0f;
    return static_cast<float>(*v);
}

double FNC_StrToCur(const QString& text)
{
    constexpr double kLimit = 922337203685477.0; // the 64-bit four-decimal range
    const auto v = parseDecimal(text);
    if (!v || std::fabs(*v) > kLimit)
        return 0.0;
    return std::nearbyint(*v * 10000.0) / 10000.0;
}

bool FNC_IntCheck(const QVariant& value, int mode)
{
    const auto number = numericValue(value);
    if (!number || valueText(value).contains(QLatin1Char('.')))
        return false;
    if (mode == -1)
        return true;
    const auto whole = roundToInt<std::int16_t>(number);
    if (!whole)
        return false;
    if (mode == 0)
        return *whole >= 0;
    if (mode == 1)
        return *whole > 0;
    return false;
}

bool FNC_NumCharCheck(const QString& text, QString& allowed)
{
    if (allowed.isEmpty())
        allowed = QString(QChar(u'\0'));
    return std::all_of(text.begin(), text.end(), [&](QChar ch) {
        return (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || allowed.contains(ch);
    });
}

bool FNC_RangeCheck(QString& text, double min, double max)
{
    text = trimBlanks(text);
    if (text.isEmpty())
        return true;
    if (!parseDecimal(text))
        return false;
    const double value = FNC_StrToCur(text);
    return min <= value && value <= max;
}

bool FNC_DateCheck(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})/(\\d{2})/(\\d{2})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    const int year = m.captured(1).toInt();
    return year >= 100 && QDate::isValid(year, m.captured(2).toInt(), m.captured(3).toInt());
}

QString FNC_Year4Digit(const QString& yy, int currentYear)
{
    const QString current = QString::number(currentYear).rightJustified(4, QLatin1Char('0'));
    const QString century = current.left(2);
    const QString tail = QString::number(FNC_StrToInt(yy) + 100).right(2);
    const QString year = century + tail;
    if (year > current)
        return QString::number(FNC_StrToInt(century) + 99).right(2) + tail;
    return year;
}

QString FNC_Year4Digit(const QString& yy)
{
    // The local date asks the time zone each time (a look at its file): a restore asks for the
    // year of every swimmer's birth, so the year is asked of the clock at most once a second.
    thread_local qint64 askedAt = 0;
    thread_local int year = 0;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (year == 0 || now < askedAt || now - askedAt >= 1000) {
        year = QDate::currentDate().year();
        askedAt = now;
    }
    return FNC_Year4Digit(yy, year);
}

std::int16_t FNC_Max3(std::int16_t a, std::int16_t b, std::int16_t c)
{
    return std::max({a, b, c});
}

void SUB_Swap(std::int32_t& a, std::int32_t& b)
{
    std::swap(a, b);
}
