#pragma once
// The texts the registers show and store: list lines of the affiliation and organisation
// registers, and the fixed widths an organisation is registered with.

#include <QString>
#include <QVariant>

namespace teams {

// "  12  name-and-six-blanks-cut-to-16  reading": number in 4 bytes, the name cut or padded
// to 16 bytes, the reading as stored.
QString affiliationLine(int number, const QVariant& name, const QVariant& reading);

// Number in 3 bytes, two blanks, the name in 8 bytes and the reading in 12 bytes.
QString organisationLine(int number, const QVariant& name, const QVariant& reading);

// What registering stores: the name in exactly 12 bytes, the reading in exactly 20.
QString organisationStoredName(const QString& name);
QString organisationStoredReading(const QString& reading);

} // namespace teams
