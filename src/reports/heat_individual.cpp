/*
 * Turns the saved results of one heat into work rows and stores them. The fill queries the heat
 * and passes the results to heatRows, which ranks them, limits their number and calls a row
 * builder for each one kept. heatRowHeading and heatRows also serve the relay list, and the
 * class-grouped list reuses individualHeatRow. The event's heading must be loaded beforehand,
 * because the heading items and the round are read from shared state.
 */
#include "reports/heat_individual.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/swgene.h"
#include "common/value_text.h"
#include "platform/dao/database.h"
#include "reports/lap_columns.h"
#include "reports/print_heading.h"
#include "reports/result_fill.h"
#include "reports/start_common.h"
#include "reports/work_table.h"

namespace reports {

namespace {

// Unlike the event list, this keeps seats that have neither status nor goal, so a swimmer without
// a result still gets a row.
const QString kResultSelect = QStringLiteral(
    "SELECT 氏名,選手マスター.カナ,所属名称1,所属名称2,所属名称3,"
    "所属名称1カナ,所属名称2カナ,所属名称3カナ,主所属,学校,学年,日水連コード,水路,"
    "事由入力ステータス,ゴール,中間記録,新記録印刷マーク,棄権印刷マーク,"
    "中間新記録マーク,失格泳者,ラップ1,ラップ2,ラップ3,加盟団体名称,団体名"
    " FROM ((選手マスター INNER JOIN 記録マスター ON 選手マスター.選手番号 = 記録マスター.選手番号)"
    " LEFT JOIN 加盟団体 ON 選手マスター.加盟団体番号 = 加盟団体.加盟団体番号)"
    " LEFT JOIN 団体 ON 選手マスター.団体番号 = 団体.団体番号"
    " WHERE 競技番号 = ? AND 組 = ? AND 水路<=10 ORDER BY 水路");

} // namespace

WorkRow heatRowHeading(const SourceRow& src, int number, int place, const QString& heatLabel)
{
    WorkRow row;
    row[0] = number;
    row[1] = heatLabel;
    // The heading items start at column 2 because the heat label takes column 1.
    setHeadingItems(row, 2);
    row[16] = src.rightAligned(QStringLiteral("水路"), 2);
    row[17] = placeText(place, src.integer(QStringLiteral("事由入力ステータス")));
    return row;
}

QString heatLabel(const QString& heatText)
{
    // Heat "12" becomes "組 :  12", padded to four bytes so that labels keep one width.
    return isFinalTypeRound() ? QString() : QStringLiteral("組 :") + FNC_BytePadLeft(heatText, 4);
}

WorkRow individualHeatRow(const SourceRow& src, int number, int place, const QString& heatLabel, int layout,
                          const MemberBodyLookup& memberBody)
{
    WorkRow row = heatRowHeading(src, number, place, heatLabel);
    setDantai(src, row, 18, memberBody);
    row[20] = swimmerName(src);
    row[21] = src.fixed(QStringLiteral("カナ"), 12);
    setShozoku(src, row, 22);
    setGakunen(src, row, 24);
    // Columns 25 to 36 hold the four leg swimmers in relay rows; both kinds share the table, so
    // they are blanked here up to the goal at 37.
    clearFields(row, 12, 25);
    setGoal(src, row, 37);
    const bool mile = layout % 10 == 7; // 1500 m: the 800 m split has its own columns
    // Label and split go together: layout 217 fills columns 41 to 45, while 216 blanks them.
    row[41] = mile ? QStringLiteral("８００ｍ") : QString();
    if (mile)
        setSplit(src, row, 42);
    else
        clearFields(row, 4, 42);
    setIndividualLaps(layout, src, row, lapsWithheld(src));
    return row;
}

std::vector<MapRow> individualHeatResults(int event, int heat)
{
    return readMeetRows(kResultSelect, {event, heat});
}

std::vector<WorkRow> heatRows(const std::vector<MapRow>& results, const QString& heatText, const HeatRowBuilder& build)
{
    // Places are computed before the limit applies: with eleven results the eleventh still counts
    // in the ranking but gets no row.
    const std::vector<int> places = placesOf(results);
    const QString label = heatLabel(heatText);
    std::vector<WorkRow> rows;
    for (size_t k = 0; k < results.size() && k < kMaxHeatRows; ++k)
        rows.push_back(build(results[k], static_cast<int>(k) + 1, places[k], label));
    return rows;
}

std::vector<WorkRow> individualHeatRows(const std::vector<MapRow>& results, const QString& heatText,
                                        int layout, const MemberBodyLookup& memberBody)
{
    return heatRows(results, heatText, [&](const SourceRow& src, int number, int place, const QString& label) {
        return individualHeatRow(src, number, place, label, layout, memberBody);
    });
}

} // namespace reports

using namespace reports;

bool FNC_PrtKumiKojinSet(const QVariant& vEvent, const QVariant& vHeat, short nLayout)
{
    const ResultFill fill{QStringLiteral("組別競技結果"), QStringLiteral("選手データおよび記録データ"),
                          QStringLiteral("組別結果印刷データ"), kHeatResultTable};
    return runResultFill(fill, [&] {
        // The heat is used twice, as a number for the query and further down as the caller's own
        // text for the label.
        const std::vector<MapRow> results =
            individualHeatResults(FNC_StrToInt(valueText(vEvent)), FNC_StrToInt(valueText(vHeat)));
        MemberBodies bodies;
        return individualHeatRows(results, valueText(vHeat), nLayout, bodies.lookup());
    });
}
