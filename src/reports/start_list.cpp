/*
 * Takes a start list from the screen's arguments to the printed report. The entry function checks
 * event and heat, reads the programme row and hands over by stroke to the individual or the relay
 * print. That print chooses template and formulas, then calls a fill, which writes its rows inside
 * runStartFill. The report starts only after the fill has committed, because it reads the rows
 * from the print database. Afterwards the entry empties the work table again and returns a result
 * code.
 */
#include "reports/start_list.h"

#include "common/conversion.h"
#include "common/db_tools.h"
#include "common/profile.h"
#include "common/swgene.h"
#include "common/value_text.h"
#include "platform/dao/database.h"
#include "platform/report/report_control.h"
#include "reports/print_heading.h"
#include "reports/start_class.h"
#include "reports/start_common.h"
#include "reports/start_individual.h"
#include "reports/start_relay.h"
#include "reports/strokes.h"
#include "reports/work_table.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

const QString kWorkTable = QStringLiteral("スタートリスト印刷");

// Signs, blanks, decimal points and full-width digits are refused, while leading zeros pass: "012"
// is a valid event, "-1" is not. The length limit keeps the later conversion to a small number.
bool isDigits(const QString& text, int maxDigits)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return !text.isEmpty() && text.size() <= maxDigits && digits.match(text).hasMatch();
}

// The comparison is exact, so any other text, "0" included, counts as on.
bool isSwitchedOn(const QString& value)
{
    return !value.isEmpty() && value != QStringLiteral("False");
}

} // namespace

bool runStartFill(const QString& sourceData, const QVariant& vEvent, const QVariant& vHeat, short nLanes,
                  const std::function<void(const reports::StartRequest&, reports::WorkTable&)>& fill)
{
    const reports::StartRequest request =
        reports::startRequest(FNC_StrToInt(valueText(vEvent)), FNC_StrToInt(valueText(vHeat)), nLanes);
    DbProcedure proc(QStringLiteral("スタートリスト"), DbProcedure::Kind::Editor);
    proc.setDataLine(1, dberr::dataLine(sourceData));
    proc.setDataLine(2, dberr::dataLine(QStringLiteral("スタートリスト印刷データ")));
    return proc.run([&] {
        // Step 1 covers taking the lock and opening and emptying the work table; the individual
        // and relay fills move on to step 2 themselves.
        swgene::gTaishoNo = 1;
        // The seats and the names they show as of one moment, under one shared lock.
        const dao::ReadTogether oneMoment(*swgene::gDB);
        // Local to the handler's body: if fill throws, finish is skipped and the destructor rolls
        // the rows back.
        reports::WorkTable work(kWorkTable);
        fill(request, work);
        work.finish();
    });
}

bool startListClassMode()
{
    QString folder;
    return startListClassMode(FNC_SwimIniPath(folder));
}

bool startListClassMode(const QString& ini)
{
    const QString section = QStringLiteral("Paralympics");
    return isSwitchedOn(GetProfileEx(ini, section, QStringLiteral("Mode_Flg"))) &&
           isSwitchedOn(GetProfileEx(ini, section, QStringLiteral("Use_Flg")));
}

bool FNC_StartKojinPrt(report::ReportControl& control, const QVariant& vEvent, const QVariant& vHeat,
                       const QString& sRound, short nYosenNo)
{
    const short lanes = FNC_StartSuiroGet();
    // Cleared before either branch sets its own, so no formula of an earlier list on the same
    // control reaches this template.
    reports::clearStartFormulas(control);
    bool filled = false;
    // The class-grouped mode comes first: when it is on, gKesshoHangumiFlg and nYosenNo have no
    // effect. sRound is used in this branch alone.
    if (startListClassMode()) {
        control.setReportFileName(swgene::gPntPath + QStringLiteral("身ス個.rpt"));
        SUB_StartClassFormulaSet(control);
        filled = FNC_StartClassFill(vEvent, vHeat, lanes, sRound);
    } else {
        if (swgene::gKesshoHangumiFlg) {
            control.setReportFileName(swgene::gPntPath + QStringLiteral("決勝班組スタート個人.rpt"));
            reports::setYosenFormula(control, nYosenNo);
        } else {
            control.setReportFileName(swgene::gPntPath + QStringLiteral("スタートリスト個人.rpt"));
        }
        SUB_StartFormulaSet(control);
        filled = FNC_StartKojinFill(vEvent, vHeat, lanes);
    }
    // A fill that failed has reported its error already, so the caller just gets false and no
    // report starts.
    if (!filled)
        return false;
    control.setAction(1);
    return true;
}

