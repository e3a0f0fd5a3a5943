/*
 * Reads and changes the events of プログラム by event number; compacting also changes the heat rows in
 * 記録マスター. Public writers open a transaction, while addEvent, writeFields and lowerNumbers open
 * none and rely on their caller for it. Where a new row goes is decided beforehand and handed to
 * placeEvent as a Placement. compactEventNumbers changes both tables under one commit, so their
 * numbers move together.
 */
#include "setup/programme_store.h"

#include "common/rows_read.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "setup/renumber.h"

namespace setup {

namespace {

const QString kProgramme = QStringLiteral("プログラム");
const QString kHeats = QStringLiteral("記録マスター");

StoredEvent eventFrom(const dao::Recordset& rs)
{
    const auto f = [&](const char* name) { return rs.field(QString::fromUtf8(name)); };
    return {f("競技番号"), f("印刷用番号"), f("性別"), f("種目"), f("距離"),
            f("予決"),     f("組"),       f("クラス番号"), f("日付"), f("時間")};
}

QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// The key 競技番号 is left out: callers set it only on a new row, and an edited row keeps the one it
// was found by.
void writeFields(dao::Recordset& rs, const ProgrammeRow& row)
{
    const auto set = [&](const char* name, const QVariant& value) { rs.setField(QString::fromUtf8(name), value); };
    set("印刷用番号", row.printedNumber);
    set("性別", row.sex);
    set("種目", row.stroke);
    set("距離", row.distance);
    set("予決", row.round);
    set("組", row.heats);
    set("クラス番号", row.classNo);
    set("日付", textOrNull(row.date));
    set("時間", textOrNull(row.time));
}

void addEvent(dao::Database& db, const ProgrammeRow& row)
{
    dao::Recordset rs = db.openRecordset(kProgramme, dao::RecordsetType::Table);
    rs.addNew();
    rs.setField(QStringLiteral("競技番号"), row.number);
    writeFields(rs, row);
    rs.update();
}

std::vector<int> eventNumbers(dao::Database& db)
{
    // A deny-write open, as the scan must see numbers no other terminal is changing.
    dao::Recordset rs = db.openRecordset(QStringLiteral("SELECT 競技番号 FROM プログラム ORDER BY 競技番号"),
                                         dao::RecordsetType::Snapshot, dao::RecordsetOption::DenyWrite);
    std::vector<int> numbers;
    for (; !rs.eof(); rs.moveNext())
        numbers.push_back(rs.field(0).toInt());
    return numbers;
}

// Lowers the key of every row from `from` on by `by`; the keys first go negative so that
// no row meets another's key on the way, whatever order the rows are visited in.
void lowerNumbers(dao::Database& db, const QString& table, int from, int by)
{
    // With from 7 and by 3, keys 7 and 8 become -4 and -5 here, then 4 and 5 below. The second
    // statement turns each negative key, so the table must hold none beforehand, and the keys from
    // - by to from - 1 must be free.
    db.execute(QStringLiteral("UPDATE %1 SET 競技番号 = -(競技番号 - ?) WHERE 競技番号 >= ?").arg(table), {by, from});
    db.execute(QStringLiteral("UPDATE %1 SET 競技番号 = -競技番号 WHERE 競技番号 < 0").arg(table));
}

} // namespace

std::vector<StoredEvent> readProgramme(dao::Database& db)
{
    dao::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM プログラム ORDER BY 競技番号"),
                                         dao::RecordsetType::Snapshot);
    std::vector<StoredEvent> events;
    for (; !rs.eof(); rs.moveNext())
        events.push_back(eventFrom(rs));
    return events;
}

std::optional<StoredEvent> readEvent(dao::Database& db, int number)
{
    dao::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM プログラム WHERE 競技番号 = ?"),
                                         dao::RecordsetType::Snapshot, 0, {number});
    if (rs.eof())
        return std::nullopt;
    return eventFrom(rs);
}

