/*
 * Copies the subtotals of one event, settings code and class to a backup table, so that an edit
 * can be undone. take() replaces this terminal's copy and remembers its event and row count;
 * restore() accepts the copy only if both still agree, puts the rows back into SWRSTN and
 * recomputes the totals of the targets that differ. Each works inside one transaction, so
 * subtotals and totals change together or not at all.
 */
#include "points/subtotal_backup.h"

#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/ui/message_box.h"
#include "points/manual_listing.h"
#include "points/manual_storing.h"
#include "points/point_text.h"
#include "points/point_totals.h"
#include "points/target_code.h"

#include <QCoreApplication>
#include <QSysInfo>

#include <algorithm>
#include <map>
#include <set>

namespace points {

namespace {

// Parameters are bound in this order: terminal, event, settings code, class.
const QString kSelection = QStringLiteral("FLDT = ? AND FLDA = ? AND FLDB = ? AND FLDD = ?");

// The backup table with its terminal column; a table an older edition left without one
// gets the column added.
void ensureTable(dao::Database& db)
{
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS WSWRSTN (FLDA integer,FLDB text,FLDC text,FLDD integer,FLDE text,"
                              "FLDT text)"));
    // CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so the column is probed
    // separately. WHERE 0 fetches no rows, but the statement still fails if FLDT is missing.
    try {
        db.openRecordset(QStringLiteral("SELECT FLDT FROM WSWRSTN WHERE 0"), dao::RecordsetType::Snapshot);
    } catch (const dao::DaoError&) {
        db.execute(QStringLiteral("ALTER TABLE WSWRSTN ADD COLUMN FLDT text"));
    }
}

// The subtotals of each target (in the one spelling of target codes) that a query gives.
std::map<QString, std::vector<int>> subtotalsByTarget(dao::Database& db, const QString& sql, const QVariantList& params)
{
    // A target can have several rows, so its points are gathered in a list. Sorting makes the
    // comparison independent of row order: 50 and 30 equal 30 and 50.
    std::map<QString, std::vector<int>> subtotals;
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, 0, params);
    for (; !rs.eof(); rs.moveNext())
        subtotals[foldedTarget(FNC_FieldConv(rs.field(0), kFieldFixedText, kTargetWidth).toString())].push_back(
            pointTenths(rs.field(1).toString()));
    for (auto& [target, tenths] : subtotals)
        std::sort(tenths.begin(), tenths.end());
    return subtotals;
}

// The targets whose subtotals of the event differ between SWRSTN and the copy.
std::set<QString> changedTargets(dao::Database& db, const QString& terminal, const QVariantList& key)
{
    // The first pass finds targets that are new or have other points, the second those that exist
    // only in the copy. Both are needed, since restoring also removes or brings back whole
    // targets.
    const auto stored = subtotalsByTarget(
        db, QStringLiteral("SELECT FLDC, FLDE FROM SWRSTN WHERE FLDA = ? AND FLDB = ? AND FLDD = ?"), key);
    const auto copied = subtotalsByTarget(db, QStringLiteral("SELECT FLDC, FLDE FROM WSWRSTN WHERE ") + kSelection,
                                          QVariantList{terminal} + key);
    std::set<QString> changed;
    for (const auto& [target, tenths] : stored)
        if (auto it = copied.find(target); it == copied.end() || it->second != tenths)
            changed.insert(target);
    for (const auto& [target, tenths] : copied)
        if (!stored.count(target))
            changed.insert(target);
    return changed;
}

DbProcedure backupProcedure()
{
    DbProcedure proc(manualTitle(), DbProcedure::Kind::Editor);
    proc.setDataLine(dberr::dataLine(QStringLiteral("ポイント小計データ")));
    proc.setOtherErrorIcon(ui::MsgIcon::Critical);
    return proc;
}

} // namespace

// The process number keeps two running programs on one machine from sharing a copy.
QString thisTerminal()
{
    return QSysInfo::machineHostName() + QLatin1Char(':') + QString::number(QCoreApplication::applicationPid());
}

SubtotalBackup::SubtotalBackup(QString terminal) : terminal_(std::move(terminal)) {}

