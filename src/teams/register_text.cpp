/*
 * Builds the registers' list lines and the fixed-width organisation texts, measuring widths in
 * bytes rather than characters. Organisation lines show less than is stored, 8 of 12 name bytes
 * and 12 of 20 reading bytes, so a stored value cannot be recovered from a line.
 */
#include "teams/register_text.h"

#include "common/byte_text.h"
#include "common/conversion.h"

namespace teams {

namespace {

QString textOf(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

} // namespace

QString affiliationLine(int number, const QVariant& name, const QVariant& reading)
{
    return FNC_BytePadLeft(QString::number(number), 4) + QStringLiteral("  ")
           + FNC_ByteMid(textOf(name) + QString(6, QLatin1Char(' ')), 1, 16) + QStringLiteral("  ") + textOf(reading);
}

QString organisationLine(int number, const QVariant& name, const QVariant& reading)
{
    return FNC_FieldConv(number, kFieldRightAligned, 3).toString() + QStringLiteral("  ")
           + FNC_FieldConv(name, kFieldFixedText, 8).toString() + FNC_FieldConv(reading, kFieldFixedText, 12).toString();
}

QString organisationStoredName(const QString& name)
{
    // Appending 12 blanks guarantees enough bytes for the cut: a 5-byte name grows to 17 and is
    // cut to 12.
    return FNC_ByteMid(name + QString(12, QLatin1Char(' ')), 1, 12);
}

QString organisationStoredReading(const QString& reading)
{
    return FNC_ByteMid(reading + QString(20, QLatin1Char(' ')), 1, 20);
}

} // namespace teams
