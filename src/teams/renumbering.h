#pragma once
// Rebuilding the affiliation register from the affiliations the swimmers use: the plan
// (pure, made as the rows are read) and its application in one transaction.

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dao {
class Database;
class Workspace;
} // namespace dao

namespace teams {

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

// Builds the plan as the swimmers and then the teams are read, each in ascending number
// order: what it keeps is the plan and the names registered so far, never the rows.
class RenumberPlanner {
public:
    explicit RenumberPlanner(int meetDefaultSlot) : meetDefaultSlot_(meetDefaultSlot) {} // the meet's 選手使用所属

    // The slot (1 to 3) a swimmer whose 主所属 is `mainSlot` takes part with; 0 for none.
    int usedSlot(const QVariant& mainSlot) const;
    // A swimmer with a used slot, by that slot's name; `kana` gives the slot's kana and is
    // called only for a name not registered yet. Nothing more is planned once tooMany().
    void addSwimmer(int number, int slot, const QVariant& name, const std::function<QVariant()>& kana);
    // A team, after every swimmer.
    void addTeam(int number, const QVariant& name);

    bool tooMany() const { return plan_.tooMany; }
    RenumberPlan take() { return std::move(plan_); }

private:
    int meetDefaultSlot_;
    RenumberPlan plan_;
    std::unordered_map<QString, int> byName_; // 16-byte name -> its number
};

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