std::optional<int> findEqualEvent(dao::Database& db, const ProgrammeRow& row)
{
    // The row's own number is excluded so that saving an event again does not find itself; of
    // several matches the lowest number comes back.
    dao::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT 競技番号 FROM プログラム WHERE 性別 = ? AND 種目 = ? AND 距離 = ? AND 予決 = ? "
                       "AND クラス番号 = ? AND 競技番号 <> ? ORDER BY 競技番号"),
        dao::RecordsetType::Snapshot, 0, {row.sex, row.stroke, row.distance, row.round, row.classNo, row.number});
    if (rs.eof())
        return std::nullopt;
    return rs.field(0).toInt();
}

void saveEvent(dao::Workspace& ws, dao::Database& db, const ProgrammeRow& row, common::UnreadOverwrite& guard)
{
    dao::Transaction transaction(ws);
    dao::Recordset rs = db.openRecordset(kProgramme, dao::RecordsetType::Table);
    rs.setIndex(QStringLiteral("PrimaryKey"));
    rs.seek(QStringLiteral("="), row.number);
    if (rs.noMatch()) {
        rs.addNew();
        rs.setField(QStringLiteral("競技番号"), row.number);
    } else {
        // Reached only when the number is taken. If the guard throws, the row is still unedited
        // and the commit is not reached.
        guard.beforeOverwrite();
        rs.edit();
    }
    writeFields(rs, row);
    rs.update();
    transaction.commit();
}

bool deleteEvent(dao::Workspace& ws, dao::Database& db, int number)
{
    dao::Transaction transaction(ws);
    db.execute(QStringLiteral("DELETE FROM プログラム WHERE 競技番号 = ?"), {number});
    const bool deleted = db.recordsAffected() > 0;
    transaction.commit();
    return deleted;
}

void placeEvent(dao::Workspace& ws, dao::Database& db, const Placement& placement, ProgrammeRow row)
{
    if (placement.kind == Placement::Kind::Refused)
        return;
    dao::Transaction transaction(ws);
    // The run has to move before the row is added, or the new key would meet an existing one.
    // Number 2 with bound 4 moves rows 2 and 3 to 3 and 4, leaving 2 free.
    if (placement.kind == Placement::Kind::Renumber)
        shiftRunUp(db, kProgramme, QStringLiteral("競技番号"), placement.number, placement.bound);
    row.number = placement.number;
    addEvent(db, row);
    transaction.commit();
}

void compactEventNumbers(dao::Workspace& ws, dao::Database& db)
{
    {
        // Refused while another terminal has the heat table open for writing.
        dao::Recordset probe = db.openRecordset(kHeats, dao::RecordsetType::Table, dao::RecordsetOption::DenyWrite);
    }
    // The probe's own block closes it before the changes start, and a refusal there leaves both
    // tables as they were.
    dao::Transaction transaction(ws);
    // Numbers are read afresh each round, as closing one gap moves the later rows: 1, 2, 5, 6, 9
    // becomes 1, 2, 3, 4, 7, and then 7 becomes 5. An empty or unbroken programme ends the loop at
    // once.
    while (const auto gap = firstGap(eventNumbers(db))) {
        const int size = gap->next - gap->first;
        lowerNumbers(db, kProgramme, gap->next, size);
        // Heat rows numbered inside the gap have no event in the programme. They go before the
        // heat table is lowered, as the rows moving down take over their numbers.
        db.execute(QStringLiteral("DELETE FROM 記録マスター WHERE 競技番号 >= ? AND 競技番号 < ?"),
                   {gap->first, gap->next});
        lowerNumbers(db, kHeats, gap->next, size);
    }
    transaction.commit();
}

bool heatRowsExist(dao::Database& db)
{
    // One row answers the question, so no more are fetched.
    dao::Recordset rs = db.openRecordset(QStringLiteral("SELECT 1 FROM 記録マスター LIMIT 1"),
                                         dao::RecordsetType::Snapshot);
    return !rs.eof();
}

} // namespace setup
