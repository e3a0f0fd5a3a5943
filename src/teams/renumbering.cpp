#include "teams/renumbering.h"

#include "common/conversion.h"
#include "platform/dao/database.h"
#include "platform/dao/row_reader.h"
#include "platform/dao/workspace.h"

#include <array>
#include <optional>

namespace teams {

namespace {

constexpr int kMaxAffiliation = 9999;

QString text16(const QVariant& value) { return FNC_FieldConv(value, kFieldFixedText, 16).toString(); }
bool blank(const QString& text) { return text.trimmed().isEmpty() && !text.contains(QChar(0x3000)); }

// The swimmers planned as they are read, a row at a time: a swimmer's unused slots are never
// decoded and no row is kept, only the plan. Each statement's first step waits, as any read,
// for a lock another terminal holds. A 10000th name ends the read. False when there is no
// swimmer.
bool readSwimmers(dao::Database& db, RenumberPlanner& planner)
{
    // Slot k's name is column 1 + k, its kana column 4 + k.
    dao::RowReader rows = db.readRows(
        QStringLiteral("SELECT 選手番号, 主所属, 所属名称1, 所属名称2, 所属名称3, 所属名称1カナ, 所属名称2カナ, 所属名称3カナ "
                       "FROM 選手マスター ORDER BY 選手番号"));
    bool any = false;
    while (!planner.tooMany() && rows.next()) {
        any = true;
        const int slot = planner.usedSlot(rows.value(1));
        if (slot != 0)
            planner.addSwimmer(rows.value(0).toInt(), slot, rows.value(1 + slot), [&] { return rows.value(4 + slot); });
    }
    return any;
}

void readTeams(dao::Database& db, RenumberPlanner& planner)
{
    dao::RowReader rows = db.readRows(QStringLiteral("SELECT チーム番号, チーム名 FROM チームマスター ORDER BY チーム番号"));
    while (rows.next())
        planner.addTeam(rows.value(0).toInt(), rows.value(1));
}

} // namespace

int RenumberPlanner::usedSlot(const QVariant& mainSlot) const
{
    const int slot = FNC_FieldConv(mainSlot, kFieldInteger, 0).toInt();
    if (slot >= 1 && slot <= 3)
        return slot;
    if (slot == 4 && meetDefaultSlot_ >= 1 && meetDefaultSlot_ <= 3)
        return meetDefaultSlot_;
    return 0;
}

void RenumberPlanner::addSwimmer(int number, int slot, const QVariant& name, const std::function<QVariant()>& kana)
{
    if (plan_.tooMany)
        return;
    const QString name16 = text16(name);
    if (blank(name16))
        return;
    auto found = byName_.find(name16);
    if (found == byName_.end()) {
        const int affiliation = static_cast<int>(plan_.affiliations.size()) + 1;
        if (affiliation > kMaxAffiliation) {
            plan_.tooMany = true;
            return;
        }
        plan_.affiliations.push_back({affiliation, name16, text16(kana())});
        found = byName_.emplace(name16, affiliation).first;
    }
    plan_.swimmers.push_back({number, slot, found->second});
}

void RenumberPlanner::addTeam(int number, const QVariant& name)
{
    const QString name16 = text16(name);
    if (blank(name16))
        return;
    const auto found = byName_.find(name16);
    plan_.teams.push_back({number, found == byName_.end() ? 0 : found->second});
}

std::optional<RenumberPlan> readRenumbering(dao::Database& db, int meetDefaultSlot)
{
    RenumberPlanner planner(meetDefaultSlot);
    if (!readSwimmers(db, planner))
        return std::nullopt;
    if (!planner.tooMany())
        readTeams(db, planner);
    return planner.take();
}

void storeRenumbering(dao::Database& db, const RenumberPlan& plan)
{
    // Prepared once each: the lock is held for these writes, tens of thousands of rows on a
    // large meet.
    db.execute(QStringLiteral("DELETE FROM 所属"));
    dao::RowWriter affiliations = db.rowWriter(QStringLiteral("INSERT INTO 所属 (所属番号, 所属名, ヨミガナ) VALUES (?, ?, ?)"));
    for (const auto& affiliation : plan.affiliations) {
        affiliations.setInteger(0, affiliation.number);
        affiliations.setValue(1, affiliation.name);
        affiliations.setValue(2, affiliation.kana);
        affiliations.run();
    }
    std::array<std::optional<dao::RowWriter>, 3> slotWriters;
    for (const auto& write : plan.swimmers) {
        std::optional<dao::RowWriter>& slot = slotWriters.at(static_cast<size_t>(write.slot - 1));
        if (!slot)
            slot = db.rowWriter(QStringLiteral("UPDATE 選手マスター SET 所属%1 = ? WHERE 選手番号 = ?").arg(write.slot));
        slot->setInteger(0, write.affiliation);
        slot->setInteger(1, write.swimmer);
        slot->run();
    }
    dao::RowWriter teamWriter = db.rowWriter(QStringLiteral("UPDATE チームマスター SET 所属番号 = ? WHERE チーム番号 = ?"));
    for (const auto& write : plan.teams) {
        teamWriter.setInteger(0, write.affiliation);
        teamWriter.setInteger(1, write.team);
        teamWriter.run();
    }
}

namespace {

// Why a plan is not stored, if it is not.
std::optional<RenumberOutcome> refusal(const std::optional<RenumberPlan>& plan)
{
    if (!plan)
        return RenumberOutcome::NoSwimmers;
    if (plan->tooMany)
        return RenumberOutcome::TooMany;
    return std::nullopt;
}

} // namespace

RenumberOutcome renumberAffiliations(dao::Workspace& ws, dao::Database& db, int meetDefaultSlot)
{
    // Read and planned before the write lock is taken, so that the lock is held for the writes
    // alone; planned again under the lock when another terminal has written the meet since (a
    // save it waited for included), as the plan must match the swimmers it rewrites.
    const qint64 read = db.changeMark();
    std::optional<RenumberPlan> plan = readRenumbering(db, meetDefaultSlot);
    if (const auto refused = refusal(plan))
        return *refused;
    dao::Transaction transaction(ws);
    if (db.changeMark() != read) {
        plan = readRenumbering(db, meetDefaultSlot);
        if (const auto refused = refusal(plan))
            return *refused;
    }
    storeRenumbering(db, *plan);
    transaction.commit();
    return RenumberOutcome::Done;
}

} // namespace teams
