#pragma once
// The blank fill of a new heat-sheet row of `記録マスター`, shared by every writer of seats
// (preliminary seeding, finals, swim-offs) so that a new seat looks the same whoever wrote it.

#include <QString>
#include <QVariant>

#include <vector>

namespace heats {

// One field of a new seat with its blank value.
struct FillField {
    const char* name;
    QVariant value;
};

// Every field but the key (競技番号, 組, 水路) and 選手番号, エントリータイム, クラス番号.
const std::vector<FillField>& resultFill();

// The values of resultFill() in its order.
QVariantList fillValues();

// Inserts a new seat: 競技番号, 組, 水路, 選手番号, エントリータイム, クラス番号, then the
// values of fillValues(). With keepExisting a row already at that key is left as it is.
QString newSeatSql(bool keepExisting);

} // namespace heats
