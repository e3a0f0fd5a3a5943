/*
 * Builds the name item for one line of the heat board by cutting byte ranges out of a
 * fixed-position info text and joining them with blanks. boardNameField chooses the ranges by
 * layout number and relay or individual entry, and hands layout "11" to layout11, where the board
 * mode decides as well.
 */
#include "board/board_fields.h"

#include "common/byte_text.h"
#include "common/swgene.h"

namespace board {

namespace {

// Both ends are 1-based and inclusive: bytes(info, 31, 41) takes 41 - 31 + 1 = 11 bytes.
QString bytes(const QString& info, int from, int to)
{
    return FNC_ByteMid(info, from, to - from + 1);
}

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The organisation's short name takes the affiliation's place at meets of registered
// organisations with ten swimmers a heat.
bool organisationShortName()
{
    return swgene::gSysd[30].toInt() == 10 && swgene::gSysd[7].toInt() == 2;
}

// In modes 1, 3, 4 and the default, the blanks bring relay and individual items to one width. Mode
// 3, for example, gives 14 + 6 for a relay and 12 + 1 + 7 for a swimmer, 20 either way.
QString layout11(short boardMode, bool relay, const QString& info)
{
    switch (boardMode) {
    case 1:
    case 4:
        return relay ? bytes(info, 31, 44) + blanks(3) : bytes(info, 31, 41) + blanks(1) + bytes(info, 77, 81);
    case 2:
        return relay ? bytes(info, 31, 37) : bytes(info, 31, 37) + blanks(3) + bytes(info, 77, 84);
    case 3:
        return relay ? bytes(info, 31, 44) + blanks(6) : bytes(info, 31, 42) + blanks(1) + bytes(info, 77, 83);
    default:
        if (relay)
            return bytes(info, 31, 44) + blanks(7);
        return bytes(info, 31, 42) + blanks(1) +
               (swgene::gKokutaiFlg != 0 ? bytes(info, 155, 162) : bytes(info, 77, 84));
    }
}

} // namespace

QString boardNameField(const QString& layoutNumber, short boardMode, bool relay, const QString& info)
{
    if (layoutNumber == QLatin1String("11"))
        return layout11(boardMode, relay, info);
    if (layoutNumber == QLatin1String("13"))
        return QLatin1String("");
    if (layoutNumber == QLatin1String("14"))
        return relay ? bytes(info, 1, 30) + blanks(2) : bytes(info, 1, 16) + blanks(2) + bytes(info, 61, 74);
    if (layoutNumber == QLatin1String("15"))
        return relay ? bytes(info, 1, 30) + blanks(4) : bytes(info, 1, 16) + blanks(2) + bytes(info, 61, 76);
    if (layoutNumber == QLatin1String("17")) {
        if (relay)
            return bytes(info, 1, 18) + blanks(1);
        return bytes(info, 1, 12) + blanks(1) + (organisationShortName() ? bytes(info, 93, 98) : bytes(info, 61, 66));
    }
    if (layoutNumber == QLatin1String("18")) {
        if (relay)
            return bytes(info, 1, 30) + blanks(2);
        // The short name is 6 bytes against 14 for the affiliation, so 8 blanks keep the item at
        // 16 + 2 + 14 = 32.
        return bytes(info, 1, 16) + blanks(2) +
               (organisationShortName() ? bytes(info, 93, 98) + blanks(8) : bytes(info, 61, 74));
    }
    if (layoutNumber == QLatin1String("22"))
        return bytes(info, 1, 14);
    return QString();
}

} // namespace board
