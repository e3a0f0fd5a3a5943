/*
 * Turns the teams of a relay event into work-table rows and prints them with a relay template. The
 * fill reads the teams of the requested heats and, separately, the leg swimmers of the event; the
 * row builders then join the two in memory by swimmer number. Seated teams and reserves go through
 * the same builder, and lanes without a team through a second one, so each lane gets four rows
 * either way. Columns about the team stand on the rows of legs 1 and 2, those about a swimmer on
 * the row of his leg.
 */
#include "reports/start_relay.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/swgene.h"
#include "common/value_text.h"
#include "platform/dao/database.h"
#include "platform/report/report_control.h"
#include "reports/print_heading.h"
#include "reports/start_list.h"
#include "reports/work_table.h"

namespace reports {

namespace {

// For a relay, 記録マスター.選手番号 holds the team number, hence the join on チーム番号. Added conditions must
// begin with AND, and the event number is the first parameter.
const QString kTeamSelect = QStringLiteral(
    "SELECT 組,水路,チーム番号,チーム名,ヨミガナ,記録マスター.エントリータイム,"
    "記録マスター.第1泳者,記録マスター.第2泳者,記録マスター.第3泳者,記録マスター.第4泳者,"
    "チームマスター.学校,加盟団体名称,団体名,記録マスター.予選タイム,引継タイム1"
    " FROM ((チームマスター INNER JOIN 記録マスター ON チームマスター.チーム番号 = 記録マスター.選手番号)"
    " LEFT JOIN 加盟団体 ON チームマスター.加盟団体番号 = 加盟団体.加盟団体番号)"
    " LEFT JOIN 団体 ON チームマスター.加盟団体番号 = 団体.団体番号"
    " WHERE 競技番号 = ?");

std::vector<MapRow> selectTeams(const QString& conditions, const QVariantList& params)
{
    return readMeetRows(kTeamSelect + conditions, params);
}

// The leg swimmers of every seat of the event, by swimmer number.
std::map<int, MapRow> legSwimmers(int event)
{
    // Joins the four leg columns into one list of numbers for the IN condition. Each of the four
    // parts has its own placeholder, which is why the event is passed four times.
    QString legs;
    for (int leg = 1; leg <= 4; ++leg)
        legs += (leg > 1 ? QStringLiteral(" UNION ") : QString()) +
                QStringLiteral("SELECT 第%1泳者 FROM 記録マスター WHERE 競技番号 = ?").arg(leg);
    std::map<int, MapRow> swimmers;
    for (MapRow& row : readMeetRows(QStringLiteral("SELECT 選手番号,氏名,カナ,学校,学年 FROM 選手マスター WHERE 選手番号 IN (") +
                                        legs + u')',
                                    {event, event, event, event}))
        swimmers.emplace(row.integer(QStringLiteral("選手番号")), std::move(row));
    return swimmers;
}

// The caller asks only in modes 1 to 3, so the default serves mode 3 and gives a blank; in other
// modes the column is left out of the row.
QString organisation(const SourceRow& team)
{
    switch (gPrtHead.DantaiMei) {
    case 1:
        return team.fixed(QStringLiteral("加盟団体名称"), 12);
    case 2:
        return team.fixed(QStringLiteral("団体名"), 12);
    default:
        return QStringLiteral(" ");
    }
}

// Two bytes hold one full-width character. 学 becomes (童), another character such as 中 becomes (中),
// and a blank gives an empty text, so that no empty brackets are printed.
QString schoolMark(const SourceRow& team)
{
    const QString two = FNC_ByteLeft(team.fixed(QStringLiteral("学校"), 4), 2);
    if (two == QStringLiteral("学"))
        return QStringLiteral("(童)");
    return two.trimmed().isEmpty() ? QString() : u'(' + two + u')';
}

// Year 0 counts as no year: mode 1 then gives the school character alone and mode 2 an empty text.
// Unlike on the individual list, mode 2 adds no 年.
QString legSchoolYear(const SourceRow& swimmer)
{
    const int year = swimmer.integer(QStringLiteral("学年"));
    const QString yearText = year == 0 ? QString() : FNC_BytePadLeft(QString::number(year), 2);
    switch (gPrtHead.Gakko) {
    case 1:
        return swimmer.fixed(QStringLiteral("学校"), 4).left(1) + yearText;
    case 2:
        return yearText;
    default:
        return QStringLiteral(" ");
    }
}

int groupOf(const StartRequest& request, int heat)
{
    return request.finalType ? 100 : heat;
}

} // namespace

std::vector<WorkRow> relayTeamRows(const SourceRow& team, const std::map<int, MapRow>& legs,
                                   const StartRequest& request, int heat, int lane, bool seated)
{
    std::vector<WorkRow> rows;
    for (int leg = 1; leg <= 4; ++leg) {
        WorkRow row;
        // Reserves go under group 101 whatever heat is passed, apart from the 100 of a final's
        // seats.
        row[1] = seated ? groupOf(request, heat) : 101;
        row[2] = lane;
        row[13] = leg;
        // The leg is written twice: a lane beyond those in use keeps column 15 but has no column
        // 13.
        row[15] = leg;
        if (leg == 1) {
            if (seated)
                row[3] = laneText(lane);
            row[4] = team.integer(QStringLiteral("チーム番号"));
            row[5] = team.text(QStringLiteral("チーム名"));
            if (gPrtHead.DantaiMei >= 1 && gPrtHead.DantaiMei <= 3)
                row[6] = organisation(team);
            row[11] = startTime(team, request);
        }
        // The team's reading and school mark belong on the second row; the first already carries
        // its number, name, organisation and time.
        if (leg == 2) {
            row[12] = team.text(QStringLiteral("ヨミガナ"));
            row[7] = schoolMark(team);
        }
        // A leg whose number is not in the map still gets its row. If the third swimmer is
        // missing, row 3 holds just columns 1, 2, 13 and 15, and the team keeps its four rows.
        const auto swimmer = legs.find(team.integer(QStringLiteral("第%1泳者").arg(leg)));
        if (swimmer != legs.end()) {
            row[8] = swimmer->second.integer(QStringLiteral("選手番号"));
            row[9] = swimmer->second.text(QStringLiteral("氏名"));
            if (gPrtHead.Gakko >= 1 && gPrtHead.Gakko <= 3)
                row[10] = legSchoolYear(swimmer->second);
            row[14] = swimmer->second.text(QStringLiteral("カナ"));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<WorkRow> relayEmptyRows(const StartRequest& request, int heat, int lane, bool inUse)
{
    std::vector<WorkRow> rows;
    for (int leg = 1; leg <= 4; ++leg) {
        // With 8 lanes in use, the rows of lane 9 hold only these three columns. An empty lane 5
        // also gets its leg in column 13 and, on the first row, its lane text.
        WorkRow row{{1, groupOf(request, heat)}, {2, lane}, {15, leg}};
        if (inUse) {
            row[13] = leg;
            if (leg == 1)
                row[3] = laneText(lane);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace reports

using namespace reports;

bool FNC_StartRelayFill(const QVariant& vEvent, const QVariant& vHeat, short nLanes)
{
    return runStartFill(
        QStringLiteral("チームデータおよび記録データ"), vEvent, vHeat, nLanes,
        [&](const StartRequest& request, WorkTable& work) {
            // Set before the queries, so that errors from here on fall under the handler's step 2.
            swgene::gTaishoNo = 2;
            const SeatRows seats = groupSeats(selectTeams(
                QStringLiteral(" AND 組 BETWEEN ? AND ? AND 水路 BETWEEN 1 AND 10 ORDER BY 組, 水路"),
                {request.event, request.firstHeat, request.lastHeat}));
            // Read for the whole event and not just for the requested heats, so the map also
            // covers the swimmers of the reserves below.
            const std::map<int, MapRow> legs = legSwimmers(request.event);
            const auto addAll = [&work](const std::vector<WorkRow>& rows) {
                for (const WorkRow& row : rows)
                    work.add(row);
            };
            for (int heat = request.firstHeat; heat <= request.lastHeat; ++heat) {
                for (int lane = 1; lane <= 10; ++lane) {
                    const MapRow* team = onlyRow(seats, heat, lane);
                    // The limit applies to seated teams as well: with 8 lanes in use, a team
                    // stored in lane 9 or 10 gives the rows of an unused lane.
                    if (team != nullptr && lane <= request.lanes)
                        addAll(relayTeamRows(*team, legs, request, heat, lane, true));
                    else
                        addAll(relayEmptyRows(request, heat, lane, lane <= request.lanes));
                }
            }
            if (request.finalType) {
                int position = 0;
                // The running position takes the place of the stored lane, so lanes 50 and 52
                // become reserves 1 and 2. The heat argument has no effect on rows that are not
                // seated.
                for (const MapRow& team :
                     selectTeams(QStringLiteral(" AND 組 = 1 AND 水路 >= 50 ORDER BY 水路"), {request.event}))
                    addAll(relayTeamRows(team, legs, request, 1, ++position, false));
            }
        });
}

// The order matters: old formulas are cleared before new ones are set, and the report starts only
// once the fill has committed its rows. Relays have no class-grouped variant here.
bool FNC_StartRelayPrt(report::ReportControl& control, const QVariant& vEvent, const QVariant& vHeat,
                       short nYosenNo)
{
    const short lanes = FNC_StartSuiroGet();
    clearStartFormulas(control);
    if (swgene::gKesshoHangumiFlg) {
        control.setReportFileName(swgene::gPntPath + QStringLiteral("決勝班組スタートリレー.rpt"));
        setYosenFormula(control, nYosenNo);
    } else {
        control.setReportFileName(swgene::gPntPath + QStringLiteral("スタートリストリレー.rpt"));
    }
    SUB_StartFormulaSet(control);
    if (!FNC_StartRelayFill(vEvent, vHeat, lanes))
        return false;
    control.setAction(1);
    return true;
}
