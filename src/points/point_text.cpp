/*
 * Converts between whole tenths, in which points are calculated, and the fixed one-decimal texts
 * of the tables, and maps a settings code to its mark field.
 */
#include "points/point_text.h"

#include <cmath>

namespace points {

QString pointText(int tenths)
{
    if (tenths <= 0)
        return {};
    // 125 gives "  12" and then ".5".
    const QString whole = QString::number(tenths / 10).rightJustified(4, QLatin1Char(' '));
    return whole + QLatin1Char('.') + QString::number(tenths % 10);
}

int pointTenths(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Rounding absorbs the binary error of the product, so "12.5" reads as exactly 125.
    return ok ? static_cast<int>(std::lround(value * 10.0)) : 0;
}

QString systemValueText(int tenths)
{
    // 95 gives " 9.5"; 120 gives " 12.0", cut to "12.0".
    const QString text = QLatin1Char(' ') + QString::number(tenths / 10) + QLatin1Char('.') + QString::number(tenths % 10);
    return text.right(4);
}

QString markField(const QString& settingsCode)
{
    static const QString codes[] = {
        QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("21"),
        QStringLiteral("22"), QStringLiteral("23"), QStringLiteral("31"), QStringLiteral("32"),
        QStringLiteral("33"), QStringLiteral("41"), QStringLiteral("42"), QStringLiteral("43")};
    // The position in the list fixes the field letter: "21" is at index 3 and gives FLDF.
    for (int i = 0; i < 12; ++i)
        if (codes[i] == settingsCode)
            return QStringLiteral("FLD") + QChar(u'C' + i);
    return {};
}

} // namespace points
