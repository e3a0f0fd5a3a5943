/*
 * Prints the programme with the point settings of each event. SUB_ProgramSetPrint() runs
 * fillAndPrint() under error handling; that loads the options and stored settings once, turns each
 * programme event into a twelve-column row of a work table in the print database, and lets the
 * report print the table. The work table is cleared before filling and after printing. Round names
 * are widened for print first, and the target test relies on that spelling.
 */
#include "points/programme_set_print.h"

#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/db_tools.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/report/report_control.h"
#include "platform/ui/desktop.h"
#include "points/point_text.h"

namespace points {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

int wholeNumber(const QVariant& value) { return FNC_FieldConv(value, kFieldInteger, 0).toInt(); }

// Option codes count from 1, so code 1 takes texts[0]; a code outside the list gives an empty
// text.
QString textOf(int code, const QStringList& texts)
{
    return code >= 1 && code <= texts.size() ? texts[code - 1] : QString();
}

QString sexText(int sex)
{
    return sex >= 1 && sex <= 3 ? QStringList{u8("男 子"), u8("女 子"), u8("混 合")}[sex - 1] : QString(4, u' ');
}

// Only these two names are spread with blanks; others, such as "Ａ決勝", are just trimmed.
QString roundText(const QVariant& stored)
{
    const QString round = stored.toString().trimmed();
    if (round == u8("予選"))
        return u8("予  選");
    if (round == u8("決勝"))
        return u8("決  勝");
    return round;
}

// Expects the round as roundText() returns it: the final is compared with its blanks, so the
// stored "決勝" would not match here.
bool isTargetEvent(const QString& targetText, const QString& round)
{
    const bool final = round == u8("決  勝") || round == u8("Ａ決勝") || round == u8("Ｂ決勝");
    if (targetText == u8("全競技"))
        return true;
    if (targetText == u8("決勝のみ"))
        return final;
    if (targetText == u8("決勝・タイム決勝"))
        return final || round == u8("タイム決勝");
    return false;
}

// Callers may read fields at once, since a result without rows has already raised an error. This
// also stops a print whose event query finds nothing.
dao::Recordset readOnly(const QString& sql)
{
    dao::Recordset rs = swgene::gDB->openRecordset(sql, dao::RecordsetType::Snapshot, dao::RecordsetOption::ReadOnly);
    rs.moveFirst(); // an empty table: the engine's "no current record"
    return rs;
}

// Compares the stored round names, without the blanks roundText() adds. The condition is left open
// at its end so that the time finals can be joined with one more "or" before the ordering. An
// unknown target text selects the whole programme, though isTargetEvent() then marks none of it.
QString eventQuery(short mode, const QString& targetText)
{
    const QString finals = u8("select * from プログラム where 予決='決勝' or 予決='Ａ決勝' or 予決='Ｂ決勝'");
    if (mode == 0 || targetText == u8("全競技"))
        return u8("select * from プログラム");
    if (targetText == u8("決勝のみ"))
        return finals + u8(" order by 競技番号 asc");
    if (targetText == u8("決勝・タイム決勝"))
        return finals + u8(" or 予決='タイム決勝' order by 競技番号 asc");
    return u8("select * from プログラム");
}

void fillAndPrint(report::ReportControl& control, short mode)
{
    const QString table = mode == 0 ? u8("プログラム設定印刷０") : u8("プログラム設定印刷１");
    // Removes rows that a print broken off earlier may have left, which would otherwise appear in
    // this one.
    SUB_PrintTableClear(table);
    const PointSetLookup lookup = SUB_PointSetLookupLoad();
    ui::setHourglass(true);
    control.setDataFiles(0, swgene::gPrintMdbPath);
    control.setReportFileName(swgene::gPntPath + table + u8(".rpt"));
    swgene::gTaishoNo = 1;
    dao::Recordset events = readOnly(eventQuery(mode, lookup.targetText));
    // Read once before the loop; without class division the class name stays empty for every
    // event.
    const bool division = クラス有無取得();
    // Builds twelve column names and twelve placeholders, one plus eleven. They must stay in step
    // with the twelve values of programmeSetRow(), which are bound by position.
    QString insert = u8("INSERT INTO %1 (フィールド1").arg(table);
    for (int c = 2; c <= 12; ++c)
        insert += u8(", フィールド%1").arg(c);
    insert += u8(") VALUES (?") + u8(", ?").repeated(11) + u8(")");
    for (int running = 1; !events.eof(); events.moveNext(), ++running) {
        const QVariant classNo = events.field(u8("クラス番号"));
        const ProgrammeEvent event{events.field(u8("競技番号")), events.field(u8("性別")), events.field(u8("距離")),
                                   events.field(u8("種目")), events.field(u8("予決")),
                                   division ? クラス名取得(static_cast<short>(wholeNumber(classNo))) : QString()};
        swgene::gTaishoNo = 2;
        swgene::gPrintDB->execute(insert, programmeSetRow(running, event, lookup));
    }
    // The rows must be complete before this call, because the report takes its data from the print
    // database set above; they are cleared only afterwards.
    control.setAction(1);
    ui::resetPointer();
    SUB_PrintTableClear(table);
}

} // namespace

