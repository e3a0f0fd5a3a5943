#pragma once
// The relay team table as the team screen works on it: one table recordset on
// チームマスター in number order, read again on every redraw, edited optimistically, so
// that a team another terminal changed after it was shown surfaces as a write conflict
// (3197) or a deleted row (3167). Database errors are thrown (dao::DaoError).

#include "common/held_seats.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "teams/placement_rules.h"
#include "teams/team_rules.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace common {
class UnreadOverwrite;
} // namespace common

namespace dao {
class Database;
class Workspace;
} // namespace dao

namespace teams {

// Runs one database step; the screen passes the error convention's step (whose Yes to
// the overwrite question repeats it), tests a plain call.
using StepRunner = std::function<void(const std::function<void()>& action, dao::Recordset* requery)>;
StepRunner plainSteps();

struct StoredTeam {
    QVariant number, name, reading, affiliation, body, school, classNo, stroke, distance, sex, entryTime;
};

class TeamTable {
public:
    // Keeps the meet's database object it was made on: a screen's run that opens the meet again
    // (the transfers, the imports) leaves this one closed, and its reads then say so (3420).
    TeamTable(dao::Workspace& ws, std::shared_ptr<dao::Database> db);

    // Reads the table again (what other terminals wrote becomes visible).
    void refresh();
    // False once the database object it was made on has been closed (the meet opened again).
    bool databaseOpen() const { return db_->isOpen(); }
    int count();
    std::vector<int> numbers();
    std::optional<StoredTeam> find(int number);
    // Up to `rows` teams from the team at 1-based position `top` in number order.
    std::vector<StoredTeam> page(int top, int rows);
    // 1-based position of the team in number order; the count when none holds it.
    int ordinal(int number);

    // Register: adds the team (legs 0) or overwrites the stored one, in one transaction. A
    // stored team passes the screen's guard first, in a step: one the screen could not read
    // is asked about as a change another terminal made (3197).
    void registerTeam(int number, const TeamValues& values, const StepRunner& step, common::UnreadOverwrite& guard);
    // Placement: the run moves up and the team is added, in one transaction. Nothing is
    // written for a refused placement.
    void placeTeam(const Placement& placement, const TeamValues& values);
    // Delete after `confirm` agreed (asked outside the transaction); a team another
    // terminal deleted meanwhile counts as deleted. A team holding a seat of the heat
    // sheets is not deleted, checked before the question and again in the transaction:
    // whoever is registered under its number next would take over the seat and its result.
    enum class DeleteOutcome { NotFound, Cancelled, Deleted, HoldsSeats };
    DeleteOutcome deleteTeam(int number, const std::function<bool(int)>& confirm);

    dao::Recordset& recordset() { return rs_; }

private:
    dao::Workspace& ws_;
    std::shared_ptr<dao::Database> db_;
    dao::Recordset rs_;
};

// Every seat the team number holds in 記録マスター: a lane or reserve place of a relay event
// (or of an event no longer in the programme), in event, heat and lane order.
std::vector<HeldSeat> teamSeats(dao::Database& db, int number);

// Relay seats of the heat sheets hold team numbers (the placement question).
const std::vector<QString>& teamReferences();

} // namespace teams
