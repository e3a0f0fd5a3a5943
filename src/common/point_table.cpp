/*
 * Reads and saves one numbered row of SWPNT as 21 texts, the name in FLDV and the points in FLDB
 * to FLDU. A read takes a snapshot and fills the caller's array. Both saves go through one shared
 * routine inside a transaction and differ in who opens the dynaset. The database work runs as the
 * body of a DbProcedure, whose result the saves return.
 */
#include "common/point_table.h"

#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/db_tools.h"
#include "common/swgene.h"
#include "platform/dao/database.h"

namespace {

const QString kTitle = QStringLiteral("ポイント取得");
const QString kQuery = QStringLiteral("SELECT * FROM SWPNT WHERE FLDA = ?;");
constexpr int kInvalidUseOfNull = 94; // a null point cannot become a text

// FLDB for place 1 to FLDU for place 20.
QString placeField(int place)
{
    // Place 1 gives A + 1 = B and place 20 gives A + 20 = U. Place 21 would give FLDV, the name's
    // field, so callers must stay within 1 to 20.
    return QStringLiteral("FLD") + QChar(char16_t(u'A' + place));
}

DbProcedure writer()
{
    DbProcedure proc(kTitle, DbProcedure::Kind::Editor);
    proc.setDataLine(dberr::dataLine(QStringLiteral("登録ポイントデータ")));
    return proc;
}

// Edits the dynaset's first row or adds one, then saves it; each a step of `proc`.
void saveRow(DbProcedure& proc, dao::Recordset& rs, short number, const PointTexts& points)
{
    proc.step(
        [&] {
            if (FNC_RecordCount(rs) != 0) {
                rs.moveFirst();
                rs.edit();
            } else {
                rs.addNew();
            }
            // Written for an edited row too; a new row gets from it the number by which kQuery
            // finds it.
            rs.setField(QStringLiteral("FLDA"), number);
            rs.setField(QStringLiteral("FLDV"), points[0]);
            for (int place = 1; place <= 20; ++place)
                rs.setField(placeField(place), points[size_t(place)]);
        },
        &rs);
    proc.step([&] { rs.update(); }, &rs);
}

} // namespace

bool FNC_PointGet(short number, PointTexts& points)
{
    points.fill(QString());
    bool found = false;
    DbProcedure proc(kTitle);
    proc.setDataLine(dberr::dataLine(QStringLiteral("ポイントデータ")));
    proc.run([&] {
        dao::Recordset rs = swgene::gDB->openRecordset(kQuery, dao::RecordsetType::Snapshot, 0, {number});
        if (FNC_RecordCount(rs) == 0)
            return;
        points[0] = FNC_FieldConv(rs.field(QStringLiteral("FLDV")), kFieldFixedText, 20).toString();
        for (int place = 1; place <= 20; ++place) {
            const QVariant value = rs.field(placeField(place));
            // Ends the whole read: found is still false, though the name and the places before
            // this one are already in points.
            if (value.isNull())
                throw dao::DaoError(kInvalidUseOfNull);
            points[size_t(place)] = value.toString();
        }
        found = true;
    });
    return found;
}

bool pointRowSave(dao::Recordset& rs, short number, const PointTexts& points)
{
    DbProcedure proc = writer();
    return proc.run([&] {
        proc.beginTrans();
        saveRow(proc, rs, number, points);
        proc.commitTrans();
    });
}

bool FNC_PointPut(short number, const PointTexts& points)
{
    if (number < 1 || number > 99)
        return false;
    DbProcedure proc = writer();
    return proc.run([&] {
        proc.beginTrans();
        dao::Recordset rs = swgene::gDB->openRecordset(kQuery, dao::RecordsetType::Dynaset, 0, {number});
        rs.setLockEdits(false);
        saveRow(proc, rs, number, points);
        proc.commitTrans();
    });
}
