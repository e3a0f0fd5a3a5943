/*
 * Holds the texts of the five point options and saves the chosen values. Between screen and table
 * the choices live in the global gSysd, whose elements 43 to 47 go to the fields FLDB to FLDF.
 * SUB_PointOptionSave writes all five in one transaction, and sysdShort reads single elements as
 * numbers.
 */
#include "points/point_options.h"

#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

namespace points {

QString optionsTitle() { return QStringLiteral("ポイント処理用設定 （ KDW版 ）"); }

// The result is narrowed to short, so only values from -32768 to 32767 come through unchanged.
short sysdShort(size_t element, int whenBlank)
{
    return static_cast<short>(FNC_FieldConv(swgene::gSysd[element], kFieldInteger, whenBlank).toInt());
}

// The order of the captions carries meaning: the list print reads a stored value n as the n-th
// choice of the same group. A group outside 1 to 5 gives an empty list.
QStringList optionCaptions(int group)
{
    switch (group) {
    case 1:
        return {QStringLiteral("加盟団体番号"), QStringLiteral("所属名Ｎo."), QStringLiteral("団体コード"), QStringLiteral("検索コード")};
    case 2: return {QStringLiteral("総合"), QStringLiteral("男女別"), QStringLiteral("総合・男女別")};
    case 3: return {QStringLiteral("全競技"), QStringLiteral("決勝のみ"), QStringLiteral("決勝・タイム決勝")};
    case 4: return {QStringLiteral("同得点"), QStringLiteral("分割（切り捨て）"), QStringLiteral("分割（四捨五入）")};
    case 5: return {QStringLiteral("整数値"), QStringLiteral("小数点以下第１位")};
    default: return {};
    }
}

QString optionHint(int group)
{
    switch (group) {
    case 1: return QStringLiteral("ポイント集計をどれで実行するかを選択します");
    case 2: return QStringLiteral("集計をどの形で実行するかを選択します");
    case 3: return QStringLiteral("どの競技を計算対象とするかを選択します");
    case 4: return QStringLiteral("同順位の対象が複数いた場合の処理を選択します");
    case 5: return QStringLiteral("ポイント集計の有効桁を指定します");
    default: return {};
    }
}

} // namespace points

void SUB_PointOptionSave()
{
    DbProcedure proc(points::optionsTitle(), DbProcedure::Kind::Editor);
    proc.setDataLine(dberr::dataLine(QStringLiteral("ポイント処理設定データ")));
    proc.setOtherErrorIcon(ui::MsgIcon::Critical);
    proc.run([&] {
        proc.beginTrans();
        dao::Recordset rs = swgene::gDB->openRecordset(QStringLiteral("SWPSYS"), dao::RecordsetType::Dynaset);
        rs.findFirst(QStringLiteral("FLDA = 0"));
        proc.step(
            [&] {
                // A new row needs its FLDA set to 0, or the search above would miss it at the next
                // save and add another.
                if (rs.noMatch()) {
                    rs.addNew();
                    rs.setField(QStringLiteral("FLDA"), 0);
                } else {
                    rs.edit();
                }
                static const char* const fields[] = {"FLDB", "FLDC", "FLDD", "FLDE", "FLDF"};
                // Element 43 goes to FLDB and so on up to 47 to FLDF. A blank element is stored as
                // 1, the first choice of its group.
                for (size_t i = 0; i < 5; ++i)
                    rs.setField(QString::fromLatin1(fields[i]),
                                FNC_FieldConv(swgene::gSysd[43 + i], kFieldInteger, 1).toInt());
                // DAO holds the values set after addNew or edit in a buffer; without update they
                // would be dropped.
                rs.update();
            },
            &rs);
        proc.commitTrans();
    });
}
