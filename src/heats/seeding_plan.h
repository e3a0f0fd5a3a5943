#pragma once
// One event's preliminary seeding, apart from its questions: the entries in seeding order,
// the lanes, the heats and the seats, then all of it written in one transaction.

#include "heats/heat_rows.h"
#include "heats/seat_distribution.h"

#include <QString>

#include <vector>

namespace dao {
class Database;
}

namespace heats {

// The operator's choices (gYosenOpt 1 to 6).
struct SeedingChoices {
    SeedMethod method = SeedMethod::Simple;
    bool equalise = false;       // 数平均化 "行う"
    bool printStartList = true;  // "印刷する"
    bool byNumber = false;       // 優先順位 "登録No.順" (自由設定 only)
    bool laneOrder = false;      // 組内優先 "水路順"
    bool lastHeatFirst = false;  // 開始組 "最終組"
};

// Several classes seeded together (with class division only).
struct ClassChoice {
    bool multiClass = false;   // 複数クラス指定 ticked: seats take each entry's own class
    std::vector<int> classes;  // the chosen classes in the order chosen
    bool byPriority = false;   // 優先順あり: the classes one after another in that order
};

// The event as the current-event record holds it.
struct SeedEvent {
    int number = 0;
    int sex = 0;
    int distanceCode = 0;
    int strokeCode = 0; // 6 and 7 are relays
    int classNo = 0;
    int round = 1;      // round code: 1 予選, 2 タイム決勝, 3 and up the finals and swim-offs
    bool timedFinal() const { return round == 2; }
    bool relay() const { return strokeCode >= 6; }
    bool operator==(const SeedEvent&) const = default;
};

// The meet settings the seeding reads.
struct LaneSettings {
    int lanes = 8;            // 使用水路予選, for timed finals as well
    QString seedingUse;       // character i "2": lane box i is not used for seeding
    int minPerHeat = 0;       // 組内最少人数
    bool classDivision = false;
    int timedFinalLanes = 0;  // 使用水路タイム決勝, the lanes a timed final's heat sheet shows
};

// The lanes the event's heat sheet shows: the seeded lanes, for a timed final at least its
// own lanes. A re-seed keeps the rows of those lanes, so that none filled by hand is lost.
int sheetLanes(const SeedEvent& event, const LaneSettings& lanes);

struct SeedEntry {
    int number = 0; // swimmer or relay team
    int classNo = 0;
    QVariant entryTime;
    bool operator==(const SeedEntry&) const = default;
};

// The entries of the event in seeding order (withdrawn entries and numbers below 1 left
// out), one query with every value bound. At most `limit` are returned; the numbers of
// the rest go to `beyond`.
std::vector<SeedEntry> readSeedEntries(dao::Database& db, const SeedEvent& event, const ClassChoice& classes,
                                       bool classDivision, bool byNumber, int limit, std::vector<int>& beyond);

struct SeedingPlan {
    int usableLanes = 0;
    int heats = 0;
    std::vector<Seat> seats;      // every lane of every heat
    std::vector<int> notSeated;   // entrants without a seat
};

DistributionInput distributionInput(const LaneSettings& lanes, const SeedingChoices& choices, int entries);

SeedingPlan planSeats(const std::vector<SeedEntry>& entries, const SeedEvent& event, const LaneSettings& lanes,
                      const SeedingChoices& choices, const ClassChoice& classes);

void writeHeatCount(dao::Database& db, int eventNo, int heats);

// The heat count into `プログラム` and the seats into `記録マスター`, clearing no stored
// result (false when the seats would: the seats are then left unwritten); the caller holds
// the transaction.
bool writePlan(dao::Database& db, int eventNo, int lanes, const SeedingPlan& plan);

} // namespace heats
