/*
 * Builds ranked point lists from SWPTOT and writes tie corrections back to it. Reading and writing
 * share whereOf, so a correction reaches the same classes that the list was read from.
 * buildRanking either takes each stored row as a list row or first adds up the chosen classes per
 * target, then sorts, and gives out places and names last. Totals are compared as whole tenths,
 * which keeps ties exact.
 */
#include "points/overall_ranking.h"

#include "points/point_result_lookups.h"
#include "points/point_text.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/dao/workspace.h"

#include <QStringList>

#include <algorithm>
#include <map>

namespace points {

namespace {

// Running sum of one target over the chosen classes.
struct Summed {
    int tenths = 0;
    int correction = 0;
};

// "FLDA = ? AND FLDC = ?" and the class condition of a source, with its parameters.
QString whereOf(const RankingSource& source, bool sum, QVariantList& params)
{
    // Parameters are appended in the order of their question marks. A caller adding conditions
    // must put its own values before or after this block to match, as storeCorrections does.
    QString where = QStringLiteral(" WHERE FLDA = ? AND FLDC = ?");
    params << source.settingsCode << QString(source.sexRow);
    if (sum) {
        QStringList marks;
        for (int classNo : source.summedClasses) {
            marks << QStringLiteral("?");
            params << classNo;
        }
        where += QStringLiteral(" AND FLDD IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    } else if (source.classNo) {
        where += QStringLiteral(" AND FLDD = ?");
        params << *source.classNo;
    }
    return where;
}

// A fraction is cut off, so 2.9 counts as 2; a null counts as 0.
int wholeCorrection(const QVariant& value) { return value.isNull() ? 0 : static_cast<int>(value.toDouble()); }

} // namespace

QString totalCellText(int tenths) { return QString::number(tenths / 10.0, 'f', 1); }

std::vector<RankingRow> buildRanking(dao::Database& db, const RankingSource& source, SkipRule skip,
                                     const TargetNames& names)
{
    const bool sum = !source.summedClasses.empty();
    QVariantList params;
    const QString sql = QStringLiteral("SELECT FLDB, FLDE, FLDF FROM SWPTOT") + whereOf(source, sum, params);
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, 0, params);

    std::vector<RankingRow> rows;
    std::map<QString, Summed> sums;
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = rs.field(0).toString();
        const QString total = rs.field(1).toString();
        const int correction = wholeCorrection(rs.field(2));
        if (!sum) {
            const bool empty = total.trimmed().isEmpty();
            const int tenths = pointTenths(total);
            // EmptyTotal keeps a stored "0.0" and drops blank text; ZeroTotal goes by the value.
            if ((skip == SkipRule::EmptyTotal && empty) || (skip == SkipRule::ZeroTotal && tenths == 0))
                continue;
            rows.push_back({0, code, QString(), tenths, correction});
            continue;
        }
        // The first row's correction is the starting value, not 0, so that corrections of -3 and
        // -1 give -1. The points start at 0 because the next line adds this row too.
        auto [it, added] = sums.try_emplace(code, Summed{0, correction});
        it->second.tenths += pointTenths(total);
        it->second.correction = std::max(it->second.correction, correction);
    }
    for (const auto& [code, summed] : sums)
        if (skip == SkipRule::EmptyTotal || summed.tenths != 0)
            rows.push_back({0, code, QString(), summed.tenths, summed.correction});

    // The code as last key makes the order the same on every run.
    std::sort(rows.begin(), rows.end(), [](const RankingRow& a, const RankingRow& b) {
        if (a.tenths != b.tenths)
            return a.tenths > b.tenths;
        if (a.correction != b.correction)
            return a.correction < b.correction;
        return a.code < b.code;
    });
    // Places depend on the total alone: two targets at 25.0 with corrections 1 and 2 share a
    // place, and the correction only decides which is listed first. The rows must already be
    // sorted, as places are matched by index.
    QStringList totals;
    for (const RankingRow& row : rows)
        totals << totalCellText(row.tenths);
    const std::vector<int> places = competitionPlaces(totals);
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].place = places[i];
        rows[i].name = names.nameOf(rows[i].code);
    }
    return rows;
}

void storeCorrections(dao::Workspace& ws, dao::Database& db, const RankingSource& rows,
                      const std::vector<CorrectionEntry>& journal)
{
    // Later entries overwrite earlier ones, so each target is updated once.
    std::map<QString, int> last;
    for (const CorrectionEntry& entry : journal) {
        bool ok = false;
        const int value = entry.text.trimmed().toInt(&ok);
        last[entry.code] = ok ? value : 0;
    }
    QVariantList base;
    const QString where = whereOf(rows, !rows.summedClasses.empty(), base);
    dao::Transaction transaction(ws);
    // With summed classes the value goes into each of those rows, and the largest correction read
    // back is then the one typed.
    for (const auto& [code, value] : last)
        db.execute(QStringLiteral("UPDATE SWPTOT SET FLDF = ?") + where + QStringLiteral(" AND FLDB = ?"),
                   QVariantList{value} + base + QVariantList{code});
    transaction.commit();
}

} // namespace points
