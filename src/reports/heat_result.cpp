/*
 * Prints the results of one heat. The entry validates event and heat, loads the programme and
 * picks the individual or relay path from its stroke. Either path gets the layout code, derives
 * the template from it, has the rows stored and starts the print. The same layout code goes to the
 * template choice and to the fill, so the lap columns written and the template reading them have
 * to agree. The work table is emptied before and after.
 */
#include "reports/heat_result.h"

#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/db_tools.h"
#include "common/swgene.h"
#include "common/value_text.h"
#include "platform/report/report_control.h"
#include "reports/heat_class.h"
#include "reports/heat_individual.h"
#include "reports/heat_relay.h"
#include "reports/lap_columns.h"
#include "reports/print_heading.h"
#include "reports/result_fill.h"
#include "reports/start_list.h"
#include "reports/strokes.h"

#include <QDateTime>

#include <array>
#include <set>

// The result is the template number SUB_PrtKojinRptSet expects: 1 results only, 2 one lap line, 3
// two, 4 four and 5 eight. For example 111 gives 1, 137 gives 3, 227 gives 4 and 217 gives 5.
int individualTemplateKind(int layout)
{
    static const std::set<int> resultsOnly{111, 121, 122, 131, 132, 133, 211, 221, 222, 231, 232, 233};
    static const std::set<int> twoLines{117, 118, 127, 137, 215, 218, 226, 237};
    if (layout == 0)
        return 0;
    if (resultsOnly.count(layout) || (layout >= 311 && layout <= 338))
        return 1;
    if (twoLines.count(layout))
        return 3;
    if (layout == 216 || layout == 227)
        return 4;
    // A code not listed above falls to the one-line template, so a layout with more lap lines has
    // to be named explicitly.
    return layout == 217 ? 5 : 2;
}

// Numbers the relay templates: 314 to 336 print results only, 216 two lap lines, and other codes
// such as 234 one line.
int relayTemplateKind(int layout)
{
    if (layout == 0)
        return 0;
    if (layout == 216)
        return 3;
    return layout >= 314 && layout <= 336 ? 1 : 2;
}

void SUB_PrtKojinRptSet(report::ReportControl& control, int nKind)
{
    static const std::array<const char*, 5> names{"組別個人記録のみ.rpt", "組別個人１行.rpt", "組別個人２行.rpt",
                                                  "組別個人４行.rpt", "組別個人８行.rpt"};
    // Kinds count from 1 and the array from 0. A kind outside the range leaves the report name as
    // it was.
    if (nKind >= 1 && nKind <= 5)
        control.setReportFileName(swgene::gPntPath + QString::fromUtf8(names[static_cast<size_t>(nKind - 1)]));
}

void SUB_PrtRelayRptSet(report::ReportControl& control, int nKind)
{
    static const std::array<const char*, 3> names{"組別リレー記録のみ.rpt", "組別リレー１行.rpt", "組別リレー２行.rpt"};
    if (nKind >= 1 && nKind <= 3)
        control.setReportFileName(swgene::gPntPath + QString::fromUtf8(names[static_cast<size_t>(nKind - 1)]));
}

bool FNC_PrtKumiKojin(report::ReportControl& control, const QVariant& vEvent, const QVariant& vHeat)
{
    const short layout = FNC_PrtLayoutCodeGet();
    if (layout == 0)
        return false;
    const int kind = individualTemplateKind(layout);
    bool filled = false;
    // In class mode the kind matters just for being 2 or not, since there are two class templates.
    // The mode must choose template and fill together, because the class rows carry different
    // contents in some columns.
    if (startListClassMode()) {
        SUB_PrtClassRptSet(control, kind);
        filled = FNC_PrtKumiClassSet(vEvent, vHeat, layout);
    } else {
        SUB_PrtKojinRptSet(control, kind);
        filled = FNC_PrtKumiKojinSet(vEvent, vHeat, layout);
    }
    if (!filled)
        return false;
    control.setAction(1);
    return true;
}

bool FNC_PrtKumiRelay(report::ReportControl& control, const QVariant& vEvent, const QVariant& vHeat)
{
    const short layout = FNC_PrtLayoutCodeGet();
    if (layout == 0)
        return false;
    // The template is named before the fill, so after a failed fill the name stays set on the
    // control but no print is started.
    SUB_PrtRelayRptSet(control, relayTemplateKind(layout));
    if (!FNC_PrtKumiRelaySet(vEvent, vHeat, layout))
        return false;
    control.setAction(1);
    return true;
}

short 組別競技結果種目セット(report::ReportControl& control, const QVariant& vEvent, const QVariant& vHeat)
{
    gPrtTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm"));
    const QString event = valueText(vEvent);
    const QString heat = valueText(vHeat);
    // Unlike the class of the event report, the heat has no default: an empty one ends the call.
    if (event.isEmpty() || heat.isEmpty())
        return kHeatEmptyArgument;
    if (!reports::isShortNumber(event, 3) || !reports::isShortNumber(heat, 2))
        return kHeatBadArgument;

    short code = kHeatPrinted;
    DbProcedure proc(QStringLiteral("組別競技結果種目セット"));
    proc.setDataLine(dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    const bool ran = proc.run([&] {
        // Passing a heat makes the check cover it as well, so NoHeat can come back here. Class 0
        // sets no class restriction.
        const reports::ResultProgramme programme =
            reports::loadResultProgramme(FNC_StrToInt(event), FNC_StrToInt(heat), 0);
        switch (programme.check) {
        case reports::ProgrammeCheck::NoEvent:
            code = kHeatNoEvent;
            return;
        case reports::ProgrammeCheck::NoHeat:
            code = kHeatNoHeat;
            return;
        case reports::ProgrammeCheck::NoHeading:
            code = kHeatNoHeading;
            return;
        case reports::ProgrammeCheck::Loaded:
            break;
        }
        control.setDataFiles(0, swgene::gPrintMdbPath);
        // Has to come before the fill, or rows of an earlier heat would print with this one.
        SUB_PrintTableClear(reports::kHeatResultTable);
        bool printed = false;
        // The loaded programme decides between the two paths, so the caller need not know the kind
        // of event.
        if (reports::isIndividualStroke(programme.stroke))
            printed = FNC_PrtKumiKojin(control, event, heat);
        else if (reports::isRelayStroke(programme.stroke))
            printed = FNC_PrtKumiRelay(control, event, heat);
        // A stroke outside the seven prints nothing, and the caller hears so.
        if (!printed)
            code = kHeatFailed;
        SUB_PrintTableClear(reports::kHeatResultTable);
    });
    if (!ran) {
        // The error is shown; nothing was printed, and no row of the heat stays behind.
        code = kHeatFailed;
        // Uses a new procedure because the first ended in an error. The return value is ignored,
        // as the code already reports the failure.
        DbProcedure clear(QStringLiteral("組別競技結果種目セット"));
        clear.run([] { SUB_PrintTableClear(reports::kHeatResultTable); });
    }
    return code;
}
