#pragma once
// The heat scoreboard's result list: one 66-byte line per swimmer of the heat who has a
// goal time, in result order (normal finishers by time first, then the other statuses),
// with the place shared by equal times.

#include <QString>
#include <QStringList>

namespace dao {
class Database;
}

namespace board {

// One line: place (2) or blanks, blank, the name block, blank, lane (2), 2 blanks, time (8),
// blank, mark (2), blanks to 66 bytes.
QString heatResultLine(const QString& place, const QString& nameBlock, int lane, const QString& time,
                       const QString& mark);

// The name block of a swimmer (45 bytes; 25 when the affiliation is left out) or of a relay
// team (47 bytes); empty parts keep the block's shape.
QString swimmerNameBlock(const QString& name, const QString& kana, bool withAffiliation, const QString& affiliation,
                         const QString& affiliationKana);
QString teamNameBlock(const QString& team, const QString& reading);

// The lines of the heat (event and heat bound as numbers; throws dao::DaoError).
QStringList heatResultLines(dao::Database& db, int event, int heat);

} // namespace board
