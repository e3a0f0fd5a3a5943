/*
 * Turns the partner's text fields into numbers, dates and entry times without raising errors: what
 * cannot be read becomes 0 or the "no time" text. The date and time conversions read their digit
 * pairs through FNC_TrimLng, and the date is put together by the same template function as the
 * messages. Nothing is kept between calls. Widths matter to the result: an entry time has nine
 * characters on every path.
 */
#include "exchange/kdw_conversions.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>
#include <optional>
#include <limits>

namespace exchange {

std::int32_t FNC_TrimLng(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch())
        return 0;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok)
        return 0;
    const double rounded = std::nearbyint(value); // the default mode rounds half to even
    if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(rounded);
}

QString signedText(std::int64_t value)
{
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

QString FNC_KdwDateConv(const QString& yymmdd, int currentYear)
{
    const int yy = FNC_TrimLng(yymmdd.mid(0, 2));
    const int month = FNC_TrimLng(yymmdd.mid(2, 2));
    const int day = FNC_TrimLng(yymmdd.mid(4, 2));
    const int century = currentYear - currentYear % 100;
    // With currentYear 2024, "050401" gives 2005/04/01 and "240401" gives 1924/04/01. Month and
    // day are not checked against a calendar; blanks there come out as "00".
    const int year = yy < currentYear % 100 ? century + yy : century - 100 + yy;
    return FNC_MsgFormat(QStringLiteral("%/%/%"),
                         {QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')),
                          QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')),
                          QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'))});
}

QString FNC_KdwDateConv(const QString& yymmdd)
{
    return FNC_KdwDateConv(yymmdd, QDate::currentDate().year());
}

namespace {

QString lastChars(const QString& text, int n)
{
    return text.right(n);
}

// The size of the six digit characters of a partner time read as a number the way the
// partner's own test reads them: blanks around, one sign before or after the digits (the
// qualifier export writes "+" and "-" in the hundredths place), a decimal point. None when
// they are no number.
std::optional<double> timeDigitsSize(const QString& six)
{
    static const QRegularExpression number(QStringLiteral("^ *(?:[+-]([0-9.]+)|([0-9.]+)[+-]?) *$"));
    const QRegularExpressionMatch match = number.match(six);
    const QString digits = match.hasMatch() ? match.captured(1) + match.captured(2) : QString();
    bool ok = false;
    const double size = digits.toDouble(&ok);
    return ok ? std::optional<double>(size) : std::nullopt;
}

} // namespace

QString FNC_KdwTimeConv(int strokeCode, const QString& time)
{
    const QString none = QStringLiteral("99:99.99 ");
    if (strokeCode == 6 || strokeCode == 7)
        return none;
    // Exactly eight characters from here on, so the six picked positions exist even for a short or
    // empty time. The separators at positions 2 and 5 are skipped unread.
    const QString padded = time.leftJustified(8, QLatin1Char(' '), true);
    const QString six = padded.mid(0, 2) + padded.mid(3, 2) + padded.mid(6, 2);
    const auto size = timeDigitsSize(six);
    if (six == QStringLiteral("999999") || !size || *size == 0)
        return none;

    // Packs the digits as mmssth rather than as a duration; it serves only the zero test below.
    std::int64_t count = 0;
    QString mark;
    const QChar h = six.at(5);
    if (h >= QLatin1Char('1') && h <= QLatin1Char('9')) {
        mark = h;
        count += h.digitValue();
    } else if (h == QLatin1Char('0') || h == QLatin1Char('+')) {
        mark = QStringLiteral("#");
    } else {
        mark = QStringLiteral("&");
    }

    const std::int32_t minutes = FNC_TrimLng(six.mid(0, 2));
    const std::int32_t seconds = FNC_TrimLng(six.mid(2, 2));
    const std::int32_t tenths = FNC_TrimLng(six.mid(4, 1));
    QString minutesPart = QStringLiteral("   ");
    QString secondsPart;
    // "01:05.37" becomes " 1:05.37 ", while "00:58.20" has no minutes and becomes "   58.2# ":
    // three blanks stand in for the minutes and the colon.
    if (minutes != 0) {
        minutesPart = lastChars(signedText(minutes), 2) + QLatin1Char(':');
        count += std::int64_t{minutes} * 10000;
        secondsPart = QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0')) + QLatin1Char('.');
    } else {
        secondsPart = lastChars(signedText(seconds), 2) + QLatin1Char('.');
    }
    count += std::int64_t{seconds} * 100 + std::int64_t{tenths} * 10;
    // Reached when the six characters are a number above 0 but their parts round to 0, as "00.4  "
    // does.
    if (count == 0)
        return none;
    return minutesPart + secondsPart + lastChars(QString::number(tenths), 1) + mark + QLatin1Char(' ');
}

QString FNC_MsgFormat(const QString& templ, const QStringList& args)
{
    QString out;
    qsizetype next = 0;
    for (const QChar c : templ) {
        // The template is walked once and arguments are not scanned, so a "%" or "$" inside an
        // argument stays as it is.
        if (c == QLatin1Char('%')) {
            if (next < args.size())
                out += args.at(next);
            ++next;
        } else if (c == QLatin1Char('$')) {
            out += QStringLiteral("\r\n");
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace exchange
