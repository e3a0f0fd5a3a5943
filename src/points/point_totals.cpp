/*
 * Keeps point totals in memory while an event is booked. load() must come first, because reduce()
 * and add() work only on what the book holds; both go through rowsOf() to find the sex rows and
 * change() to alter them, and write() stores the rows that were touched. Totals are whole tenths
 * throughout and become text only when written.
 */
#include "points/point_totals.h"

#include "points/point_text.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

#include <algorithm>

namespace points {

namespace {
constexpr QChar kOverall(u'3');

// The event's sex as one digit; a mixed event's 3 equals kOverall.
QChar sexRow(short sex) { return QString::number(sex).back(); }
} // namespace

TotalsBook::TotalsBook(QString settingsCode, short grouping) : code_(std::move(settingsCode)), grouping_(grouping) {}

void TotalsBook::load(dao::Database& db, const std::vector<QString>& targets, const std::vector<int>& classNos)
{
    QVariantList params;
    for (const QString& target : targets) {
        bool unread = false;
        // emplace() stands before the ||, so it runs for each class and marks every pair as read,
        // even once an unread one has been found.
        for (int classNo : classNos)
            unread = loaded_.emplace(target, classNo).second || unread;
        if (unread && !params.contains(target))
            params << target;
    }
    if (params.isEmpty())
        return;
    QStringList classes;
    for (int classNo : classNos)
        classes << QString::number(classNo);
    // The settings code follows the targets because its placeholder does. The VALUES list
    // therefore needs one "(?)" less than there are parameters: three targets make four
    // parameters, and two repeats plus the last one give three.
    params << code_;
    // The target is compared in the column's collation and comes back as the caller wrote it.
    dao::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT wanted.column1, s.FLDC, s.FLDD, s.rowid, s.FLDE FROM (VALUES %1) AS wanted"
                       " JOIN SWPTOT AS s ON s.FLDB = wanted.column1 WHERE s.FLDA = ? AND s.FLDD IN (%2) ORDER BY s.rowid")
            .arg(QStringLiteral("(?),").repeated(params.size() - 2) + QStringLiteral("(?)"), classes.join(QLatin1Char(','))),
        dao::RecordsetType::Snapshot, 0, params);
    // A target asked for again with a new class also returns its rows of known classes;
    // try_emplace() leaves those alone, so changes already made in the book survive.
    for (; !rs.eof(); rs.moveNext()) {
        const QString row = rs.field(1).toString().trimmed();
        if (row.size() != 1)
            continue;
        // The first row of a sex row is the one kept, as a lookup by criteria finds it.
        rows_.try_emplace(Key{rs.field(0).toString(), row.front(), rs.field(2).toInt()},
                          Row{rs.field(3).toLongLong(), pointTenths(rs.field(4).toString()), false});
    }
}

// A missing row is created for add() but skipped for reduce(), as there is nothing to take back
// from it.
void TotalsBook::change(const Key& key, int tenths, bool create)
{
    auto it = rows_.find(key);
    if (it == rows_.end()) {
        if (!create)
            return;
        it = rows_.emplace(key, Row{}).first;
    }
    // Taking 50 from a total of 30 leaves 0. The upper limit is checked before the row is altered,
    // so a throw leaves this row as it was.
    const int total = std::max(0, it->second.tenths + tenths);
    if (total > kMaxStoredTenths)
        throw TotalTooLarge();
    it->second.tenths = total;
    it->second.touched = true;
}

// Under grouping 3 an event of sex 1 lands in rows '3' and '1', a mixed event in '3' alone; under
// grouping 2 a mixed event still gets its row '3'.
std::vector<QChar> TotalsBook::rowsOf(short sex) const
{
    const bool overall = grouping_ == 1 || grouping_ == 3;
    const bool bySex = grouping_ == 2 || grouping_ == 3;
    std::vector<QChar> rows;
    if (overall)
        rows.push_back(kOverall);
    // A mixed event's sex row is the overall row: it counts there once.
    if (bySex && !(overall && sexRow(sex) == kOverall))
        rows.push_back(sexRow(sex));
    return rows;
}

void TotalsBook::reduce(const QString& target, int tenths, short sex, int classNo)
{
    for (QChar row : rowsOf(sex))
        change(Key{target, row, classNo}, -tenths, false);
}

void TotalsBook::add(const QString& target, int tenths, short sex, int classNo)
{
    for (QChar row : rowsOf(sex))
        change(Key{target, row, classNo}, tenths, true);
}

// New rows get no rowid in the book, so a book is written once; a second call would insert them
// again.
void TotalsBook::write(dao::Database& db) const
{
    for (const auto& [key, row] : rows_) {
        if (!row.touched)
            continue;
        const auto& [target, sex, classNo] = key;
        // A total reduced to zero is stored as the empty text, and its row stays.
        const QVariant text = pointText(row.tenths);
        if (row.rowId)
            db.execute(QStringLiteral("UPDATE SWPTOT SET FLDE = ?, FLDF = 0 WHERE rowid = ?"),
                       {text, QVariant::fromValue<qlonglong>(*row.rowId)});
        else
            db.execute(QStringLiteral("INSERT INTO SWPTOT (FLDA, FLDB, FLDC, FLDD, FLDE, FLDF) VALUES (?, ?, ?, ?, ?, 0)"),
                       {code_, target, QString(sex), classNo, text});
    }
}

// An empty result means no row in the book, which differs from a row whose total is 0.
std::optional<int> TotalsBook::tenths(const QString& target, QChar sexRow, int classNo) const
{
    const auto it = rows_.find(Key{target, sexRow, classNo});
    return it == rows_.end() ? std::nullopt : std::optional<int>(it->second.tenths);
}

} // namespace points
