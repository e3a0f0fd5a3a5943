/*
 * Reads, writes and deletes relay teams through one long-lived table recordset, which the
 * constructor opens by way of refresh. Lookups and writes to a stored team position that shared
 * recordset by seek and then work on its current record, so nothing may move it between the two
 * steps. List reads walk it from the first record. A placement writes through a second recordset
 * and then reopens the shared one. Seats are looked up by plain queries on the heat sheet rows,
 * which deletion uses to refuse a team still in use.
 */
#include "teams/team_table.h"

#include "common/rows_read.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "setup/renumber.h"

namespace teams {

namespace {

const QString kTeams = QStringLiteral("チームマスター");
const QString kNumber = QStringLiteral("チーム番号");

StoredTeam teamFrom(const dao::Recordset& rs)
{
    const auto f = [&](const char* name) { return rs.field(QString::fromUtf8(name)); };
    return {f("チーム番号"), f("チーム名"), f("ヨミガナ"), f("所属番号"), f("加盟団体番号"), f("学校"),
            f("クラス番号"), f("種目"),     f("距離"),     f("性別"),     f("エントリータイム")};
}

// Leaves the new record pending: the caller still has to fill the values and call update.
void addWithoutLegs(dao::Recordset& rs, int number)
{
    rs.addNew();
    rs.setField(QStringLiteral("チーム番号"), number);
    for (const char* leg : {"第1泳者", "第2泳者", "第3泳者", "第4泳者"})
        rs.setField(QString::fromUtf8(leg), 0);
}

// Needs a record already opened by addNew or edit, and does not store it. An unset stroke or
// distance skips its field, so an overwritten team keeps the old one.
void writeValues(dao::Recordset& rs, const TeamValues& values)
{
    const auto set = [&](const char* name, const QVariant& value) { rs.setField(QString::fromUtf8(name), value); };
    set("所属番号", values.affiliation);
    set("チーム名", values.name);
    set("加盟団体番号", values.body);
    set("学校", values.school);
    set("クラス番号", values.classNo);
    set("ヨミガナ", values.reading);
    if (values.stroke)
        set("種目", *values.stroke);
    if (values.distance)
        set("距離", *values.distance);
    set("性別", values.sex);
    set("エントリータイム", values.entryTime);
}

} // namespace

StepRunner plainSteps()
{
    return [](const std::function<void()>& action, dao::Recordset*) { action(); };
}

TeamTable::TeamTable(dao::Workspace& ws, std::shared_ptr<dao::Database> db) : ws_(ws), db_(std::move(db))
{
    refresh();
}

void TeamTable::refresh()
{
    rs_ = db_->openRecordset(kTeams, dao::RecordsetType::Table);
    // seek searches the current index, so a reopened recordset needs it set again before find,
    // registerTeam or deleteTeam can work.
    rs_.setIndex(QStringLiteral("PrimaryKey"));
    rs_.setLockEdits(false);
}

int TeamTable::count()
{
    return rs_.recordCount();
}

std::vector<int> TeamTable::numbers()
{
    std::vector<int> result;
    // An empty table has no first record to move to, so this returns before moveFirst; page does
    // the same.
    if (count() == 0)
        return result;
    for (rs_.moveFirst(); !rs_.eof(); rs_.moveNext())
        result.push_back(rs_.field(kNumber).toInt());
    return result;
}

std::optional<StoredTeam> TeamTable::find(int number)
{
    rs_.seek(QStringLiteral("="), number);
    if (rs_.noMatch())
        return std::nullopt;
    return teamFrom(rs_);
}

std::vector<StoredTeam> TeamTable::page(int top, int rows)
{
    std::vector<StoredTeam> result;
    if (count() == 0)
        return result;
    rs_.moveFirst();
    // Skips top - 1 records: top 1 skips none, top 9 skips eight. A top past the end leaves the
    // result empty.
    for (int i = 1; i < top && !rs_.eof(); ++i)
        rs_.moveNext();
    for (; !rs_.eof() && static_cast<int>(result.size()) < rows; rs_.moveNext())
        result.push_back(teamFrom(rs_));
    return result;
}

int TeamTable::ordinal(int number)
{
    const std::vector<int> all = numbers();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i] == number)
            return static_cast<int>(i) + 1;
    }
    // Falls back to the last position for an unknown number, which is 0 in an empty table.
    return static_cast<int>(all.size());
}

