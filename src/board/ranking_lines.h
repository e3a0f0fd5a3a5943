#pragma once
// One event's stored results over all its heats, read once, and the 66-byte ranking lines
// the event scoreboard screen lists before anything goes to the board.
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace dao {
class Database;
}

namespace board {

// A result row with what the lines need of its swimmer or relay team.
struct EventResultRow {
    int entrant = 0;     // swimmer number, or the team number of a relay
    QString goal;        // 9 bytes
    int heat = 0;
    int lane = 0;
    int status = 0;      // 0 normal, 1 withdrawn, 2 disqualified, 3 retired, 4 open swim
    int failedLeg = 0;   // the disqualified leg of a relay
    QString recordMark;  // 新記録電光マーク, 10 bytes
    QString reasonMark;  // 棄権電光マーク, 10 bytes
    bool found = false;  // the number is in the register
    QString name;        // 氏名 or チーム名
    QString kana;        // カナ or ヨミガナ
    int mainAffiliation = 4;
    std::array<QString, 4> affiliation;     // 1..3
    std::array<QString, 4> affiliationKana; // 1..3
};

struct EventResultQuery {
    int event = 0;
    int classNo = 0; // above 0 (with class division): only this class's rows
    bool relay = false;
    std::optional<int> heat = std::nullopt; // when set: only this heat's rows
};

// The event's rows by status, goal text, heat and lane (throws dao::DaoError).
std::vector<EventResultRow> loadEventResults(dao::Database& db, const EventResultQuery& query);

// Display options of the screen: all places, places up to N, the first N lines.
enum DisplayOption { kShowAll = 1, kShowPlacesUpTo = 2, kShowFirstLines = 3 };

// N of an option from its box: 990 for all, and for a blank N or one below 1.
int displayLimit(int option, const QString& limitText);

struct RankingList {
    QStringList lines;
    // Under places up to N: the lines within those places when a later line ended the
    // list; 0 otherwise (the board then pages every row).
    int placeLimitLines = 0;
};

// The ranking lines of the rows; defaultAffiliation stands for a main affiliation of 4.
RankingList rankingList(const std::vector<EventResultRow>& rows, bool relay, int defaultAffiliation, int option,
                        const QString& limitText);

// The main affiliation a row shows: 4 (or blank) means the meet's default.
int shownAffiliation(const EventResultRow& row, int defaultAffiliation);

// The row's name block as the result lists show it: blank in its shape when the number is
// not in the register.
QString resultNameBlock(const EventResultRow& row, bool relay, int defaultAffiliation);

} // namespace board
