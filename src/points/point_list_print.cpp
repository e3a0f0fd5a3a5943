/*
 * Prints the point-system list by way of a work table: the five stored options become captions,
 * each SWPNT row becomes one row of 設定印刷, and the report template is then run over that table.
 * SUB_PointOptionCaptionGet fills a caption array shared by the whole program, and
 * optionPrintCaption reads it while the rows are built, so the captions have to be fetched first.
 * The work table is emptied before filling and again after printing. Database work runs inside a
 * DbProcedure, which reports errors.
 */
#include "points/point_list_print.h"

#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/db_tools.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/report/report_control.h"
#include "platform/ui/desktop.h"

#include <QDateTime>

#include <array>

namespace points {

namespace {

// The array is created on the first call and lives until the program ends, so captions carry over
// from one print to the next.
std::array<QString, 5>& captions()
{
    static std::array<QString, 5> kept;
    return kept;
}

const QString kTable = QStringLiteral("設定印刷");

} // namespace

// `option` counts from 0 (FLDB) to 4 (FLDF) and is not checked. The reference points into the
// shared array, so the next caption fetch changes the text behind it.
const QString& optionPrintCaption(int option) { return captions()[size_t(option)]; }

void SUB_PointOptionCaptionGet()
{
    // Row i belongs to fields[i] below, and a stored value counts from 1 within its row: FLDC = 2
    // reads texts[1][1], "男女別". Both orders must stay in step with the stored values.
    static const QStringList texts[5] = {
        {QStringLiteral("加盟団体番号"), QStringLiteral("所属名Ｎｏ."), QStringLiteral("団体番号"), QStringLiteral("検索コード")},
        {QStringLiteral("総合"), QStringLiteral("男女別"), QStringLiteral("総合・男女別")},
        {QStringLiteral("全競技"), QStringLiteral("決勝のみ"), QStringLiteral("決勝・タイム決勝")},
        {QStringLiteral("同得点"), QStringLiteral("分割（切り捨て）"), QStringLiteral("分割（四捨五入）")},
        {QStringLiteral("整数値"), QStringLiteral("小数点以下第一位")},
    };
    dao::Recordset rs = swgene::gDB->openRecordset(QStringLiteral("select * from SWPSYS"), dao::RecordsetType::Snapshot);
    static const char* const fields[] = {"FLDB", "FLDC", "FLDD", "FLDE", "FLDF"};
    for (size_t i = 0; i < 5; ++i) {
        // A blank field reads as 0, which the range test below rejects, so that caption is left as
        // it was.
        const int value = FNC_FieldConv(rs.field(QString::fromLatin1(fields[i])), kFieldInteger, 0).toInt();
        if (value >= 1 && value <= texts[i].size())
            captions()[i] = texts[i][value - 1];
    }
}

} // namespace points

void SUB_PointSysListPrt(report::ReportControl& control)
{
    using namespace points;
    DbProcedure proc(QStringLiteral("処理選択メニュー"), DbProcedure::Kind::Editor);
    proc.setDataLine(1, dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    proc.setDataLine(2, dberr::dataLine(QStringLiteral("設定印刷データ")));
    proc.run([&] {
        swgene::gTaishoNo = 2;
        // Rows left by a run that stopped before its final clear would otherwise be printed along
        // with the new ones.
        SUB_PrintTableClear(kTable);
        SUB_PointOptionCaptionGet();
        ui::setHourglass(true);
        const QString printTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd   HH:mm"));
        control.setDataFiles(0, swgene::gPrintMdbPath);
        control.setReportFileName(swgene::gPntPath + QStringLiteral("設定印刷.rpt"));
        swgene::gTaishoNo = 1;
        dao::Recordset systems = swgene::gDB->openRecordset(QStringLiteral("select * from SWPNT ORDER BY FLDA"),
                                                            dao::RecordsetType::Snapshot);
        systems.moveFirst(); // no point system: the engine's "no current record"
        // The 28 columns are filled by position: 1 row number, 2 print time, 3 to 7 captions, 8
        // FLDA, 9 to 28 the twenty fields FLDB to FLDU. The value list below must keep this order
        // and count.
        QString insert = QStringLiteral("INSERT INTO 設定印刷 (フィールド1");
        for (int c = 2; c <= 28; ++c)
            insert += QStringLiteral(", フィールド%1").arg(c);
        insert += QStringLiteral(") VALUES (?") + QStringLiteral(", ?").repeated(27) + QLatin1Char(')');
        for (int row = 1; !systems.eof(); systems.moveNext(), ++row) {
            swgene::gTaishoNo = 2;
            QVariantList values{row, printTime};
            for (int i = 0; i < 5; ++i)
                values << optionPrintCaption(i);
            values << FNC_FieldConv(systems.field(QStringLiteral("FLDA")), kFieldInteger, 0).toInt();
            for (char f = 'B'; f <= 'U'; ++f)
                values << FNC_FieldConv(systems.field(QStringLiteral("FLD") + QLatin1Char(f)), kFieldInteger, 0).toInt();
            proc.step([&] { swgene::gPrintDB->execute(insert, values); });
        }
        control.setAction(1);
        ui::resetPointer();
        SUB_PrintTableClear(kTable);
    });
    // Repeated outside the procedure because an error inside it can skip the reset above and leave
    // the hourglass showing.
    ui::resetPointer();
}
