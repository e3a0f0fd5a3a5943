/*
 * Reads the programme, formats it for the pick list and prints the chosen events through a work
 * table and a report template. A run finds each chosen line's event again by its number in freshly
 * read data, writes one work row per line and then starts the report. The work table is emptied
 * before and after use, since the report prints from that shared table. If one event is missing,
 * the whole run is given up.
 */
#include "print/programme_list_run.h"

#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/db_tools.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "common/value_text.h"
#include "common/vocabulary.h"
#include "platform/dao/database.h"
#include "platform/report/report_control.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"

#include <map>

namespace print {

namespace {

const QString kWorkTable = QStringLiteral("プログラム印刷");

// Narrows to 16 bits, which is ample for event numbers, as a list line has only three bytes for
// them.
short asShort(const QVariant& value) { return static_cast<short>(FNC_FieldConv(value, kFieldInteger, 0).toInt()); }

// Without class division the 20 blanks fill the class field, so the columns behind it keep their
// place.
QString classNameOf(const ProgrammeRow& row, bool classDivision)
{
    return classDivision ? クラス名取得(asShort(row.classNo)) : QString(20, u' ');
}

void message(const QString& text, ui::MsgIcon icon, const QString& title)
{
    ui::msgBox(text, ui::MsgButtons::Ok, icon, title);
}

} // namespace

std::vector<ProgrammeRow> readProgramme(bool classDivision)
{
    // The join leaves out events whose class number has no row in クラス; without class division the
    // whole table is read. Neither form asks for an order, so callers must not rely on one.
    const QString sql = classDivision
        ? QStringLiteral("SELECT 競技番号,印刷用番号,組,種目,距離,性別,予決,日付,時間,クラス番号 FROM プログラム,クラス "
                         "WHERE 番号 = クラス番号")
        : QStringLiteral("プログラム");
    dao::Recordset rs = swgene::gDB->openRecordset(sql, dao::RecordsetType::Snapshot);
    std::vector<ProgrammeRow> rows;
    for (; !rs.eof(); rs.moveNext()) {
        // Fields are fetched by name, so their order in the query does not matter. The order in
        // the braces does: it must follow the members of ProgrammeRow, which are all QVariant, so
        // the compiler would not notice a swap.
        auto f = [&rs](const char* name) { return rs.field(QString::fromUtf8(name)); };
        rows.push_back({f("競技番号"), f("印刷用番号"), f("組"), f("種目"), f("距離"), f("性別"), f("予決"), f("日付"),
                        f("時間"), f("クラス番号")});
    }
    rs.close();
    return rows;
}

QStringList programmeLines(const std::vector<ProgrammeRow>& rows, bool classDivision, ProgrammeLayout layout)
{
    QStringList lines;
    for (const ProgrammeRow& row : rows)
        lines << programmeLine(row, classNameOf(row, classDivision), layout);
    return lines;
}

std::optional<bool> printNumbersInUse(const QString& title)
{
    // Stays empty when the read fails or the settings table does not hold exactly one record, so
    // callers can tell "not in use" from "not known".
    std::optional<bool> inUse;
    DbProcedure proc(title);
    proc.setDataLine(dberr::dataLine(QStringLiteral("大会設定データ")));
    proc.setOnError([] { ui::resetPointer(); });
    proc.run([&] {
        dao::Recordset rs = swgene::gDB->openRecordset(QStringLiteral("大会設定"), dao::RecordsetType::Snapshot);
        if (FNC_RecordCount(rs) == 1)
            inUse = FNC_FieldConv(rs.field(QStringLiteral("印刷用競技番号")), kFieldInteger, 0).toInt() == 1;
        rs.close();
    });
    return inUse;
}

// Spreads the two known round names with two blanks for print; other texts pass through trimmed.
QString spacedRound(const QVariant& round)
{
    const QString text = FNC_FieldConv(round, kFieldValueOrEmpty, 0).toString().trimmed();
    if (text == QStringLiteral("予選"))
        return QStringLiteral("予  選");
    if (text == QStringLiteral("決勝"))
        return QStringLiteral("決  勝");
    return text;
}

std::vector<QVariant> programmeWorkRow(const ProgrammeRow& row, int position, const QString& className,
                                       bool numberOrder, const QString& printTime)
{
    auto text = [](const QVariant& v) { return QVariant(FNC_FieldConv(v, kFieldValueOrEmpty, 0).toString()); };
    // The place in this list decides the field: runProgrammeList writes the first value to フィールド1
    // and the thirteenth to フィールド13. Inserting a value in the middle would shift those after it
    // into the wrong fields.
    return {position,
            static_cast<int>(asShort(row.eventNo)),
            static_cast<int>(asShort(row.printNo)),
            FNC_SeibetsuText(asShort(row.sex)),
            text(row.stroke),
            text(row.distance),
            spacedRound(row.round),
            static_cast<int>(asShort(row.heats)),
            className,
            text(row.date),
            text(row.time),
            numberOrder ? QStringLiteral("（競技番号順）") : QStringLiteral("（開催日順）"),
            printTime};
}

QString programmeTemplate(bool printNumbers)
{
    return printNumbers ? QStringLiteral("大会プログラム印刷番号.rpt") : QStringLiteral("大会プログラム.rpt");
}

QString programmeClassFormula(bool classDivision)
{
    // The right-hand side carries its own quotes because the report takes it as a text constant of
    // the formula; without class division the heading is blank.
    return classDivision ? QStringLiteral("クラス = 'クラス'") : QStringLiteral("クラス = ''");
}

// The result starts as Failed and is replaced only where the run reaches its end or finds a stale
// choice, so an error on the way is reported as Failed.
ProgrammeRunResult runProgrammeList(report::ReportControl& control, const ProgrammeRunRequest& request)
{
    if (request.chosenLines.isEmpty()) {
        message(QStringLiteral("印刷項目が選択されていません。"), ui::MsgIcon::Exclamation, request.title);
        return ProgrammeRunResult::NothingChosen;
    }
    const std::optional<bool> printNumbers = printNumbersInUse(request.title);
    // Tests whether a value was read, not whether it is true; a setting of false goes on with the
    // template without printed numbers.
    if (!printNumbers) {
        message(QStringLiteral("大会設定読み込み時のエラー"), ui::MsgIcon::Critical, request.title);
        return ProgrammeRunResult::SettingsUnreadable;
    }
    ProgrammeRunResult result = ProgrammeRunResult::Failed;
    DbProcedure proc(request.title, DbProcedure::Kind::Editor);
    proc.setDataLine(1, dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    proc.setDataLine(2, dberr::dataLine(QStringLiteral("プログラム印刷データ")));
    proc.setOnError([] { ui::resetPointer(); });
    proc.run([&] {
        // The number goes with the data lines set above: 1 around reading and looking up the
        // programme, 2 around the work table. It is switched before each kind of access.
        swgene::gTaishoNo = 1;
        const bool classes = クラス有無取得();
        // Keyed by event number for the lookup below. When a number occurs twice, emplace keeps
        // the first row read.
        std::map<int, ProgrammeRow> byNumber;
        for (ProgrammeRow& row : readProgramme(classes))
            byNumber.emplace(asShort(row.eventNo), std::move(row));
        swgene::gTaishoNo = 2;
        // Removes rows that an interrupted run may have left, which would otherwise be printed
        // along with the new ones.
        SUB_PrintTableClear(kWorkTable);
        dao::Recordset work = swgene::gPrintDB->openRecordset(kWorkTable, dao::RecordsetType::Table);
        ui::WaitCursor hourglass;
        const QString printTime = request.now.toString(QStringLiteral("yyyy/MM/dd hh:mm"));
        control.setDataFiles(0, swgene::gPrintMdbPath);
        control.setReportFileName(swgene::gPntPath + programmeTemplate(*printNumbers));
        for (int i = 0; i < request.chosenLines.size(); ++i) {
            swgene::gTaishoNo = 1;
            // The line gives the number only; all printed values come from the fresh row, so
            // changes made since the list was filled do reach the paper.
            const auto found = byNumber.find(programmeLineEvent(request.chosenLines[i], request.numberOrder));
            if (found == byNumber.end()) {
                // Another terminal deleted the event (or its class): print nothing of the choice.
                message(QStringLiteral("他のユーザーによりデータベースが書き換えられた恐れがあります。\r"
                                       "正しく印刷するため、再度選択し直してください。"),
                        ui::MsgIcon::Exclamation, request.title);
                // Rows for earlier lines may already be written, so the table is closed and
                // emptied. The return leaves only the lambda; the function still returns Stale.
                work.close();
                SUB_PrintTableClear(kWorkTable);
                result = ProgrammeRunResult::Stale;
                return;
            }
            swgene::gTaishoNo = 2;
            // The position counts from 1 and keeps the order of the chosen lines. Here the class
            // name is empty without class division, not the 20 blanks used in the list.
            const auto values = programmeWorkRow(found->second, i + 1, classes ? classNameOf(found->second, true) : QString(),
                                                 request.numberOrder, printTime);
            proc.step([&] {
                work.addNew();
                for (size_t c = 0; c < values.size(); ++c)
                    work.setField(QStringLiteral("フィールド%1").arg(c + 1), values[c]);
                work.update();
            }, &work);
        }
        // Comes after the loop so that the report starts only once each chosen event has its row.
        control.setFormulas(0, programmeClassFormula(classes));
        control.setAction(1);
        work.close();
        SUB_PrintTableClear(kWorkTable);
        result = ProgrammeRunResult::Printed;
    });
    return result;
}

} // namespace print