// Counts what the table holds now, for comparison with the number remembered by take().
int SubtotalBackup::copiedRows(const ManualEvent& event, const ManualSettings& settings) const
{
    dao::Recordset rs = swgene::gDB->openRecordset(QStringLiteral("SELECT COUNT(*) FROM WSWRSTN WHERE ") + kSelection,
                                                   dao::RecordsetType::Snapshot, 0,
                                                   {terminal_, event.event, settings.code, event.classNo});
    return rs.field(0).toInt();
}

bool SubtotalBackup::take(const ManualEvent& event, const ManualSettings& settings)
{
    // Cleared before anything can fail, so a failed take() leaves no copy that restore() would
    // accept.
    takenRows_ = -1;
    DbProcedure proc = backupProcedure();
    return proc.run([&] {
        dao::Database& db = *swgene::gDB;
        proc.beginTrans();
        ensureTable(db);
        // Deletes all rows of this terminal, whatever their event: a terminal holds one copy at a
        // time.
        db.execute(QStringLiteral("DELETE FROM WSWRSTN WHERE FLDT = ?"), {terminal_});
        db.execute(QStringLiteral("INSERT INTO WSWRSTN (FLDA, FLDB, FLDC, FLDD, FLDE, FLDT) SELECT FLDA, FLDB, FLDC, FLDD, FLDE, ? "
                                  "FROM SWRSTN WHERE FLDA = ? AND FLDB = ? AND FLDD = ? ORDER BY FLDA, FLDB, FLDC"),
                   {terminal_, event.event, settings.code, event.classNo});
        // Read straight after the INSERT, because the count belongs to the last statement
        // executed.
        const int copied = db.recordsAffected();
        proc.commitTrans();
        // Remembered only after the commit, when the copied rows are certain to stay.
        takenFor_ = event.event;
        takenRows_ = copied;
    });
}

bool SubtotalBackup::restore(const ManualEvent& event, const ManualSettings& settings)
{
    DbProcedure proc = backupProcedure();
    bool lost = false;
    bool tooLarge = false;
    const bool restored = proc.run([&] {
        dao::Database& db = *swgene::gDB;
        proc.beginTrans();
        // A count of 0 is a valid copy, of an event that had no subtotals; restoring it empties
        // them again. Only -1 means that nothing was taken. If rows have disappeared since, the
        // counts differ and SWRSTN is not touched.
        if (takenFor_ != event.event || takenRows_ < 0 || copiedRows(event, settings) != takenRows_) {
            lost = true;
            return;
        }
        const QVariantList key{event.event, settings.code, event.classNo};
        // Must be worked out before the DELETE: once the copy is back, both tables agree and no
        // difference could be found.
        const std::set<QString> changed = changedTargets(db, terminal_, key);
        db.execute(QStringLiteral("DELETE FROM SWRSTN WHERE FLDA = ? AND FLDB = ? AND FLDD = ?"), key);
        db.execute(QStringLiteral("INSERT INTO SWRSTN (FLDA, FLDB, FLDC, FLDD, FLDE) SELECT FLDA, FLDB, FLDC, FLDD, FLDE "
                                  "FROM WSWRSTN WHERE ") + kSelection + QStringLiteral(" ORDER BY FLDA, FLDB, FLDC"),
                   QVariantList{terminal_} + key);
        // A recalculation since the copy wrote totals from the subtotals it undoes.
        try {
            for (const QString& target : changed) {
                // Class 0 is recomputed for every changed target; the event's own class follows
                // only when the meet divides into classes and the event has one.
                recomputeTotals(settings.code, target, 0, manualTotalStyle(settings));
                if (settings.division && event.classNo != 0)
                    recomputeTotals(settings.code, target, event.classNo, manualTotalStyle(settings));
            }
        } catch (const TotalTooLarge&) {
            tooLarge = true;
            return; // the procedure rolls its level back
        }
        proc.commitTrans();
    });
    // The messages wait until run() has ended, so no transaction stays open while a box is on the
    // screen.
    if (lost)
        ui::msgBox(QStringLiteral("小計の控えが見つからないため、編集前の小計に戻せませんでした。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, manualTitle());
    if (tooLarge)
        ui::msgBox(QStringLiteral("ポイントの総計が9999.9を超えるため、編集前の小計に戻せませんでした。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, manualTitle());
    // Both early returns leave the body without an exception, so the two flags are checked along
    // with the result of run().
    return restored && !lost && !tooLarge;
}

} // namespace points
