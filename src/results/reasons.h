#pragma once
// The reasons a lane can be given (withdrawal, disqualification, retirement, open swim):
// the items of the lane's reason list, whose positions are the reason codes, and what each
// code stores and shows. Codes follow the current event (individual or relay).
#include <QString>
#include <QStringList>

namespace results {

// The reason list of an individual event (5 items) or a relay (8 items); position 0 is the
// blank item (no reason).
QStringList reasonItems(bool relay);

// The stored status (0 normal, 1 withdrawn, 2 disqualified, 3 retired, 4 open swim) and the
// disqualified relay leg (0 for none or unknown) of a reason code.
struct StoredReason {
    short status = 0;
    short leg = 0;
};
StoredReason storedReason(short jiyu, bool relay);

// The 2-character scoreboard code and the 8-byte print word of a reason code.
QString reasonBoardCode(short jiyu);
QString reasonPrintWord(short jiyu);

} // namespace results
