/*
 * Turns seats into one line of text for a message, joined by "、"; no seats give an empty text.
 */
#include "common/held_seats.h"

#include <QStringList>

QString seatsNamed(const std::vector<HeldSeat>& seats)
{
    QStringList places;
    for (const HeldSeat& seat : seats) {
        // Lanes from kFirstReserveLane up are reserve places, named without heat: lane 51 gives 51
        // - 50 + 1, so 補欠2.
        QString place = seat.lane >= kFirstReserveLane
                            ? QStringLiteral("競技No.%1 補欠%2").arg(seat.event).arg(seat.lane - kFirstReserveLane + 1)
                            : QStringLiteral("競技No.%1 %2組 %3水路").arg(seat.event).arg(seat.heat).arg(seat.lane);
        if (seat.leg > 0)
            place += QStringLiteral("（第%1泳者）").arg(seat.leg);
        places << place;
    }
    return places.join(QStringLiteral("、"));
}
