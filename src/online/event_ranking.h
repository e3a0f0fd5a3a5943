#pragma once
// The event's ranking over all its heats, as the online screen lists it: every stored result
// of the event with a goal of one second or more, finished swimmers first in time order
// (equal times share a place), then withdrawn, disqualified, retired and open-swim rows.
#include <QString>
#include <QStringList>

namespace dao {
class Database;
}

namespace online {

// The event as the ranking lines need it.
struct RankingEvent {
    short event = 0;
    short stroke = 0; // 6 and 7 are relays: the line names the team
    short round = 0;  // 3 to 5 are finals: the line gives the lane alone
};

// The lines of the ranking list, 36 bytes each (throws dao::DaoError). A row with a reason
// whose status word is missing shows blanks as its time.
QStringList eventRankingLines(dao::Database& db, const RankingEvent& event);

// The goal as places compare it: marks in the eighth place read as 0. Equal texts share a place.
QString comparedTime(const QString& goal);

// The current event from swgene::gKyogiInfo.
RankingEvent currentRankingEvent();

} // namespace online
