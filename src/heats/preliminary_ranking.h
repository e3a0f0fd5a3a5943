#pragma once
// The ranking of a preliminary from which its finals are filled: the valid results in
// order, the withdrawals taken out, tie marks set and the ranking cut to the lines wanted.
// Reading is one query; ranking and the withdrawal candidates are pure functions.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace dao {
class Database;
}

namespace heats {

// Lines a ranking may hold at most, however far a tie at the cut reaches.
constexpr int kMaxRankingLines = 30;
// Withdrawal candidates offered at most.
constexpr int kMaxWithdrawalCandidates = 30;

// One valid result of the preliminary.
struct PreliminaryResult {
    int event = 0;
    int heat = 0;
    int lane = 0;
    int number = 0;              // swimmer, or relay team
    std::array<int, 4> legs{};   // relay legs, 0 in individual events
    QString goal;                // 9 characters, the 8th-place mark normalised
    QString tieKey;              // the stored goal with a blank 8th place read as "0"
    QString name;                // 12 bytes, blanks when the swimmer or team is not found
    int classNo = 0;             // the row's class, else the preliminary's
};

// A result with its place in the final ranking.
struct RankingLine : PreliminaryResult {
    QString tieMark = QStringLiteral("  "); // "*a", "*b", ... for equal times, else 2 blanks
};

struct PreliminaryQuery {
    int eventNo = 0;
    bool relay = false;                // names from the relay teams
    std::optional<int> classNo;        // only the rows of this class
    int preliminaryClassNo = 0;        // class of a row whose own class is empty
};

// The valid results of the preliminary, best first (by the stored goal, then heat, then
// lane): status 0, a goal with a time other than "99:99.99", a number of 1 or more.
std::vector<PreliminaryResult> readPreliminaryResults(dao::Database& db, const PreliminaryQuery& query);

// Ranking lines wanted: 2n + 3 with a B final, n + 2 without (n usable final lanes).
int rankingLinesWanted(int usableFinalLanes, bool bFinal);

// The withdrawn numbers are taken out first, so they never leave a qualifier outside the
// cut; then equal times are marked, one letter per group; then the ranking is cut after
// `maxLines`, going on while the next line ties with the last one kept, up to 30 lines.
std::vector<RankingLine> rankForFinals(const std::vector<PreliminaryResult>& results, int maxLines,
                                       const std::vector<int>& withdrawn);

// The first 30 results as the withdrawal list shows them: the number right-aligned in 5,
// a blank, the name, a blank, the goal.
QStringList withdrawalCandidates(const std::vector<PreliminaryResult>& results);

// The ranking line of a number, nullptr when the number is not ranked.
const RankingLine* findRanked(const std::vector<RankingLine>& ranking, int number);

} // namespace heats