short スタートリスト印刷種目セット(report::ReportControl& control, const QVariant& vEvent,
                                   const QVariant& vHeat, short nYosenNo)
{
    gPrtTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm"));
    const QString event = valueText(vEvent);
    const QString heat = valueText(vHeat);
    if (event.isEmpty() || heat.isEmpty())
        return kStartEmptyArgument;
    if (!isDigits(event, 3) || !isDigits(heat, 2))
        return kStartBadArgument;

    // Stands for success until a check overwrites it. A refused check leaves the body by a plain
    // return, so it reaches the caller as a code and not as a database error.
    short code = kStartPrinted;
    bool tableFilled = false;
    DbProcedure proc(QStringLiteral("スタートリスト印刷種目セット"));
    proc.setDataLine(dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    const bool ran = proc.run([&] {
        dao::Recordset programme = swgene::gDB->openRecordset(
            QStringLiteral(
                "SELECT 印刷用番号,組,種目,距離,クラス番号,性別,予決 FROM プログラム WHERE 競技番号 = ?"),
            dao::RecordsetType::Snapshot, 0, {FNC_StrToInt(event)});
        if (FNC_RecordCount(programme) != 1) {
            code = kStartNoEvent;
            return;
        }
        // Heat 0, meaning every heat, passes because it exceeds nothing. With 5 in 組, heat 5 is
        // accepted and heat 6 refused.
        if (FNC_StrToInt(heat) >
            FNC_FieldConv(programme.field(QStringLiteral("組")), kFieldInteger, 0).toInt()) {
            code = kStartNoHeat;
            return;
        }
        if (!印刷パラメータセット(programme, vEvent)) {
            code = kStartFailed;
            return;
        }
        // Both texts are taken before the recordset closes. The stroke is trimmed because the
        // stroke tests compare whole texts, and a trailing blank would make a known stroke
        // unknown.
        const QString stroke = valueText(programme.field(QStringLiteral("種目"))).trimmed();
        const QString round = valueText(programme.field(QStringLiteral("予決")));
        programme.close();
        control.setDataFiles(0, swgene::gPrintMdbPath);
        // A fill empties the work table in the transaction that writes its rows; a failed
        // fill leaves nothing of its own. Once filled, a print error leaves rows behind.
        tableFilled = true;
        bool printed = false;
        if (reports::isIndividualStroke(stroke))
            printed = FNC_StartKojinPrt(control, event, heat, round, nYosenNo);
        else if (reports::isRelayStroke(stroke))
            printed = FNC_StartRelayPrt(control, event, heat, nYosenNo);
        // Reset as soon as the print call returns, so the clean-up after the run applies only to
        // an error thrown inside that call. An error in the normal clearing below does not lead to
        // a second attempt.
        tableFilled = false;
        // A stroke outside the seven prints nothing, and the caller hears so.
        if (!printed) {
            code = kStartFailed;
            return;
        }
        SUB_PrintTableClear(kWorkTable);
    });
    if (!ran) {
        // The error is shown; the list did not print, and no row of it stays behind.
        code = kStartFailed;
        if (tableFilled) {
            // Needs a handler of its own, since the clearing can fail too and the first run is
            // over. Its result is ignored because the code already says that the list failed.
            DbProcedure clear(QStringLiteral("スタートリスト印刷種目セット"));
            clear.run([] { SUB_PrintTableClear(kWorkTable); });
        }
    }
    return code;
}
