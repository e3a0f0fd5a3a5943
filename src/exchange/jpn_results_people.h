#pragma once
// The swimmers and relay teams one event's result lines name, read in one query each and
// reduced to the items of the federation result file.

#include <QString>

#include <map>

namespace dao {
class Database;
}

namespace exchange {

// Items 11 to 14 of a swimmer, and what an individual line takes beside them.
struct ResultsSwimmer {
    QString newCode;     // item 11: 7 bytes
    QString sex;         // item 12
    QString name;        // item 13: 16 bytes, trimmed
    QString birthDate;   // item 14: 10 bytes
    QString affiliation; // item 10 of an individual line, trimmed
    QString schoolCode;  // item 27
    QString grade;       // item 28
    QString oldCode;     // item 31: first 5 bytes
};

struct ResultsTeam {
    QString name;        // item 9: first 20 bytes, trimmed
    QString affiliation; // item 10: first 20 bytes of its affiliation, trimmed; empty when missing
    QString schoolCode;  // item 27
    QString bodyNumber;  // item 31: 5 bytes
};

// Every swimmer that sits in, or swims a leg of, a seat of the event, by number.
std::map<int, ResultsSwimmer> readEventSwimmers(dao::Database& db, int eventNo);

// Every relay team that sits in a seat of the event, by number.
std::map<int, ResultsTeam> readEventTeams(dao::Database& db, int eventNo);

} // namespace exchange
