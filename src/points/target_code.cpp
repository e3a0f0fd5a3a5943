#include "points/target_code.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

namespace points {

QString calculationTitle() { return QStringLiteral("自動計算 （ KDW版 ）"); }

} // namespace points

namespace {

using swgene::gDB;

short sysdShort(size_t element)
{
    return static_cast<short>(FNC_FieldConv(swgene::gSysd[element], kFieldInteger, 0).toInt());
}

// The last `width` digits of `value`, right-aligned.
QString rightAligned(int value, int width) { return QString::number(value).rightJustified(width, QLatin1Char(' ')).right(width); }

int integerField(const dao::Recordset& rs, const char* name, int whenBlank = 0)
{
    return FNC_FieldConv(rs.field(QString::fromUtf8(name)), kFieldInteger, whenBlank).toInt();
}

QString textField(const dao::Recordset& rs, const char* name, int bytes)
{
    return FNC_FieldConv(rs.field(QString::fromUtf8(name)), kFieldFixedText, bytes).toString();
}

dao::Recordset openOne(short step, const QString& sql, int key)
{
    swgene::gTaishoNo = step;
    return gDB->openRecordset(sql, dao::RecordsetType::Snapshot, 0, {key});
}

// The affiliation number when 所属 holds it, else nothing.
QString affiliationCode(int affiliation)
{
    const dao::Recordset rs = openOne(3, QStringLiteral("SELECT 所属番号 FROM 所属 WHERE 所属番号 = ?"), affiliation);
    return rs.eof() ? QString() : rightAligned(affiliation, 4);
}

int chosenAffiliation(const dao::Recordset& swimmer)
{
    int choice = integerField(swimmer, "主所属", 4);
    if (choice == 4)
        choice = sysdShort(2);
    switch (choice) {
    case 1: return integerField(swimmer, "所属1");
    case 2: return integerField(swimmer, "所属2");
    case 3: return integerField(swimmer, "所属3");
    default: return 0;
    }
}

QString swimmerCode(short number, short unit)
{
    const dao::Recordset rs = openOne(1, QStringLiteral("SELECT 日水連コード, 主所属, 所属1, 所属2, 所属3, 団体番号, 検索コード"
                                                     " FROM 選手マスター WHERE 選手番号 = ?"), number);
    if (rs.eof())
        return {};
    switch (unit) {
    case 1: {
        const QString federation = textField(rs, "日水連コード", 12);
        return federation.trimmed().isEmpty() ? QString() : federation.left(2);
    }
    case 2: return affiliationCode(chosenAffiliation(rs));
    case 3: return rightAligned(integerField(rs, "団体番号"), 3);
    case 4: return textField(rs, "検索コード", 20);
    default: return {};
    }
}

QString teamCode(short number, short unit)
{
    if (unit != 1 && unit != 2 && unit != 3)
        return {};
    const dao::Recordset rs = openOne(2, QStringLiteral("SELECT 加盟団体番号, 所属番号 FROM チームマスター WHERE チーム番号 = ?"), number);
    if (rs.eof())
        return {};
    switch (unit) {
    case 1: return rightAligned(integerField(rs, "加盟団体番号"), 2);
    case 2: return affiliationCode(integerField(rs, "所属番号"));
    default: return rightAligned(integerField(rs, "加盟団体番号"), 3);
    }
}

} // namespace

void FNC_TaishoCodeGet(short number, QString& code, short stroke)
{
    const QString blanks(points::kTargetWidth, QLatin1Char(' '));
    code = blanks;
    const bool swimmer = stroke >= 1 && stroke <= 5;
    const bool team = stroke == 6 || stroke == 7;
    if ((swimmer && (number < 1 || number > 29999)) || (team && (number < 1 || number > 9999)) || (!swimmer && !team))
        return;
    DbProcedure proc(points::calculationTitle());
    proc.setDataLine(1, dberr::dataLine(QStringLiteral("選手データ")));
    proc.setDataLine(2, dberr::dataLine(QStringLiteral("チームデータ")));
    proc.setDataLine(3, dberr::dataLine(QStringLiteral("所属名データ")));
    proc.run([&] {
        const short unit = sysdShort(43);
        const QString found = swimmer ? swimmerCode(number, unit) : teamCode(number, unit);
        // Kept 20 bytes wide, so a search code of double-byte characters keys like any other.
        code = FNC_ByteMid(found, 1, points::kTargetWidth);
    });
}
