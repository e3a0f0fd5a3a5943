/*
 * Builds and stores the results of one heat grouped by class, and names the template for them.
 * Rows arrive in lane order, which the group numbering depends on; places are ranked per class,
 * and the columns come from individualHeatRow with a few replaced. Sorting into print order
 * follows, and the separator lines come after that because they depend on which row ends a group.
 */
#include "reports/heat_class.h"

#include "common/conversion.h"
#include "common/swgene.h"
#include "common/value_text.h"
#include "platform/report/report_control.h"
#include "reports/heat_individual.h"
#include "reports/result_fill.h"
#include "reports/work_table.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace reports {

namespace {

// Besides the columns of the plain heat list this reads 選手番号, which is printed, and the class
// stored with the result, which drives grouping and ranking.
const QString kClassSelect = QStringLiteral(
    "SELECT 氏名,選手マスター.カナ,所属名称1,所属名称2,所属名称3,選手マスター.選手番号,"
    "所属名称1カナ,所属名称2カナ,所属名称3カナ,主所属,学校,学年,日水連コード,水路,"
    "事由入力ステータス,ゴール,中間記録,新記録印刷マーク,棄権印刷マーク,"
    "中間新記録マーク,失格泳者,ラップ1,ラップ2,ラップ3,加盟団体名称,団体名,記録マスター.クラス番号"
    " FROM ((選手マスター INNER JOIN 記録マスター ON 選手マスター.選手番号 = 記録マスター.選手番号)"
    " LEFT JOIN 加盟団体 ON 選手マスター.加盟団体番号 = 加盟団体.加盟団体番号)"
    " LEFT JOIN 団体 ON 選手マスター.団体番号 = 団体.団体番号"
    " WHERE 競技番号 = ? AND 組 = ? AND 水路<=10 ORDER BY 水路");

const QString kClass = QStringLiteral("クラス番号");

// Group numbers in lane order: a new group wherever the class changes.
std::vector<int> groupsOf(const std::vector<MapRow>& rows)
{
    // A class that returns after another one opens a new group: classes 1, 1, 2, 1 in lane order
    // give groups 1, 1, 2, 3. The ranking in classPlaces ignores this and compares the three class
    // 1 swimmers with one another.
    std::vector<int> groups;
    int group = 0;
    int previous = -1;
    for (const MapRow& r : rows) {
        const int cls = r.integer(kClass);
        if (cls != previous) {
            ++group;
            previous = cls;
        }
        groups.push_back(group);
    }
    return groups;
}

// Places within the class: a row counts only against rows of its own class.
std::vector<int> classPlaces(const std::vector<MapRow>& rows)
{
    // Row indexes are collected instead of rows, so that a place can be put back at its lane
    // position. With members 0, 1 and 3 in a class, the third place computed goes to places[3].
    std::map<int, std::vector<size_t>> byClass;
    for (size_t k = 0; k < rows.size(); ++k)
        byClass[rows[k].integer(kClass)].push_back(k);
    std::vector<int> places(rows.size(), 0);
    for (const auto& [cls, members] : byClass) {
        std::vector<PlaceEntry> sameClass;
        sameClass.reserve(members.size());
        for (size_t k : members)
            sameClass.push_back({rows[k].integer(QStringLiteral("事由入力ステータス")), rows[k].text(QStringLiteral("ゴール"))});
        const std::vector<int> classOwn = placesOf(sameClass);
        for (size_t i = 0; i < members.size(); ++i)
            places[members[i]] = classOwn[i];
    }
    return places;
}

// Keeps the group as a number beside the row, where column 1 holds just the label text.
struct ClassRow {
    int group = 0;
    WorkRow row;
};

// Print order: the group by its number (so "2組" comes before "10組"), then the status, the
// place and the lane as the row holds them.
bool printsBefore(const ClassRow& a, const ClassRow& b)
{
    if (a.group != b.group)
        return a.group < b.group;
    // Columns 18, 17 and 16 hold status, place and lane and are compared as text. The lane is
    // right-aligned to two characters, so lane 9 sorts before lane 10.
    for (int col : {18, 17, 16}) {
        const int c = QString::compare(a.row.at(col).toString(), b.row.at(col).toString());
        if (c != 0)
            return c < 0;
    }
    return false;
}

} // namespace

std::vector<MapRow> classHeatResults(int event, int heat)
{
    return readMeetRows(kClassSelect, {event, heat});
}

std::vector<WorkRow> classHeatRows(const std::vector<MapRow>& results, int layout, const MemberBodyLookup& memberBody)
{
    // Groups and places cover the full result list, even though at most ten rows are built below.
    const std::vector<int> groups = groupsOf(results);
    const std::vector<int> places = classPlaces(results);
    std::vector<ClassRow> rows;
    for (size_t k = 0; k < results.size() && k < kMaxHeatRows; ++k) {
        const MapRow& src = results[k];
        const QString label = QString::number(groups[k]) + QStringLiteral("組");
        // The row number is given in lane order before the sort, so column 0 need not ascend in
        // the printed list. The group label takes the position of the heat label.
        WorkRow row = individualHeatRow(src, static_cast<int>(k) + 1, places[k], label, layout, memberBody);
        // These cells overwrite what individualHeatRow wrote, so they must follow it. Column 18 is
        // also the first sort key within a group.
        row[18] = src.text(QStringLiteral("事由入力ステータス")); // the status in place of the organisation label
        row[24] = src.rightAligned(QStringLiteral("選手番号"), 5);
        row.erase(25);
        rows.push_back({groups[k], std::move(row)});
    }
    std::stable_sort(rows.begin(), rows.end(), printsBefore);
    std::vector<WorkRow> ordered;
    for (size_t k = 0; k < rows.size(); ++k) {
        // With groups 1, 1, 2 the second row gets the line and the last row none. Moving a row out
        // leaves its group number readable, and row k + 1 has not been moved yet.
        if (k + 1 < rows.size() && rows[k + 1].group != rows[k].group)
            rows[k].row[114] = QString(100, u'-');
        ordered.push_back(std::move(rows[k].row));
    }
    return ordered;
}

} // namespace reports

using namespace reports;

void SUB_PrtClassRptSet(report::ReportControl& control, int nKind)
{
    control.setReportFileName(swgene::gPntPath + (nKind == 2 ? QStringLiteral("身組個１.rpt") : QStringLiteral("身組個記.rpt")));
}

bool FNC_PrtKumiClassSet(const QVariant& vEvent, const QVariant& vHeat, short nLayout)
{
    const ResultFill fill{QStringLiteral("組別競技結果"), QStringLiteral("選手データおよび記録データ"),
                          QStringLiteral("組別結果印刷データ"), kHeatResultTable};
    // The heat serves just as a query key here, since the labels are the group numbers.
    return runResultFill(fill, [&] {
        MemberBodies bodies;
        return classHeatRows(classHeatResults(FNC_StrToInt(valueText(vEvent)), FNC_StrToInt(valueText(vHeat))),
                             nLayout, bodies.lookup());
    });
}
