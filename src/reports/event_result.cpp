/*
 * Prints the ranked results of one event, for the whole event or one class. The entry at the
 * bottom checks its arguments, loads the programme, and lets the stroke found there choose the
 * individual or the relay fill. A fill reads the result rows, turns them into work rows and stores
 * them through runResultFill; the template is then printed from that table. The programme must be
 * loaded first, because the heading items and the layout code are fetched without arguments from
 * what is already loaded. The work table is cleared before the fill and again after the print.
 */
#include "reports/event_result.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/db_tools.h"
#include "common/swgene.h"
#include "common/value_text.h"
#include "platform/report/report_control.h"
#include "reports/heat_relay.h"
#include "reports/lap_columns.h"
#include "reports/print_heading.h"
#include "reports/result_fill.h"
#include "reports/strokes.h"
#include "reports/work_table.h"

#include <QDateTime>

namespace reports {

namespace {

// The inner join drops results whose swimmer number has no master row, while the left joins keep
// swimmers who belong to no 加盟団体 or 団体. Seats with neither a status nor a goal are filtered out.
// The text stops inside the WHERE clause so that select() can append a class condition and the
// sort order.
const QString kIndividualSelect = QStringLiteral(
    "SELECT 選手マスター.選手番号,氏名,選手マスター.カナ,"
    "所属名称1,所属名称2,所属名称3,所属名称1カナ,所属名称2カナ,所属名称3カナ,"
    "主所属,学校,学年,日水連コード,生年月日,記録マスター.組,水路,事由入力ステータス,ゴール,中間記録,"
    "新記録印刷マーク,棄権印刷マーク,中間新記録マーク,失格泳者,加盟団体名称,団体名"
    " FROM ((記録マスター INNER JOIN 選手マスター ON 記録マスター.選手番号 = 選手マスター.選手番号)"
    " LEFT JOIN 加盟団体 ON 選手マスター.加盟団体番号 = 加盟団体.加盟団体番号)"
    " LEFT JOIN 団体 ON 選手マスター.団体番号 = 団体.団体番号"
    " WHERE (事由入力ステータス <> 0 OR ゴール <> '') AND 記録マスター.競技番号 = ?");

// For relays 記録マスター.選手番号 holds the team number, hence the join to チーム番号.
const QString kRelaySelect = QStringLiteral(
    "SELECT 組,水路,事由入力ステータス,ゴール,中間記録,新記録印刷マーク,"
    "棄権印刷マーク,中間新記録マーク,失格泳者,選手番号,チーム名,ヨミガナ,"
    "記録マスター.第1泳者,学校,加盟団体名称,団体名"
    " FROM ((チームマスター INNER JOIN 記録マスター ON チームマスター.チーム番号 = 記録マスター.選手番号)"
    " LEFT JOIN 加盟団体 ON チームマスター.加盟団体番号 = 加盟団体.加盟団体番号)"
    " LEFT JOIN 団体 ON チームマスター.加盟団体番号 = 団体.団体番号"
    " WHERE (事由入力ステータス <> 0 OR ゴール <> '') AND 記録マスター.競技番号 = ?");

// Parameters are bound by position, so the class is appended to the list in the same step as its
// placeholder. Class 0 adds neither and selects the whole event. The order text comes last because
// ORDER BY has to follow the complete WHERE clause.
std::vector<MapRow> select(const QString& sql, int event, int classNo, const QString& order)
{
    QVariantList params{event};
    QString text = sql;
    if (classNo != 0) {
        text += QStringLiteral(" AND 記録マスター.クラス番号 = ?");
        params << classNo;
    }
    return readMeetRows(text + order, params);
}

// Columns 0 to 16 of an event row: row number, heading items (`heading`, the same for every
// row), place, heat and lane.
WorkRow eventRowHeading(const WorkRow& heading, const SourceRow& src, int number, int place)
{
    // Starts from a copy of the shared heading, so the heading items are built once per report and
    // just the cells that differ by row are written here.
    WorkRow row = heading;
    row[0] = number;
    row[15] = placeText(place, src.integer(QStringLiteral("事由入力ステータス")));
    row[16] = src.rightAligned(QStringLiteral("組"), 2) + u'/' + src.rightAligned(QStringLiteral("水路"), 2);
    return row;
}

// Columns 29 to 33: the label and the intermediate time, or blanks.
void setIntermediate(const SourceRow& src, WorkRow& row, const QString& label)
{
    // The label doubles as the switch: an empty one blanks the four columns 30 to 33, any other
    // has setSplit fill from column 30.
    row[29] = label;
    if (label.isEmpty())
        clearFields(row, 4, 30);
    else
        setSplit(src, row, 30);
}

} // namespace

std::vector<MapRow> individualEventResults(int event, int classNo)
{
    // Heat and lane come last in the sort so that swimmers with the same status and goal print in
    // a repeatable order.
    return select(kIndividualSelect, event, classNo,
                  QStringLiteral(" ORDER BY 事由入力ステータス,ゴール,記録マスター.組,水路"));
}

std::vector<MapRow> relayEventResults(int event, int classNo)
{
    return select(kRelaySelect, event, classNo, QStringLiteral(" ORDER BY 事由入力ステータス,ゴール,組,水路"));
}

QString firstLegText(const SourceRow& swimmer)
{
    const QString name = swimmerName(swimmer);
    QString text = u'(' + name + QStringLiteral("    )");
    // School and year stand two bytes after the name (bytes 15 on after a 12-byte name).
    const QString school = swimmer.fixed(QStringLiteral("学校"), 4);
    // Counting bytes from 1, a 12-byte name fills 2 to 13 and the four blanks 14 to 17. The start
    // 12 + 3 = 15 keeps the blank at 14, and two school bytes plus a one-byte year end at 17, just
    // before the closing bracket. Without a school the year is not shown either.
    if (!school.trimmed().isEmpty())
        SUB_ByteMidSet(text, FNC_ByteLen(name) + 3,
                       FNC_ByteLeft(school, 2) + swimmer.text(QStringLiteral("学年")));
    return text;
}

std::vector<WorkRow> individualEventRows(const std::vector<MapRow>& results, int layout,
                                         const MemberBodyLookup& memberBody)
{
    // A place depends on the other rows, so places are worked out over the whole selection before
    // the first row is built; places[k] belongs to results[k].
    const std::vector<int> places = placesOf(results);
    // The last digit of the layout code marks the 1500 m: 217 % 10 = 7 shows the 800 m time, while
    // 216 leaves label and time blank.
    const bool mile = layout % 10 == 7;
    const WorkRow heading = headingItems(1);
    std::vector<WorkRow> rows;
    rows.reserve(results.size());
    for (size_t k = 0; k < results.size(); ++k) {
        const MapRow& src = results[k];
        WorkRow row = eventRowHeading(heading, src, static_cast<int>(k) + 1, places[k]);
        setDantai(src, row, 17, memberBody);
        row[19] = swimmerName(src);
        setShozoku(src, row, 21);
        row[23] = src.fixed(QStringLiteral("生年月日"), 10);
        setGakunen(src, row, 24);
        setGoal(src, row, 25);
        setIntermediate(src, row, mile ? QStringLiteral("８００ｍ") : QString());
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<WorkRow> relayEventRows(const std::vector<MapRow>& results, const std::map<int, MapRow>& firstLegs,
                                    int layout)
{
    const std::vector<int> places = placesOf(results);
    // A 200 m relay timed every 100 m has no first-leg time of its own.
    const QString label = layout % 100 == 34 ? QString() : QStringLiteral("(第１泳者)");
    const WorkRow heading = headingItems(1);
    std::vector<WorkRow> rows;
    rows.reserve(results.size());
    for (size_t k = 0; k < results.size(); ++k) {
        const MapRow& src = results[k];
        WorkRow row = eventRowHeading(heading, src, static_cast<int>(k) + 1, places[k]);
        setDantai(src, row, 17);
        row[19] = src.fixed(QStringLiteral("チーム名"), 12);
        // Columns 21 and 22 carry the affiliation in individual rows; a team has none, so they are
        // blanked to fit the same table.
        row[21] = row[22] = QString();
        // A first swimmer missing from the map leaves column 23 as the copied heading had it; the
        // row is still printed.
        const auto leg = firstLegs.find(src.integer(QStringLiteral("第1泳者")));
        if (leg != firstLegs.end())
            row[23] = firstLegText(leg->second);
        row[24] = src.text(QStringLiteral("学校"));
        setGoal(src, row, 25);
        setIntermediate(src, row, label);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace reports

using namespace reports;

namespace {

// Both fills share the title and the work table and differ just in the text naming the data they
// read.
ResultFill eventFill(const QString& sourceData)
{
    return {QStringLiteral("種目別競技結果"), sourceData, QStringLiteral("種目別結果印刷データ"), kEventResultTable};
}

} // namespace

bool FNC_PrtShumokuKojinSet(const QVariant& vEvent, int classNo, short nLayout)
{
    // Query and row building run inside the callback, so a database error in either is handled by
    // runResultFill. `bodies` is declared there because its lookup is used until the last row is
    // built.
    return runResultFill(eventFill(QStringLiteral("選手データおよび記録データ")), [&] {
        MemberBodies bodies;
        return individualEventRows(individualEventResults(FNC_StrToInt(valueText(vEvent)), classNo), nLayout,
                                   bodies.lookup());
    });
}

bool FNC_PrtShumokuRelaySet(const QVariant& vEvent, int classNo, short nLayout)
{
    return runResultFill(eventFill(QStringLiteral("チームデータおよび記録データ")), [&] {
        const int event = FNC_StrToInt(valueText(vEvent));
        const std::vector<MapRow> results = relayEventResults(event, classNo);
        // Without teams the swimmer query is skipped; the empty list counts as no results.
        if (results.empty())
            return std::vector<WorkRow>{};
        // Heat 0 asks for the whole event, and legs 1 to 1 for the lead-off swimmers alone. The
        // class is not passed, so the map may hold swimmers that no row looks up.
        return relayEventRows(results, relayLegSwimmers(event, 0, 1, 1), nLayout);
    });
}

namespace {

// Layout, fill, template and print of the event; false when nothing was printed.
bool printEvent(report::ReportControl& control, const QString& event, int classNo, bool relay)
{
    // Layout code 0 means there is no layout for the loaded event, so nothing is filled.
    const short layout = FNC_PrtLayoutCodeGet();
    if (layout == 0)
        return false;
    const bool filled =
        relay ? FNC_PrtShumokuRelaySet(event, classNo, layout) : FNC_PrtShumokuKojinSet(event, classNo, layout);
    if (!filled)
        return false;
    // The template is named after a successful fill, and the action that starts the print comes
    // last because the report reads the rows just stored.
    control.setReportFileName(swgene::gPntPath +
                              (relay ? QStringLiteral("種目結果リレー.rpt") : QStringLiteral("種目結果個人.rpt")));
    control.setAction(1);
    return true;
}

} // namespace

short 種目別競技結果種目セット(report::ReportControl& control, const QVariant& vEvent, const QVariant& vClass)
{
    gPrtTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm"));
    const QString event = valueText(vEvent);
    QString classText = valueText(vClass);
    // Done before the digit check, which "-1" or a blank class would fail. "-1" becomes "0" and
    // selects the whole event, while "123" is kept and rejected for having three digits.
    const int asNumber = FNC_StrToInt(classText);
    if (asNumber == 0 || asNumber == -1)
        classText = QStringLiteral("0"); // the whole event
    if (event.isEmpty())
        return kEventEmptyArgument;
    if (!isShortNumber(event, 3) || !isShortNumber(classText, 2))
        return kEventBadArgument;
    const int classNo = FNC_StrToInt(classText);

    // Starts as success; a return inside the callback leaves just the callback, so the outcome
    // travels through this variable.
    short code = kEventPrinted;
    DbProcedure proc(QStringLiteral("種目別競技結果種目セット"));
    proc.setDataLine(dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    const bool ran = proc.run([&] {
        // std::nullopt stands for no particular heat, since the report covers the heats together.
        const ResultProgramme programme = loadResultProgramme(FNC_StrToInt(event), std::nullopt, classNo);
        if (programme.check == ProgrammeCheck::NoEvent) {
            code = kEventNoEvent;
            return;
        }
        if (programme.check == ProgrammeCheck::NoHeading) {
            code = kEventNoHeading;
            return;
        }
        control.setDataFiles(0, swgene::gPrintMdbPath);
        // Rows left from an earlier run would otherwise be printed along with this event.
        SUB_PrintTableClear(kEventResultTable);
        const bool relay = isRelayStroke(programme.stroke);
        // A stroke outside the seven prints nothing, and the caller hears so.
        if (!(relay || isIndividualStroke(programme.stroke)) || !printEvent(control, event, classNo, relay))
            code = kEventFailed;
        SUB_PrintTableClear(kEventResultTable);
    });
    if (!ran) {
        // The error is shown; nothing was printed, and no row of the event stays behind.
        code = kEventFailed;
        // The first procedure has ended with its error, so the clean-up gets one of its own. Its
        // result is not used: the code already says the report failed.
        DbProcedure clear(QStringLiteral("種目別競技結果種目セット"));
        clear.run([] { SUB_PrintTableClear(kEventResultTable); });
    }
    return code;
}
