/*
 * Writes the manual entry's rows into the subtotal table SWRSTN and the totals table SWPTOT, and
 * updates the event's marks in SWPSET. Both entry points walk the rows inside inOneTransaction,
 * which turns a commit, a reported failure or a total too large into one yes or no. The
 * recalculation stores a subtotal and then has recomputeTotals rebuild the totals, while the
 * registration stores the totals columns as they stand. Before each write gTaishoNo takes the step
 * number whose data line storingProcedure has registered, so the step must be set again whenever
 * the table changes.
 */
#include "points/manual_storing.h"

#include "common/byte_text.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/ui/message_box.h"
#include "points/manual_listing.h"
#include "points/point_text.h"
#include "points/point_totals.h"
#include "points/total_recompute.h"

namespace points {

namespace {

// Values for gTaishoNo while storing; storingProcedure gives each one the data line that names its
// table in an error report.
enum Step : short { kSubtotalStep = 41, kTotalStep, kMarkStep };

DbProcedure storingProcedure()
{
    DbProcedure proc(manualTitle(), DbProcedure::Kind::Editor);
    proc.setDataLine(kSubtotalStep, dberr::dataLine(QStringLiteral("ポイント小計データ")));
    proc.setDataLine(kTotalStep, dberr::dataLine(QStringLiteral("ポイント総計データ")));
    proc.setDataLine(kMarkStep, dberr::dataLine(QStringLiteral("大会プログラム設定データ")));
    proc.setOtherErrorIcon(ui::MsgIcon::Critical);
    return proc;
}

// Sets FLDE of the first row with the key, or adds the row. A blank text is stored as the
// empty text every reader takes for zero.
void storeFirst(const QString& table, const QStringList& keyFields, const QVariantList& key, const QString& text)
{
    // Text that is not blank is stored with its padding, as cut from the row; trimming serves the
    // test alone.
    const QVariant value = text.trimmed().isEmpty() ? QString() : text;
    dao::Database& db = *swgene::gDB;
    const QString where = keyFields.join(QStringLiteral(" = ? AND ")) + QStringLiteral(" = ?");
    // Limiting the update to the lowest rowid leaves further rows with the same key untouched. The
    // parameters are the value first and then the key, in the order of keyFields.
    db.execute(QStringLiteral("UPDATE %1 SET FLDE = ? WHERE rowid = (SELECT rowid FROM %1 WHERE %2 ORDER BY rowid LIMIT 1)")
                   .arg(table, where),
               QVariantList{value} + key);
    // No row had the key, so one is added. FLDE leads the column list, which lets the insert take
    // the same parameter list as the update; with four key fields the VALUES part becomes "?, ?,
    // ?, ?, ?".
    if (db.recordsAffected() == 0)
        db.execute(QStringLiteral("INSERT INTO %1 (FLDE, %2) VALUES (?%3)")
                       .arg(table, keyFields.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(keyFields.size())),
                   QVariantList{value} + key);
}

void storeSubtotal(const ManualEvent& event, const ManualSettings& settings, const QString& target, const QString& text)
{
    // Set here and not by the callers, because the row loops alternate between subtotals and
    // totals.
    swgene::gTaishoNo = kSubtotalStep;
    storeFirst(QStringLiteral("SWRSTN"), {QStringLiteral("FLDA"), QStringLiteral("FLDB"), QStringLiteral("FLDD"), QStringLiteral("FLDC")},
               {event.event, settings.code, event.classNo, target}, text);
}

void storeTotal(const ManualSettings& settings, const QString& target, const QString& sexRow, int classNo, const QString& text)
{
    swgene::gTaishoNo = kTotalStep;
    storeFirst(QStringLiteral("SWPTOT"), {QStringLiteral("FLDA"), QStringLiteral("FLDB"), QStringLiteral("FLDC"), QStringLiteral("FLDD")},
               {settings.code, target, sexRow, classNo}, text);
}

void tooLarge()
{
    ui::msgBox(QStringLiteral("ポイントの総計が9999.9を超えるため、再計算を行いませんでした。"), ui::MsgButtons::Ok,
               ui::MsgIcon::Exclamation, manualTitle());
}

// Runs `body` in one transaction under the storing handler; false when it did not commit.
// A total too large is told once the transaction is rolled back, so that no box holds it.
bool inOneTransaction(const std::function<void(DbProcedure&)>& body)
{
    // Set only after commitTrans has returned. A total too large is caught inside the body, so run
    // ends without an exception there and its own result could not tell that case from a commit.
    bool committed = false;
    bool totalTooLarge = false;
    DbProcedure proc = storingProcedure();
    proc.run([&] {
        proc.beginTrans();
        try {
            body(proc);
        } catch (const TotalTooLarge&) {
            totalTooLarge = true;
            return; // the procedure rolls its level back
        }
        proc.commitTrans();
        committed = true;
    });
    if (totalTooLarge)
        tooLarge();
    return committed;
}

} // namespace

TotalStyle manualTotalStyle(const ManualSettings& settings)
{
    return {settings.grouping, true, [](int tenths) { return manualPointText(tenths); }};
}

bool SUB_PointRecalc(std::vector<QString>& rows, const ManualEvent& event, const ManualSettings& settings)
{
    // The rebuilt totals go into a copy, so the caller's rows still match the tables when the
    // transaction is rolled back.
    std::vector<QString> result = rows;
    const TotalStyle style = manualTotalStyle(settings);
    const bool committed = inOneTransaction([&](DbProcedure& proc) {
        for (QString& row : result) {
            const QString target = FNC_ByteMid(row, kCodeAt, 20);
            if (target.trimmed().isEmpty())
                continue;
            // The subtotal has to be stored before the rebuild, since the totals are added up from
            // the stored subtotals and would otherwise miss this edit.
            storeSubtotal(event, settings, target, rowValue(row, kSubtotalAt));
            // storeSubtotal has left its own step number behind; the rebuild works on the totals.
            swgene::gTaishoNo = kTotalStep;
            // Rebuilds the target's totals of one class and copies them into the two given
            // columns. The result is keyed by sex row, and a sex row that was not written leaves
            // its column as it was.
            auto rebuild = [&](int classNo, int overallAt, int sexAt) {
                std::map<QChar, QString> written;
                proc.step([&] { written = recomputeTotals(settings.code, target, classNo, style); });
                if (written.count(u'3'))
                    SUB_ByteMidSet(row, overallAt, written[u'3']);
                // A mixed event ("3") or an empty sex has no sex column to refresh, so only the
                // overall column can change.
                const QChar sex = event.sex.isEmpty() ? QChar() : event.sex.front();
                if ((sex == u'1' || sex == u'2') && written.count(sex))
                    SUB_ByteMidSet(row, sexAt, written[sex]);
            };
            rebuild(0, kOverallAt, kSexTotalAt);
            if (settings.division)
                rebuild(event.classNo, kClassOverallAt, kClassSexAt);
        }
        // Without a mark field for the settings code the event stays unmarked, and the stored
        // totals are committed all the same.
        const QString field = markField(settings.code);
        if (!field.isEmpty()) {
            swgene::gTaishoNo = kMarkStep;
            swgene::gDB->execute(QStringLiteral("UPDATE SWPSET SET %1 = ? WHERE FLDA = ?").arg(field), {true, event.event});
        }
    });
    if (committed)
        rows = result;
    return committed;
}

bool SUB_PointDataToroku(const std::vector<QString>& rows, const ManualEvent& event, const ManualSettings& settings,
                         bool valuesEdited)
{
    // Grouping 1 stores overall totals, 2 sex totals and 3 both. With grouping 3 and class
    // division a men's event writes four totals per target, and a mixed event two.
    const bool overall = settings.grouping == 1 || settings.grouping == 3;
    // A mixed event's sex row is its overall row: it is written once, from the overall column.
    const bool bySex = (settings.grouping == 2 || settings.grouping == 3) && event.sex != QStringLiteral("3");
    return inOneTransaction([&](DbProcedure&) {
        // Runs in the same transaction as the rows, so the marks are not lost when storing the
        // values fails.
        if (valuesEdited) {
            swgene::gTaishoNo = kMarkStep;
            swgene::gDB->execute(QStringLiteral("UPDATE SWPSET SET FLDB = 0, FLDC = 0, FLDD = 0, FLDE = 0, FLDF = 0, FLDG = 0, "
                                                "FLDH = 0, FLDI = 0, FLDJ = 0, FLDK = 0, FLDL = 0, FLDM = 0, FLDN = 0 "
                                                "WHERE FLDA = ?"),
                                 {event.event});
        }
        for (const QString& row : rows) {
            const QString target = FNC_ByteMid(row, kCodeAt, 20);
            if (target.trimmed().isEmpty())
                continue;
            storeSubtotal(event, settings, target, rowValue(row, kSubtotalAt));
            if (overall)
                storeTotal(settings, target, QStringLiteral("3"), 0, rowValue(row, kOverallAt));
            if (bySex)
                storeTotal(settings, target, event.sex, 0, rowValue(row, kSexTotalAt));
            if (settings.division && overall)
                storeTotal(settings, target, QStringLiteral("3"), event.classNo, rowValue(row, kClassOverallAt));
            if (settings.division && bySex)
                storeTotal(settings, target, event.sex, event.classNo, rowValue(row, kClassSexAt));
        }
    });
}

} // namespace points