PointSetLookup SUB_PointSetLookupLoad()
{
    PointSetLookup lookup;
    dao::Recordset options = readOnly(u8("select * from SWPSYS"));
    const int unit = wholeNumber(options.field(u8("FLDB")));
    const int targets = wholeNumber(options.field(u8("FLDD")));
    lookup.unitText = textOf(unit, {u8("加盟団体番号"), u8("所属名Ｎｏ."), u8("団体番号"), u8("検索コード")});
    lookup.targetText = textOf(targets, {u8("全競技"), u8("決勝のみ"), u8("決勝・タイム決勝")});
    // The two option digits form the settings code: unit 2 with targets 3 gives "23", whose mark
    // is in FLDH. Options without a known code give an empty field name, and every event then
    // counts as not calculated.
    const QString mark = markField(QString::number(unit * 10 + targets));
    dao::Recordset stored = readOnly(u8("select * from SWPSET"));
    for (; !stored.eof(); stored.moveNext()) {
        // A mark is a Yes/No value: any number but 0 is Yes.
        const bool calculated = !mark.isEmpty() && wholeNumber(stored.field(mark)) != 0;
        const int event = wholeNumber(stored.field(u8("FLDA")));
        // Later rows of the same event number are ignored.
        if (!lookup.byEvent.contains(event))
            lookup.byEvent.insert(event, {wholeNumber(stored.field(u8("FLDB"))), calculated});
    }
    return lookup;
}

// The last three columns start as null and are filled step by step: an event outside the target
// stops with all three null, and a target event without a SWPSET row gets only its mark.
QVariantList programmeSetRow(int running, const ProgrammeEvent& event, const PointSetLookup& lookup)
{
    const QString round = roundText(event.round);
    const int number = wholeNumber(event.number);
    QVariantList row{running,
                     lookup.unitText,
                     lookup.targetText,
                     number,
                     sexText(wholeNumber(event.sex)),
                     FNC_FieldConv(event.distance, kFieldValueOrEmpty, 0),
                     event.stroke,
                     round,
                     event.className,
                     QVariant(),
                     QVariant(),
                     QVariant()};
    if (!isTargetEvent(lookup.targetText, round))
        return row;
    row[9] = u8("●");
    const auto found = lookup.byEvent.constFind(number);
    if (found == lookup.byEvent.constEnd())
        return row;
    // System 0 means none is set, so both columns become empty texts. System 5 gives "5" with "●"
    // when calculated and "○" when not.
    row[10] = found->system == 0 ? QString() : QString::number(found->system);
    row[11] = found->system == 0 ? QString() : found->calculated ? u8("●") : u8("○");
    return row;
}

} // namespace points

void SUB_ProgramSetPrint(report::ReportControl& control, short mode)
{
    if (mode != 0 && mode != 1)
        return;
    DbProcedure proc(QStringLiteral("処理選択メニュー"), DbProcedure::Kind::Editor);
    proc.setDataLine(1, dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    proc.setDataLine(2, dberr::dataLine(QStringLiteral("プログラム印刷データ")));
    // An error can leave fillAndPrint() before it resets the pointer, so the hourglass is taken
    // away here too.
    proc.setOnError([] { ui::resetPointer(); });
    proc.run([&] {
        swgene::gTaishoNo = 2;
        // Yes to the overwrite question prints again from the start.
        proc.step([&] { points::fillAndPrint(control, mode); });
    });
    ui::resetPointer();
}
