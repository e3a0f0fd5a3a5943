#pragma once
// The numbers 記録マスター gives seats (and so results) to. An import that hands numbers out
// from a start number gives none of them to another swimmer or team: the seats, results and
// relay legs stored under the number would pass to the newcomer.

#include <QString>

#include <unordered_set>

namespace dao {
class Database;
}

namespace exchange {

enum class Entrant { Swimmer, Team };

class ResultNumbers {
public:
    ResultNumbers() = default; // holds none
    // Swimmers: seats of individual events and relay legs. Teams: seats of relay events.
    // A seat of an event no longer in the programme counts for both.
    ResultNumbers(dao::Database& db, Entrant entrant);

    bool holds(int number) const { return numbers_.count(number) != 0; }

private:
    std::unordered_set<int> numbers_;
};

// The numbers an import may not hand out: those holding results when it numbers from a
// start number, none when it keeps the file's own numbers (the file names the entrant the
// number belongs to, and updates it).
ResultNumbers heldNumbers(dao::Database& db, Entrant entrant, bool fromStartNumber);

// What the partner import logs for a swimmer it leaves out so.
QString heldNumberReason();

} // namespace exchange
