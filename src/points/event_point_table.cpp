/*
 * Builds the points of every target by event kind from one query over the subtotals joined with
 * the programme. The rows are gathered by target and kind, spread over one column per kind that
 * occurred, totalled, sorted and given places. Sums stay in whole tenths and become text only for
 * display and ranking.
 */
#include "points/event_point_table.h"

#include "points/point_result_lookups.h"
#include "points/point_text.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <map>

namespace points {

QString eventCellText(int tenths)
{
    if (tenths == 0)
        return {};
    // Whole points are shown without a decimal: 70 gives 7, 75 gives 7.5.
    return tenths % 10 == 0 ? QString::number(tenths / 10) : QString::number(tenths / 10.0, 'f', 1);
}

EventPointTable buildEventPointTable(dao::Database& db, const QString& settingsCode, std::optional<int> classNo,
                                     EventSex sex, const TargetNames& names)
{
    QString sql = QStringLiteral("SELECT s.FLDA, s.FLDC, s.FLDE, p.種目, p.距離 FROM SWRSTN s"
                                 " JOIN プログラム p ON p.競技番号 = s.FLDA");
    // Parameters are bound by position, so each is appended together with its clause: sex,
    // settings code, class.
    QVariantList params;
    if (sex != EventSex::All) {
        sql += QStringLiteral(" AND p.性別 = ?");
        params << static_cast<int>(sex);
    }
    sql += QStringLiteral(" WHERE s.FLDB = ?");
    params << settingsCode;
    if (classNo) {
        sql += QStringLiteral(" AND s.FLDD = ?");
        params << *classNo;
    }
    sql += QStringLiteral(" ORDER BY s.FLDA");
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, 0, params);

    EventPointTable table;
    std::map<QString, std::map<int, int>> byTarget; // code -> kind -> tenths
    // Used as a sorted set: only the keys matter, and their ascending order becomes the column
    // order.
    std::map<int, bool> kinds;
    for (; !rs.eof(); rs.moveNext()) {
        const QString points = rs.field(2).toString();
        if (points.trimmed().isEmpty())
            continue;
        const int event = rs.field(0).toInt();
        const std::optional<int> kind = eventKind(rs.field(3).toString(), rs.field(4).toString());
        // Such a row counts in no column and no total; its event is noted once, however many
        // targets it has.
        if (!kind) {
            if (std::find(table.unrecognisedEvents.begin(), table.unrecognisedEvents.end(), event) ==
                table.unrecognisedEvents.end())
                table.unrecognisedEvents.push_back(event);
            continue;
        }
        kinds[*kind] = true;
        byTarget[rs.field(1).toString()][*kind] += pointTenths(points);
    }

    for (const auto& entry : kinds)
        table.kinds.push_back(entry.first);
    for (const auto& [code, points] : byTarget) {
        EventTableRow row{0, code, names.nameOf(code), 0, std::vector<int>(table.kinds.size(), 0)};
        // A kind the target has no points in stays 0, so each row has exactly one value per
        // column.
        for (size_t k = 0; k < table.kinds.size(); ++k) {
            const auto it = points.find(table.kinds[k]);
            row.tenths[k] = it == points.end() ? 0 : it->second;
            row.totalTenths += row.tenths[k];
        }
        table.rows.push_back(std::move(row));
    }
    std::stable_sort(table.rows.begin(), table.rows.end(), [](const EventTableRow& a, const EventTableRow& b) {
        return a.totalTenths > b.totalTenths; // the map already gives target-code order
    });
    QStringList totals;
    for (const EventTableRow& row : table.rows)
        totals << eventCellText(row.totalTenths).append(QStringLiteral(" "));
    // Places are matched to rows by index, so the texts must be built after the sort.
    const std::vector<int> places = competitionPlaces(totals);
    for (size_t i = 0; i < table.rows.size(); ++i)
        table.rows[i].place = places[i];
    return table;
}

} // namespace points
