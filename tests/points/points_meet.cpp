/*
 * Turns the point tables of a test meet into lists of text lines that a test can compare whole.
 * The three table readers pass a fixed, ordered query to dump, which does the reading and joining.
 */
#include "points_meet.h"

#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

namespace pointstest {

QStringList PointsMeet::dump(const QString& sql) const
{
    // Read through a connection of its own, as another terminal would see the meet.
    const auto other = dao::Database::open(db_.path());
    dao::Recordset rs = other->openRecordset(sql, dao::RecordsetType::Snapshot);
    QStringList lines;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList fields;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant v = rs.field(i);
            // Null is spelled out so that a test can tell it from an empty text.
            fields << (v.isNull() ? QStringLiteral("null") : v.toString());
        }
        lines << fields.join(QLatin1Char('|'));
    }
    other->close();
    return lines;
}

QStringList PointsMeet::subtotals() const
{
    // The brackets make leading and trailing blanks of padded texts visible in a failed
    // comparison.
    return dump(QStringLiteral("SELECT FLDA, FLDB, '[' || FLDC || ']', FLDD, '[' || FLDE || ']' FROM SWRSTN "
                               "ORDER BY FLDB, FLDA, FLDD, FLDC"));
}

QStringList PointsMeet::totals() const
{
    return dump(QStringLiteral("SELECT FLDA, '[' || FLDB || ']', FLDC, FLDD, '[' || FLDE || ']', FLDF FROM SWPTOT "
                               "ORDER BY FLDA, FLDD, FLDC, FLDB"));
}

QStringList PointsMeet::marks() const
{
    // The twelve flags FLDC to FLDN are joined in field order and tell just zero from nonzero, so
    // the stored value of a set mark does not matter.
    return dump(QStringLiteral("SELECT FLDA, FLDB, (FLDC <> 0) || (FLDD <> 0) || (FLDE <> 0) || (FLDF <> 0) || (FLDG <> 0) "
                               "|| (FLDH <> 0) || (FLDI <> 0) || (FLDJ <> 0) || (FLDK <> 0) || (FLDL <> 0) || (FLDM <> 0) "
                               "|| (FLDN <> 0) FROM SWPSET ORDER BY FLDA"));
}

} // namespace pointstest
