/*
 * Reads, saves and deletes swimmers together with their entries, and finds the seats and relay
 * legs that hold them. The swimmer and entry statements take their columns from the field lists of
 * the record functions, which also read and set the values. saveSwimmer and deleteSwimmer do their
 * checks and writes inside one transaction and leave it uncommitted when they refuse. writeSwimmer
 * and rewriteEntries open none themselves and depend on that of their caller.
 */
#include "swimmers/swimmer_store.h"

#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/dao/row_reader.h"
#include "platform/dao/row_writer.h"
#include "platform/dao/workspace.h"

namespace swimmers {

namespace {

int entryRowCount(dao::Database& db, int number)
{
    // COUNT(*) returns one row even when nothing matches, so the field can be read without a
    // check.
    auto rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM エントリー WHERE 選手番号 = ?"),
                               dao::RecordsetType::Snapshot, 0, {number});
    return rs.field(0).toInt();
}

// A count of 3 gives "?, ?, ?".
QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype k = 0; k < count; ++k)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// Adds the swimmer's row, or overwrites every field of the registered one.
void writeSwimmer(dao::Database& db, const TSenshuRecord& record, bool registered)
{
    static const QString update = [] {
        QStringList sets;
        for (const QString& name : senshuFieldNames())
            sets << name + QStringLiteral(" = ?");
        return QStringLiteral("UPDATE 選手マスター SET ") + sets.join(QStringLiteral(", "))
               + QStringLiteral(" WHERE 選手番号 = ?");
    }();
    static const QString insert = QStringLiteral("INSERT INTO 選手マスター (")
                                  + senshuFieldNames().join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                                  + placeholders(senshuFieldNames().size()) + QLatin1Char(')');
    dao::RowWriter row = db.rowWriter(registered ? update : insert);
    SUB_SenshuRecWrite(row, record);
    // The UPDATE has one parameter more than the INSERT: the 22 fields take positions 0 to 21, and
    // the number for the WHERE clause takes 22.
    if (registered)
        row.setInteger(static_cast<int>(senshuFieldNames().size()), record.選手番号);
    row.run();
}

// Replaces all entries of the number instead of comparing them. The rows are inserted in the order
// of the vector, which readEntries gets back through rowid. The DELETE goes by the number passed
// in but each INSERT by the entry's own 選手番号, so the two must agree.
void rewriteEntries(dao::Database& db, int number, const std::vector<TEntryRecord>& entries)
{
    static const QString insert = QStringLiteral("INSERT INTO エントリー (")
                                  + entryFieldNames().join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                                  + placeholders(entryFieldNames().size()) + QLatin1Char(')');
    db.execute(QStringLiteral("DELETE FROM エントリー WHERE 選手番号 = ?"), {number});
    dao::RowWriter row = db.rowWriter(insert);
    for (const TEntryRecord& entry : entries) {
        // The one writer serves all rows; each pass sets all seven values, so nothing remains of
        // the entry before.
        SUB_EntryRecWrite(row, entry);
        row.run();
    }
}

bool sameStored(const std::optional<StoredSwimmer>& a, const std::optional<StoredSwimmer>& b)
{
    // Two absent swimmers count as the same, an absent and a present one as different. Entries are
    // compared in order, so the same entries in another order count as a change.
    if (!a || !b)
        return !a && !b;
    return a->swimmer == b->swimmer && a->entries == b->entries;
}

} // namespace

std::optional<TSenshuRecord> readSwimmer(dao::Database& db, int number)
{
    static const QString sql = QStringLiteral("SELECT ") + senshuFieldNames().join(QStringLiteral(", "))
                               + QStringLiteral(" FROM 選手マスター WHERE 選手番号 = ?");
    dao::RowReader row = db.readRows(sql, {number});
    if (!row.next())
        return std::nullopt;
    return SUB_SenshuRecReadFrom(row);
}

std::vector<TEntryRecord> readEntries(dao::Database& db, int number)
{
    // The fixed order matters to sameStored, which would otherwise see a change where only the row
    // order differs.
    static const QString sql = QStringLiteral("SELECT ") + entryFieldNames().join(QStringLiteral(", "))
                               + QStringLiteral(" FROM エントリー WHERE 選手番号 = ? ORDER BY rowid");
    dao::RowReader rows = db.readRows(sql, {number});
    std::vector<TEntryRecord> entries;
    while (rows.next())
        entries.push_back(entryRecordFrom(rows));
    return entries;
}

// Runs two statements, so swimmer and entries surely belong together only when the caller holds a
// transaction around the call, as saveSwimmer does.
std::optional<StoredSwimmer> readStoredSwimmer(dao::Database& db, int number)
{
    std::optional<TSenshuRecord> swimmer = readSwimmer(db, number);
    if (!swimmer)
        return std::nullopt;
    return StoredSwimmer{std::move(*swimmer), readEntries(db, number)};
}

std::optional<int> lastSwimmerNumber(dao::Database& db)
{
    auto rs = db.openRecordset(QStringLiteral("SELECT MAX(選手番号) FROM 選手マスター"), dao::RecordsetType::Snapshot);
    // MAX over an empty table gives one row holding null, which becomes "no number".
    const QVariant v = rs.field(0);
    return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}

std::optional<int> neighbourSwimmerNumber(dao::Database& db, int number, bool forward)
{
    // The number itself need not be registered: with 3 and 7 in the table, 5 leads forward to 7
    // and back to 3. Past either end the result is empty.
    const QString sql = forward ? QStringLiteral("SELECT MIN(選手番号) FROM 選手マスター WHERE 選手番号 > ?")
                                : QStringLiteral("SELECT MAX(選手番号) FROM 選手マスター WHERE 選手番号 < ?");
    auto rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, 0, {number});
    const QVariant v = rs.field(0);
    return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}

