/*
 * Turns the text of the pool-condition boxes into values to store, and stored values into
 * fixed-width list lines. The completions bring loose typing into the form checkPoolInput demands;
 * poolRowFor converts without testing, so it counts on that check having passed. poolListLine,
 * poolListColumns, lineDate and lineTime share one column layout and have to change together.
 */
#include "setup/pool_rules.h"

#include "setup/shared_text.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdlib>

namespace setup {

namespace {

bool matches(const QString& pattern, const QString& text)
{
    // The group makes ^ and $ hold for the whole pattern; without it the two alternatives of the
    // temperature pattern would each be anchored at one end only.
    return QRegularExpression(QStringLiteral("^(?:%1)$").arg(pattern)).match(text).hasMatch();
}

bool validTimeOfDay(const QString& text)
{
    return matches(QStringLiteral("\\d\\d:\\d\\d"), text) && text.left(2).toInt() < 24 && text.mid(3).toInt() < 60;
}

double numberOrZero(const QString& text) { return text.trimmed().isEmpty() ? 0 : FNC_StrToCur(text); }

// A measurement formatted "#0.0" (or "##0.0"), right-aligned; blanks for no value.
QString measureColumn(const QVariant& value, int width)
{
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return QString(width, QLatin1Char(' '));
    return FNC_FieldConv(QString::number(value.toDouble(), 'f', 1), 4, width).toString();
}

} // namespace

QString completedTime(const QString& text)
{
    if (text.contains(QLatin1Char(':')))
        return text;
    // The last two digits are the minutes: 930 gives 9 and 30. Nothing is range-checked here, so
    // 2575 becomes 25:75 and is left for checkPoolInput to refuse.
    const int value = std::abs(static_cast<int>(FNC_StrToInt(text)));
    return QStringLiteral("%1:%2").arg(value / 100, 2, 10, QLatin1Char('0')).arg(value % 100, 2, 10, QLatin1Char('0'));
}

QString completedNumber(const QString& text) { return QString::number(FNC_StrToCur(text), 'f', 1); }

const QStringList& weatherTexts()
{
    static const QStringList texts{QStringLiteral("設定なし"), QStringLiteral("快晴"), QStringLiteral("晴れ"),
                                   QStringLiteral("曇り"),     QStringLiteral("小雨"), QStringLiteral("雨"),
                                   QStringLiteral("雪")};
    return texts;
}

QString checkPoolInput(const PoolInput& in, const QString& periodFirst, const QString& periodLast)
{
    const QString dateWrong = QStringLiteral("日付を確認してください。");
    if (!FNC_DateCheck(in.date))
        return dateWrong;
    // The period counts only when both ends are set. Dates are compared as texts, which follows
    // the calendar as long as year, month and day come zero-padded in that order.
    const bool periodSet = !periodFirst.trimmed().isEmpty() && !periodLast.trimmed().isEmpty();
    if (periodSet && (in.date < periodFirst.trimmed() || in.date > periodLast.trimmed()))
        return dateWrong;
    if (!validTimeOfDay(in.time))
        return QStringLiteral("時刻を確認してください。");
    if (in.weather <= 0)
        return QStringLiteral("天気を確認してください。");
    // One or two digits and one decimal: 5.0 and 25.0 pass, 25 and 100.0 do not. The box text is
    // matched untrimmed, so padding fails as well.
    const QString temperature = QStringLiteral("\\d\\.\\d|\\d\\d\\.\\d");
    if (!in.air.trimmed().isEmpty() && !matches(temperature, in.air))
        return QStringLiteral("室温を確認してください。");
    if (!in.water.trimmed().isEmpty() && !matches(temperature, in.water))
        return QStringLiteral("水温を確認してください。");
    if (!in.humidity.trimmed().isEmpty()
        && (!matches(QStringLiteral("\\d{1,3}\\.\\d"), in.humidity) || FNC_StrToCur(in.humidity) > 100))
        return QStringLiteral("湿度を確認してください。");
    return {};
}

PoolRow poolRowFor(const PoolInput& in)
{
    return {in.date, in.time, weatherTexts().value(in.weather), numberOrZero(in.air), numberOrZero(in.water),
            numberOrZero(in.humidity)};
}

QString poolListLine(const StoredReading& row)
{
    const QString gap = QStringLiteral("  ");
    return FNC_FieldConv(row.date, 2, 10).toString() + gap + FNC_FieldConv(row.time, 2, 5).toString() + gap
        + FNC_FieldConv(row.weather, 2, 10).toString() + gap + measureColumn(row.air, 4) + gap
        + measureColumn(row.water, 4) + gap + measureColumn(row.humidity, 5);
}

std::array<int, 6> poolListColumns()
{
    // The widths poolListLine gives its fields, two blanks apart.
    constexpr std::array<int, 6> widths{10, 5, 10, 4, 4, 5};
    // Gives 0, 12, 19, 31, 37, 43; the last field ends at 48.
    std::array<int, 6> starts{};
    for (size_t i = 1; i < widths.size(); ++i)
        starts[i] = starts[i - 1] + widths[i - 1] + 2;
    return starts;
}

QString lineDate(const QString& line) { return line.left(10); }
// 12 is the time's start in poolListColumns: ten characters of date and two blanks.
QString lineTime(const QString& line) { return line.mid(12, 5); }

} // namespace setup
