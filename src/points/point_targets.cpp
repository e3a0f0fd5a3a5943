/*
 * Answers questions about a target from its unit, code or number. The unit decides how many
 * leading bytes of a code count and which column headings appear, while names and subtotals are
 * read through swgene::gDB as fixed-width texts. The functions inside the namespace let database
 * errors pass to the caller; FNC_DantaiName() handles them itself and falls back to blanks.
 */
#include "points/point_targets.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

#include <algorithm>

namespace points {

// The default serves unit 4 and also any value outside 1 to 4.
int targetKeyLength(short unit)
{
    switch (unit) {
    case 1: return 2;
    case 2: return 4;
    case 3: return 3;
    default: return 20;
    }
}

bool targetListed(const std::vector<QString>& rows, const QString& code, int keyLength)
{
    // Both sides are cut the same way: with a key length of 4, "0012A" and "0012B" are the same
    // target.
    const QString key = FNC_ByteMid(code, 1, keyLength);
    return std::any_of(rows.begin(), rows.end(), [&](const QString& row) { return FNC_ByteMid(row, 1, keyLength) == key; });
}

QString unitCodeHeading(short unit)
{
    switch (unit) {
    case 1: return QStringLiteral("加盟団体番号");
    case 2: return QStringLiteral("所属名No.");
    case 3: return QStringLiteral("団体番号");
    case 4: return QStringLiteral("検索ｺｰﾄﾞ");
    default: return {};
    }
}

QString unitNameHeading(short unit)
{
    switch (unit) {
    case 1: return QStringLiteral("加盟団体名 ");
    case 2: return QStringLiteral("所属名 ");
    case 3: return QStringLiteral("団体名");
    case 4: return QStringLiteral("検索名");
    default: return {};
    }
}

std::optional<QString> affiliationName(int number)
{
    dao::Recordset rs = swgene::gDB->openRecordset(QStringLiteral("SELECT 所属名 FROM 所属 WHERE 所属番号 = ?"),
                                                   dao::RecordsetType::Snapshot, 0, {number});
    if (rs.eof())
        return std::nullopt;
    return FNC_FieldConv(rs.field(0), kFieldFixedText, 20).toString();
}

// Rows come in rowid order and try_emplace() ignores a code already present, so the earliest row
// of a target wins, even when later rows belong to other classes.
std::map<QString, QString> eventSubtotalTexts(int event, const QString& settingsCode)
{
    dao::Recordset rs = swgene::gDB->openRecordset(
        QStringLiteral("SELECT FLDC, FLDE FROM SWRSTN WHERE FLDA = ? AND FLDB = ? ORDER BY rowid"),
        dao::RecordsetType::Snapshot, 0, {event, settingsCode});
    std::map<QString, QString> subtotals;
    for (; !rs.eof(); rs.moveNext())
        subtotals.try_emplace(FNC_FieldConv(rs.field(0), kFieldFixedText, 20).toString(),
                              FNC_FieldConv(rs.field(1), kFieldFixedText, 6).toString());
    return subtotals;
}

} // namespace points

QString FNC_DantaiName(short number, const QString& title)
{
    // The six blanks stand unless a row is found, so an invalid number, a missing row and a failed
    // read all return the same width.
    QString name(6, QLatin1Char(' '));
    if (number < 1 || number > 999)
        return name;
    DbProcedure proc(title);
    proc.setDataLine(dberr::dataLine(QStringLiteral("団体データ")));
    proc.setOtherErrorIcon(ui::MsgIcon::Critical);
    proc.run([&] {
        dao::Recordset rs = swgene::gDB->openRecordset(QStringLiteral("SELECT 団体名 FROM 団体 WHERE 団体番号 = ?"),
                                                       dao::RecordsetType::Snapshot, 0, {number});
        if (!rs.eof())
            name = FNC_FieldConv(rs.field(0), kFieldFixedText, 6).toString();
    });
    return name;
}
