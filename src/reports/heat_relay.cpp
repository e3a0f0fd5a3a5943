/*
 * Builds and stores the rows of one relay heat in the table the individual heats use. The fill
 * makes two queries, one for the teams and one for the swimmers named as their legs, and the row
 * builder joins the two by swimmer number. Ranking, row limit and the first columns come from the
 * individual heat code. relayLegSwimmers also serves the event list, which asks for the first leg
 * over the whole event.
 */
#include "reports/heat_relay.h"

#include "common/conversion.h"
#include "common/value_text.h"
#include "reports/heat_individual.h"
#include "reports/relay_lap_columns.h"
#include "reports/result_fill.h"
#include "reports/work_table.h"

namespace reports {

namespace {

// The team number is stored in 記録マスター.選手番号, hence the first join. The four leg columns are swimmer
// numbers, resolved later through the map.
const QString kRelaySelect = QStringLiteral(
    "SELECT 水路,事由入力ステータス,ゴール,中間記録,新記録印刷マーク,棄権印刷マーク,"
    "中間新記録マーク,失格泳者,ラップ1,ラップ2,チーム名,ヨミガナ,"
    "記録マスター.第1泳者,記録マスター.第2泳者,記録マスター.第3泳者,"
    "記録マスター.第4泳者,学校,加盟団体名称,団体名"
    " FROM ((チームマスター INNER JOIN 記録マスター ON チームマスター.チーム番号 = 記録マスター.選手番号)"
    " LEFT JOIN 加盟団体 ON チームマスター.加盟団体番号 = 加盟団体.加盟団体番号)"
    " LEFT JOIN 団体 ON チームマスター.加盟団体番号 = 団体.団体番号"
    " WHERE 競技番号 = ? AND 組 = ? AND 水路<=10 ORDER BY 水路");

// Name, kana and school of leg k in 22 + 3k .. 24 + 3k; a leg without a swimmer shows
// blanks as name and kana and leaves its school unwritten.
void setLegs(const SourceRow& team, const std::map<int, MapRow>& legs, WorkRow& row)
{
    for (int k = 1; k <= 4; ++k) {
        const auto found = legs.find(team.integer(QStringLiteral("第%1泳者").arg(k)));
        // Leg 1 starts at 22 + 3 = 25 and leg 4 at 34, so the last leg ends at 36, just before the
        // goal at 37.
        const int col = 22 + 3 * k;
        if (found == legs.end()) {
            // Twelve blanks match the fixed width of the kana field.
            row[col] = row[col + 1] = QString(12, u' ');
            continue;
        }
        row[col] = swimmerName(found->second);
        row[col + 1] = found->second.fixed(QStringLiteral("カナ"), 12);
        setGakunen(found->second, row, col + 2);
    }
}

WorkRow relayHeatRow(const SourceRow& team, const std::map<int, MapRow>& legs, int number, int place,
                     const QString& label, int layout)
{
    WorkRow row = heatRowHeading(team, number, place, label);
    setDantai(team, row, 18);
    row[20] = team.fixed(QStringLiteral("チーム名"), 12);
    row[21] = team.fixed(QStringLiteral("ヨミガナ"), 12);
    // Individual rows carry the affiliation here; a team has none.
    row[22] = row[23] = QString();
    row[24] = team.text(QStringLiteral("学校"));
    setLegs(team, legs, row);
    setGoal(team, row, 37);
    // A 200 m relay timed every 100 m has no lead-off split of its own.
    const bool noLeadOff = layout % 100 == 34;
    // With layout 234, 234 % 100 = 34, so the label and columns 42 to 45 stay blank.
    row[41] = noLeadOff ? QString() : QStringLiteral("第１泳者");
    if (noLeadOff)
        clearFields(row, 4, 42);
    else
        setSplit(team, row, 42);
    setRelayLaps(layout, team, row);
    return row;
}

} // namespace

std::vector<MapRow> relayHeatResults(int event, int heat)
{
    return readMeetRows(kRelaySelect, {event, heat});
}

std::map<int, MapRow> relayLegSwimmers(int event, int heat, int firstLeg, int lastLeg)
{
    // The swimmer numbers are gathered by a subquery with one SELECT per leg, joined by UNION.
    // Needs firstLeg <= lastLeg, as at least one SELECT must stand inside IN ( ).
    QString legs;
    QVariantList params;
    for (int leg = firstLeg; leg <= lastLeg; ++leg) {
        legs += (leg > firstLeg ? QStringLiteral(" UNION ") : QString()) +
                QStringLiteral("SELECT 第%1泳者 FROM 記録マスター WHERE 競技番号 = ?").arg(leg) +
                (heat > 0 ? QStringLiteral(" AND 組 = ?") : QString());
        // Values are added in the same pass as their placeholders to keep the positions matched. A
        // heat with four legs binds event and heat four times, eight values; heat 0 with one leg
        // binds the event alone.
        params << event;
        if (heat > 0)
            params << heat;
    }
    std::map<int, MapRow> swimmers;
    // The number is read before the row is moved: std::move is just a cast, and the move itself
    // happens inside emplace.
    for (MapRow& row : readMeetRows(
             QStringLiteral("SELECT 選手番号,氏名,カナ,学校,学年 FROM 選手マスター WHERE 選手番号 IN (") + legs + u')',
             params))
        swimmers.emplace(row.integer(QStringLiteral("選手番号")), std::move(row));
    return swimmers;
}

std::vector<WorkRow> relayHeatRows(const std::vector<MapRow>& results, const std::map<int, MapRow>& legs,
                                   const QString& heatText, int layout)
{
    return heatRows(results, heatText, [&](const SourceRow& team, int number, int place, const QString& label) {
        return relayHeatRow(team, legs, number, place, label, layout);
    });
}

} // namespace reports

using namespace reports;

bool FNC_PrtKumiRelaySet(const QVariant& vEvent, const QVariant& vHeat, short nLayout)
{
    const ResultFill fill{QStringLiteral("組別競技結果"), QStringLiteral("チームデータおよび記録データ"),
                          QStringLiteral("組別結果印刷データ"), kHeatResultTable};
    return runResultFill(fill, [&] {
        const int event = FNC_StrToInt(valueText(vEvent));
        const int heat = FNC_StrToInt(valueText(vHeat));
        const std::vector<MapRow> results = relayHeatResults(event, heat);
        // A heat without teams needs no swimmer query; the empty list makes the fill return false.
        if (results.empty())
            return std::vector<WorkRow>{};
        return relayHeatRows(results, relayLegSwimmers(event, heat), valueText(vHeat), nLayout);
    });
}
