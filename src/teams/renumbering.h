#pragma once
// Rebuilding the affiliation register from the affiliations the swimmers use: the plan
// (pure, over the rows read) and its application in one transaction.

#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

namespace dao {
class Database;
class Workspace;
} // namespace dao

namespace teams {

struct SwimmerSlots {
    int number = 0;
    QVariant mainSlot; // 主所属: 1 to 3, or 4 for the meet's default
    std::array<QVariant, 3> names;
    std::array<QVariant, 3> kanas;
};

struct TeamName {
    int number = 0;
    QVariant name;
};

struct RenumberPlan {
    struct Affiliation {
        int number;
        QString name; // 16 bytes, blanks included
        QString kana; // 16 bytes
    };
    struct SlotWrite {
        int swimmer;
        int slot; // 1 to 3
        int affiliation;
    };
    struct TeamWrite {
        int team;
        int affiliation; // 0 when no affiliation bears the team's name
    };
    std::vector<Affiliation> affiliations;
    std::vector<SlotWrite> swimmers;
    std::vector<TeamWrite> teams;
    bool tooMany = false; // more than 9999 different names
};

// Swimmers and teams in ascending number order; meetDefaultSlot is the meet's 選手使用所属.
RenumberPlan planRenumbering(const std::vector<SwimmerSlots>& swimmers, const std::vector<TeamName>& teams,
                             int meetDefaultSlot);

enum class RenumberOutcome { Done, NoSwimmers, TooMany };

// The plan over the swimmers and teams as stored; none when there is no swimmer.
std::optional<RenumberPlan> readRenumbering(dao::Database& db, int meetDefaultSlot);

// Writes a plan (not tooMany) inside the caller's transaction.
void storeRenumbering(dao::Database& db, const RenumberPlan& plan);

// Reads swimmers and teams, plans, and writes the register, the swimmers' used slots and
// the teams' affiliation numbers in one transaction; nothing is written unless Done. The
// transaction holds the write lock for the writes only, unless another terminal wrote the meet
// after the first reading: then it reads and plans again first.
// Database errors are thrown after the transaction is rolled back.
RenumberOutcome renumberAffiliations(dao::Workspace& ws, dao::Database& db, int meetDefaultSlot);

} // namespace teams
