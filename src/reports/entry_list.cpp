/*
 * Turns one print request into printed entry lists. FNC_SankaIchiranPrt stores the request in
 * gSanka and the fill functions read it from there, so it must be set before they run. A list goes
 * from a query through the work table 参加一覧印刷 to the report file, and the work table is emptied
 * afterwards for the next one. Relay mode 0 hands over to SUB_SankaAllPrt, which changes gSanka
 * and calls the same fill functions list by list.
 */
#include "reports/entry_list.h"

#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/db_tools.h"
#include "common/settings_cache.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "common/value_text.h"
#include "platform/dao/database.h"
#include "platform/report/report_control.h"
#include "platform/ui/message_box.h"
#include "reports/entry_list_rows.h"
#include "reports/start_individual.h"
#include "reports/strokes.h"
#include "reports/work_table.h"

#include <QTime>

using namespace reports;

namespace {

const QString kWorkTable = QStringLiteral("参加一覧印刷");
const QString kTitle = QStringLiteral("種目別参加一覧");

// The conditions both selections share: sex (unless 3), stroke as a prefix, distance
// anywhere, class when the meet uses classes.
QString conditions(const QString& table, const QString& sexTable, QVariantList& params)
{
    // Each condition starts with AND, so the caller's statement must already have a WHERE. The
    // values are appended in the order of the question marks; a new condition has to add both at
    // the same place.
    QString where;
    if (gSanka.sex != 3) {
        where += QStringLiteral(" AND ") + sexTable + QStringLiteral(".性別 = ?");
        params << gSanka.sex;
    }
    where += QStringLiteral(" AND ") + table + QStringLiteral(".種目 LIKE ? AND ") + table +
             QStringLiteral(".距離 LIKE ?");
    // Stroke 自由形 and distance 50 become 自由形* and *50*, so blanks around a stored distance do not
    // matter.
    params << gSanka.stroke + u'*' << u'*' + gSanka.distance + u'*';
    if (クラス有無取得()) {
        where += QStringLiteral(" AND ") + table + QStringLiteral(".クラス番号 = ?");
        params << gSanka.classNo;
    }
    return where;
}

enum class ListKind { Swimmers, Teams };

dao::Recordset selectEntries(ListKind kind)
{
    QVariantList params;
    if (kind == ListKind::Swimmers) {
        const QString where =
            conditions(QStringLiteral("エントリー"), QStringLiteral("選手マスター"), params);
        // For swimmers the sex is taken from 選手マスター, hence the second table name given to
        // conditions. The left joins keep an entry whose 加盟団体 or 団体 row is missing; the names from
        // there are then NULL.
        return swgene::gDB->openRecordset(
            QStringLiteral(
                "SELECT エントリー.選手番号 AS 選手番号, 氏名, 日水連コード, 生年月日, 学校, 学年, 主所属,"
                " 所属名称1, 所属名称2, 所属名称3, 団体名, エントリー.エントリータイム AS エントリータイム"
                " FROM ((エントリー LEFT JOIN 選手マスター ON 選手マスター.選手番号 = エントリー.選手番号)"
                " LEFT JOIN 加盟団体 ON 加盟団体.加盟団体番号 = 選手マスター.加盟団体番号)"
                " LEFT JOIN 団体 ON 団体.団体番号 = 選手マスター.団体番号"
                " WHERE エントリー.不参加 = 0") +
                where + QStringLiteral(" ORDER BY エントリー.エントリータイム, エントリー.選手番号"),
            dao::RecordsetType::Snapshot, 0, params);
    }
    const QString where =
        conditions(QStringLiteral("チームマスター"), QStringLiteral("チームマスター"), params);
    // WHERE 1 = 1 selects nothing by itself; it is there to take the leading AND of the shared
    // conditions.
    return swgene::gDB->openRecordset(
        QStringLiteral(
            "SELECT チーム番号, チーム名, チームマスター.学校 AS 学校, 加盟団体番号, 団体名, エントリータイム"
            " FROM チームマスター LEFT JOIN 団体 ON チームマスター.加盟団体番号 = 団体.団体番号 WHERE 1 = "
            "1") +
            where + QStringLiteral(" ORDER BY チームマスター.エントリータイム, チームマスター.チーム番号"),
        dao::RecordsetType::Snapshot, 0, params);
}

EntrySettings entrySettings()
{
    dao::Recordset set = swgene::gDB->openRecordset(QStringLiteral("大会設定"), dao::RecordsetType::Snapshot);
    // Without a settings row the defaults of EntrySettings stand. The heading choice comes from
    // gSysd instead, which has to be loaded before.
    EntrySettings s;
    if (!set.eof()) {
        s.organisation = FNC_FieldConv(set.field(QStringLiteral("団体名")), kFieldInteger, 0).toInt();
        s.school = FNC_FieldConv(set.field(QStringLiteral("学校")), kFieldInteger, 0).toInt();
        s.affiliation = FNC_FieldConv(set.field(QStringLiteral("選手使用所属")), kFieldInteger, 0).toInt();
    }
    set.close();
    s.headingOrganisation = FNC_StrToInt(valueText(swgene::gSysd[7]));
    return s;
}

// Selects, fills, prints and empties the work table again.
short fillAndPrint(ListKind kind)
{
    short result = kEntryPrinted;
    DbProcedure proc(kTitle, DbProcedure::Kind::Editor);
    proc.setDataLine(1, dberr::dataLine(kind == ListKind::Swimmers ? QStringLiteral("エントリーデータ")
                                                                   : QStringLiteral("チームデータ")));
    proc.setDataLine(2, dberr::dataLine(QStringLiteral("種目別参加一覧印刷データ")));
    proc.setDataLine(3, dberr::dataLine(QStringLiteral("大会設定データ")));
    proc.run([&] {
        // gTaishoNo follows the data lines set above: 1 for entries or teams, 2 for the work
        // table, 3 for the meet settings. It is set just before the step that uses the table, so
        // move the two together.
        swgene::gTaishoNo = 1;
        dao::Recordset source = selectEntries(kind);
        swgene::gTaishoNo = 2;
        WorkTable work(kWorkTable); // emptied first
        swgene::gTaishoNo = 3;
        const EntrySettings settings = entrySettings();
        if (source.eof()) {
            result = kEntryNone;
        } else {
            MemberBodyNames bodies;
            const bool relayStroke = isRelayStroke(gSanka.stroke);
            const QString printTime = QTime::currentTime().toString(QStringLiteral("HH:mm"));
            int counter = 0; // wide enough for any list
            for (MapRow& entry : readAll(source)) {
                WorkRow row = kind == ListKind::Swimmers
                                  ? swimmerEntryColumns(entry, settings, relayStroke, bodies)
                                  : teamEntryColumns(entry, settings, bodies);
                row[1] = counter;
                row[17] = printTime;
                // The counter starts at 0, so rows 0, 50, 100 and so on carry the heading columns
                // and the rows between leave them unset.
                if (counter % 50 == 0)
                    addEntryHeading(row, gSanka, settings.headingOrganisation);
                work.add(row);
                ++counter;
            }
            // The rows must be finished before printReport, which reads them from the print
            // database.
            work.finish();
            gSanka.control->setReportFileName(
                swgene::gPntPath + (kind == ListKind::Swimmers ? QStringLiteral("参加一覧個人.rpt")
                                                               : QStringLiteral("参加一覧チーム.rpt")));
            gSanka.control->setDataFiles(0, swgene::gPrintMdbPath);
            result = gSanka.control->printReport() == 0 ? kEntryPrinted : kEntryPrintFailed;
        }
        source.close();
        // Reached for an empty selection too, so the work table ends up empty either way.
        SUB_PrintTableClear(kWorkTable);
    });
    return result;
}

void showStatus(short status)
{
    switch (status) {
    case kEntryPrinted:
        return;
    case kEntryNone:
        ui::msgBox(QStringLiteral("該当種目はエントリーされていません。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Information, dberr::appTitle());
        return;
    case kEntrySwimmersNone:
        ui::msgBox(QStringLiteral("該当種目の選手はエントリーされていません。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Information, dberr::appTitle());
        return;
    default:
        ui::msgBox(QStringLiteral("印刷できませんでした。"), ui::MsgButtons::Ok, ui::MsgIcon::Critical,
                   dberr::appTitle());
        return;
    }
}

} // namespace

short FNC_SankaKojinFill()
{
    return fillAndPrint(ListKind::Swimmers);
}
short FNC_SankaTeamFill()
{
    return fillAndPrint(ListKind::Teams);
}

short FNC_SankaIchiranPrt(report::ReportControl& control, short nEvent, short nSex, const QString& sStroke,
                          const QString& sDistance, const QString& sRound, short nClass, short nRelayMode)
{
    // Must come first: the class flag passed on below and the heading choice in entrySettings are
    // read from gSysd.
    Ｓｙｓｄ取得(0);
    // Filled by position in the order of EntryListRequest, where class and relay mode come before
    // the texts, unlike in the parameter list. Only the control's address is kept, so the control
    // must live until printing ends.
    gSanka = EntryListRequest{
        &control, nEvent, nSex, nClass, nRelayMode, sStroke.trimmed(), sDistance.trimmed(), sRound.trimmed()};
    if (nRelayMode == 0) {
        SUB_SankaAllPrt(swgene::gSysd[1].toBool());
        return 0;
    }
    const auto swimmersOfRelay = [] {
        const short s = FNC_SankaKojinFill();
        // A relay may have teams but no swimmers entered; 1 becomes 4 so that showStatus says it
        // is the swimmers who are missing.
        return s == kEntryNone ? static_cast<short>(kEntrySwimmersNone) : s;
    };
    short status = kEntryPrinted;
    if (!isRelayStroke(gSanka.stroke)) {
        status = FNC_SankaKojinFill();
    } else if (nRelayMode == 1) {
        status = FNC_SankaTeamFill();
    } else if (nRelayMode == 2) {
        status = swimmersOfRelay();
    } else if (nRelayMode == 3) {
        const short teams = FNC_SankaTeamFill();
        const short swimmers = swimmersOfRelay();
        // Both lists are tried, but one status is shown and the teams' goes first: teams 1 with
        // swimmers 4 gives the message for 1.
        status = teams != kEntryPrinted ? teams : swimmers;
    }
    showStatus(status);
    return 0;
}
