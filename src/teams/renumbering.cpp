#include "teams/renumbering.h"

#include "common/conversion.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"

#include <array>
#include <optional>
#include <unordered_map>

namespace teams {

namespace {

constexpr int kMaxAffiliation = 9999;

QString text16(const QVariant& value) { return FNC_FieldConv(value, kFieldFixedText, 16).toString(); }
bool blank(const QString& text) { return text.trimmed().isEmpty() && !text.contains(QChar(0x3000)); }

int usedSlot(const QVariant& mainSlot, int meetDefaultSlot)
{
    const int slot = FNC_FieldConv(mainSlot, kFieldInteger, 0).toInt();
    if (slot >= 1 && slot <= 3)
        return slot;
    if (slot == 4 && meetDefaultSlot >= 1 && meetDefaultSlot <= 3)
        return meetDefaultSlot;
    return 0;
}

std::vector<SwimmerSlots> readSwimmers(dao::Database& db)
{
    dao::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT 選手番号, 主所属, 所属名称1, 所属名称2, 所属名称3, 所属名称1カナ, 所属名称2カナ, 所属名称3カナ "
                       "FROM 選手マスター ORDER BY 選手番号"),
        dao::RecordsetType::Snapshot);
    std::vector<SwimmerSlots> swimmers;
    for (; !rs.eof(); rs.moveNext())
        swimmers.push_back({rs.field(0).toInt(), rs.field(1), {rs.field(2), rs.field(3), rs.field(4)},
                            {rs.field(5), rs.field(6), rs.field(7)}});
    return swimmers;
}

std::vector<TeamName> readTeams(dao::Database& db)
{
    dao::Recordset rs = db.openRecordset(QStringLiteral("SELECT チーム番号, チーム名 FROM チームマスター ORDER BY チーム番号"),
                                         dao::RecordsetType::Snapshot);
    std::vector<TeamName> teams;
    for (; !rs.eof(); rs.moveNext())
        teams.push_back({rs.field(0).toInt(), rs.field(1)});
    return teams;
}

} // namespace

RenumberPlan planRenumbering(const std::vector<SwimmerSlots>& swimmers, const std::vector<TeamName>& teams,
                             int meetDefaultSlot)
{
    RenumberPlan plan;
    std::unordered_map<QString, int> byName;
    for (const SwimmerSlots& swimmer : swimmers) {
        const int slot = usedSlot(swimmer.mainSlot, meetDefaultSlot);
        if (slot == 0)
            continue;
        const QString name = text16(swimmer.names[slot - 1]);
        if (blank(name))
            continue;
        auto found = byName.find(name);
        if (found == byName.end()) {
            const int number = static_cast<int>(plan.affiliations.size()) + 1;
            if (number > kMaxAffiliation) {
                plan.tooMany = true;
                return plan;
            }
            plan.affiliations.push_back({number, name, text16(swimmer.kanas[slot - 1])});
            found = byName.emplace(name, number).first;
        }
        plan.swimmers.push_back({swimmer.number, slot, found->second});
    }
    for (const TeamName& team : teams) {
        const QString name = text16(team.name);
        if (blank(name))
            continue;
        const auto found = byName.find(name);
        plan.teams.push_back({team.number, found == byName.end() ? 0 : found->second});
    }
    return plan;
}

std::optional<RenumberPlan> readRenumbering(dao::Database& db, int meetDefaultSlot)
{
    const std::vector<SwimmerSlots> swimmers = readSwimmers(db);
    if (swimmers.empty())
        return std::nullopt;
    return planRenumbering(swimmers, readTeams(db), meetDefaultSlot);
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