void TeamTable::registerTeam(int number, const TeamValues& values, const StepRunner& step, common::UnreadOverwrite& guard)
{
    dao::Transaction transaction(ws_);
    rs_.seek(QStringLiteral("="), number);
    if (rs_.noMatch()) {
        addWithoutLegs(rs_, number);
    } else {
        // The guard runs before edit opens the record, so a refusal thrown here leaves no pending
        // edit behind.
        step([&] { guard.beforeOverwrite(); }, nullptr);
        rs_.edit();
    }
    writeValues(rs_, values);
    try {
        // The recordset is handed to the step along with the action, so that the step can requery
        // it before repeating the update.
        step([&] { rs_.update(); }, &rs_);
    } catch (...) {
        // A failed update can leave the add or edit pending on the shared recordset, where it
        // would disturb the next operation. It is dropped only if still open, and the error goes
        // on to the caller with the transaction uncommitted.
        if (rs_.editMode() != dao::EditMode::None)
            rs_.cancelUpdate();
        throw;
    }
    transaction.commit();
}

void TeamTable::placeTeam(const Placement& placement, const TeamValues& values)
{
    if (placement.kind == Placement::Kind::Refused)
        return;
    {
        dao::Transaction transaction(ws_);
        // The shift comes first because it frees placement.number for the team added below; in the
        // other order the two would share a key.
        if (placement.kind == Placement::Kind::Renumber)
            setup::shiftRunUp(*db_, kTeams, kNumber, placement.number, placement.bound);
        dao::Recordset added = db_->openRecordset(kTeams, dao::RecordsetType::Table);
        addWithoutLegs(added, placement.number);
        writeValues(added, values);
        added.update();
        transaction.commit();
    }
    // Runs after the inner block has ended the transaction and released its recordset, so the
    // shared recordset shows the new team and the shifted numbers.
    refresh();
}

TeamTable::DeleteOutcome TeamTable::deleteTeam(int number, const std::function<bool(int)>& confirm)
{
    rs_.seek(QStringLiteral("="), number);
    if (rs_.noMatch())
        return DeleteOutcome::NotFound;
    if (!teamSeats(*db_, number).empty())
        return DeleteOutcome::HoldsSeats;
    // The question concerns the record rs_ stands on, and deleteRecord later removes that same
    // record without a new seek. The callback must therefore not move or refresh the recordset.
    if (!confirm(rs_.field(kNumber).toInt()))
        return DeleteOutcome::Cancelled;
    dao::Transaction transaction(ws_);
    if (!teamSeats(*db_, number).empty())
        return DeleteOutcome::HoldsSeats; // seated by another terminal while asked
    try {
        rs_.deleteRecord();
    } catch (const dao::DaoError& error) {
        // A record that is already gone is the result wanted, so the code goes on to commit; other
        // errors leave without a commit.
        if (error.number() != dao::err::RecordDeleted)
            throw;
    }
    transaction.commit();
    return DeleteOutcome::Deleted;
}

std::vector<HeldSeat> teamSeats(dao::Database& db, int number)
{
    // The double negative keeps rows whose event is missing from the programme: only an event
    // listed there with a stroke other than the two relay kinds is excluded, since its 選手番号 is not
    // a team number.
    dao::RowReader rows = db.readRows(
        QStringLiteral("SELECT 競技番号, 組, 水路 FROM 記録マスター r WHERE 選手番号 = ? AND NOT EXISTS (SELECT 1 FROM "
                       "プログラム p WHERE p.競技番号 = r.競技番号 AND p.種目 NOT IN ('リレー', 'メドレーリレー')) "
                       "ORDER BY 競技番号, 組, 水路"),
        {number});
    std::vector<HeldSeat> seats;
    while (rows.next())
        seats.push_back({rows.value(0).toInt(), rows.value(1).toInt(), rows.value(2).toInt(), 0});
    return seats;
}

// The range is half open: ?1 = 5 and ?2 = 8 match teams 5, 6 and 7. Unlike teamSeats, the inner
// join counts only events still in the programme.
const std::vector<QString>& teamReferences()
{
    static const std::vector<QString> references{
        QStringLiteral("SELECT 1 FROM 記録マスター AS r INNER JOIN プログラム AS p ON p.競技番号 = r.競技番号 "
                       "WHERE p.種目 IN ('リレー', 'メドレーリレー') AND r.選手番号 >= ?1 AND r.選手番号 < ?2")};
    return references;
}

} // namespace teams