SaveResult saveSwimmer(dao::Workspace& ws, dao::Database& db, const TSenshuRecord& record,
                       const std::optional<StoredSwimmer>& asLoaded, const std::vector<TEntryRecord>& entries,
                       const ConflictAnswer& ask)
{
    if (static_cast<int>(entries.size()) > kMaxEntries)
        return SaveResult::TooManyEntries;
    // What the operator agreed to overwrite: the swimmer as the screen read him, then as
    // another terminal left him once the question was answered Yes.
    std::optional<StoredSwimmer> agreed = asLoaded;
    // Each pass compares the stored state with the agreed one. If A was loaded and B is now
    // stored, a Yes makes B the agreed state, and the next pass writes only if B is still there; a
    // state C found by then is asked about again.
    for (;;) {
        std::optional<StoredSwimmer> stored;
        {
            dao::Transaction transaction(ws);
            // Read with the write lock held: the row written is the row read, and the one
            // reading serves the check and the write.
            stored = readStoredSwimmer(db, record.選手番号);
            // An absent asLoaded means a new swimmer, whose number must be free. The test uses
            // asLoaded and not agreed, so a swimmer deleted elsewhere and agreed to be restored is
            // not mistaken for a new one.
            if (stored && !asLoaded)
                return SaveResult::NumberTaken;
            if (sameStored(stored, agreed)) {
                // Entry rows of a number whose swimmer is gone are counted apart.
                const int entryRows =
                    stored ? static_cast<int>(stored->entries.size()) : entryRowCount(db, record.選手番号);
                if (entryRows > kMaxEntries)
                    return SaveResult::TooManyEntries;
                // If the operator agreed to restore a deleted swimmer, stored is empty here and
                // the row is inserted instead of updated.
                writeSwimmer(db, record, stored.has_value());
                rewriteEntries(db, record.選手番号, entries);
                transaction.commit();
                return SaveResult::Saved;
            }
        }
        // Asked once the transaction has ended, so that no question holds the lock.
        if (!ask(stored ? Conflict::Changed : Conflict::Deleted))
            return SaveResult::Declined;
        // Moved only after the question, which still needs stored to choose between Changed and
        // Deleted.
        agreed = std::move(stored);
    }
}

std::vector<SwimmerSeat> swimmerSeats(dao::Database& db, int number)
{
    // In races that プログラム lists as a relay, a match in 選手番号 is ignored and only the four leg
    // columns count. The last column is the leg from 1 to 4, or 0 when the number is in none of
    // them. Each of the three plain question marks needs its own copy of the number.
    dao::RowReader rows = db.readRows(
        QStringLiteral("SELECT 競技番号, 組, 水路, CASE ? WHEN 第1泳者 THEN 1 WHEN 第2泳者 THEN 2 WHEN 第3泳者 THEN 3 "
                       "WHEN 第4泳者 THEN 4 ELSE 0 END FROM 記録マスター r "
                       "WHERE (選手番号 = ? AND NOT EXISTS (SELECT 1 FROM プログラム p WHERE p.競技番号 = r.競技番号 "
                       "AND p.種目 IN ('リレー', 'メドレーリレー'))) OR ? IN (第1泳者, 第2泳者, 第3泳者, 第4泳者) "
                       "ORDER BY 競技番号, 組, 水路"),
        {number, number, number});
    std::vector<SwimmerSeat> seats;
    while (rows.next())
        seats.push_back({rows.value(0).toInt(), rows.value(1).toInt(), rows.value(2).toInt(), rows.value(3).toInt()});
    return seats;
}

std::vector<TeamLeg> teamLegs(dao::Database& db, int number)
{
    // ?1 is used twice but bound once. The WHERE clause admits only teams with the swimmer in one
    // of the four legs, so ELSE can stand for the fourth.
    dao::RowReader rows = db.readRows(
        QStringLiteral("SELECT チーム番号, チーム名, CASE ?1 WHEN 第1泳者 THEN 1 WHEN 第2泳者 THEN 2 WHEN 第3泳者 THEN 3 "
                       "ELSE 4 END FROM チームマスター WHERE ?1 IN (第1泳者, 第2泳者, 第3泳者, 第4泳者) ORDER BY チーム番号"),
        {number});
    std::vector<TeamLeg> legs;
    while (rows.next())
        legs.push_back({rows.value(0).toInt(), rows.value(1).toString().trimmed(), rows.value(2).toInt()});
    return legs;
}

DeleteResult deleteSwimmer(dao::Workspace& ws, dao::Database& db, int number)
{
    // The seat and leg checks share the transaction with the deletes, so that what they found
    // still holds when the rows go. A refusal returns before commit().
    dao::Transaction transaction(ws);
    if (!swimmerSeats(db, number).empty())
        return DeleteResult::HoldsSeats;
    if (!teamLegs(db, number).empty())
        return DeleteResult::SwimsALeg;
    db.execute(QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 = ?"), {number});
    // Must be asked before the next statement runs, as it refers to the DELETE just done. For an
    // unregistered number the function ends here and leaves its entry rows alone.
    if (db.recordsAffected() == 0)
        return DeleteResult::NotRegistered;
    db.execute(QStringLiteral("DELETE FROM エントリー WHERE 選手番号 = ?"), {number});
    transaction.commit();
    return DeleteResult::Deleted;
}

} // namespace swimmers
