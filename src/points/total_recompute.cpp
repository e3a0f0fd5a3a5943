/*
 * Adds up one target's stored subtotals and writes the sums back as its total rows.
 * recomputeTotals sums first, then checks every wanted total against the limit, then reads the
 * rows to be replaced, and only after that opens the transaction. Each write depends on the row
 * still being as it was read, so a change made in between raises a conflict and the commit is not
 * reached. The hook runs in that gap.
 */
#include "points/total_recompute.h"

#include "common/swgene.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/dao/workspace.h"
#include "points/point_text.h"
#include "points/point_totals.h"

#include <optional>
#include <vector>

namespace points {

namespace {

std::function<void()>& beforeWriteHook()
{
    static std::function<void()> hook;
    return hook;
}

struct StoredRow {
    qlonglong rowId = 0;
    QVariant text;
};

// The first stored row of each sex row of the target and class, as a lookup by criteria finds it.
std::map<QChar, StoredRow> readTotals(dao::Database& db, const QString& code, const QString& target, int classNo)
{
    dao::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT rowid, FLDC, FLDE FROM SWPTOT WHERE FLDA = ? AND FLDB = ? AND FLDD = ? ORDER BY rowid"),
        dao::RecordsetType::Snapshot, 0, {code, target, classNo});
    std::map<QChar, StoredRow> rows;
    for (; !rs.eof(); rs.moveNext()) {
        // A sex field that is not exactly one character after trimming is passed over. For the
        // rest try_emplace keeps the first row met, which is the one with the lowest rowid.
        const QString sex = rs.field(1).toString().trimmed();
        if (sex.size() == 1)
            rows.try_emplace(sex.front(), StoredRow{rs.field(0).toLongLong(), rs.field(2)});
    }
    return rows;
}

} // namespace

void setBeforeTotalsWriteHook(std::function<void()> hook) { beforeWriteHook() = std::move(hook); }

SubtotalSums sumSubtotals(const QString& settingsCode, const QString& target, int classNo)
{
    QString sql = QStringLiteral("SELECT s.FLDE, p.性別 FROM SWRSTN s LEFT JOIN プログラム p ON p.競技番号 = s.FLDA "
                                 "WHERE s.FLDB = ? AND s.FLDC = ?");
    QVariantList params{settingsCode, target};
    // Class 0 drops the condition and sums all classes, while recomputeTotals looks for the total
    // itself in a row whose class is 0.
    if (classNo != 0) {
        sql += QStringLiteral(" AND s.FLDD = ?");
        params << classNo;
    }
    dao::Recordset rs = swgene::gDB->openRecordset(sql, dao::RecordsetType::Snapshot, 0, params);
    SubtotalSums sums;
    for (; !rs.eof(); rs.moveNext()) {
        const int tenths = pointTenths(rs.field(0).toString());
        sums.overall += tenths;
        // The outer join keeps subtotals whose event is not in the programme; their sex is null,
        // reads as 0 and adds to the overall sum only. Men's 12.5, women's 8.0 and mixed 4.0
        // points give 245 overall, 125 and 80 tenths.
        const int sex = rs.field(1).toInt();
        if (sex == 1)
            sums.men += tenths;
        else if (sex == 2)
            sums.women += tenths;
    }
    return sums;
}

std::map<QChar, QString> recomputeTotals(const QString& settingsCode, const QString& target, int classNo,
                                         const TotalStyle& style)
{
    dao::Database& db = *swgene::gDB;
    const SubtotalSums sums = sumSubtotals(settingsCode, target, classNo);
    std::vector<std::pair<QChar, std::int64_t>> wanted;
    if (style.grouping == 1 || style.grouping == 3)
        wanted.emplace_back(u'3', sums.overall);
    if (style.grouping == 2 || style.grouping == 3) {
        wanted.emplace_back(u'1', sums.men);
        wanted.emplace_back(u'2', sums.women);
    }
    // Tested while the sums are still 64-bit, since the cast to int below relies on it. A total
    // equal to the limit passes.
    for (const auto& [sex, tenths] : wanted)
        if (tenths > kMaxStoredTenths)
            throw TotalTooLarge();
    const std::map<QChar, StoredRow> stored = readTotals(db, settingsCode, target, classNo);
    if (const std::function<void()> hook = beforeWriteHook())
        hook();

    std::map<QChar, QString> written;
    dao::Transaction transaction(*swgene::gWs);
    for (const auto& [sex, tenths] : wanted) {
        const QString text = style.text(static_cast<int>(tenths));
        const auto it = stored.find(sex);
        if (it != stored.end()) {
            // The text read earlier is part of the condition, so a changed row is not matched. IS
            // also matches a null text, which = would not.
            db.execute(QStringLiteral("UPDATE SWPTOT SET FLDE = ? WHERE rowid = ? AND FLDE IS ?"),
                       {text, it->second.rowId, it->second.text});
            if (db.recordsAffected() == 0)
                throw dao::DaoError(dao::err::WriteConflict);
        } else if (sex == u'3' || style.createSexRows) {
            const QVariantList key{settingsCode, target, QString(sex), classNo};
            // Looked up again inside the transaction: a row added since the first read is a
            // conflict, not a reason to insert a second one.
            if (!readTotals(db, settingsCode, target, classNo).count(sex))
                db.execute(QStringLiteral("INSERT INTO SWPTOT (FLDA, FLDB, FLDC, FLDD, FLDE) VALUES (?, ?, ?, ?, ?)"),
                           key + QVariantList{text});
            else
                throw dao::DaoError(dao::err::WriteConflict);
        } else {
            // A missing men's or women's row is left out of the returned map as well.
            continue;
        }
        written[sex] = text;
    }
    transaction.commit();
    return written;
}

} // namespace points
