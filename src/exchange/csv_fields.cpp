#include "exchange/csv_fields.h"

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
    if (isAscii(item))
        return item.left(width).leftJustified(width, QLatin1Char(' '));
    return FNC_FieldConv(halfWidth ? sjis::toHalfWidth(item) : item, kFieldFixedText, width).toString();
}

bool numberWithin(const QString& text, int low, int high)
{
    const int value = FNC_StrToInt(text);
    return value >= low && value <= high;
}

bool isCsvEventCode(const QString& code)
{
    return eventCodes().contains(code);
}

QString csvDistanceText(const QString& code)
{
    return QString::number(code.mid(1).toInt()).rightJustified(4, QLatin1Char(' ')) + QLatin1Char('m');
}

std::optional<QString> csvEntryTime(const QString& time)
{
    const QString t = sjis::toHalfWidth(time).trimmed();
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
