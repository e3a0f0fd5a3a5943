#include "common/point_table.h"

#include "common/conversion.h"
#include "common/settings_errors.h"
#include "common/swgene.h"
#include "platform/dao/database.h"

#include <optional>

namespace {

const QString kTitle = QStringLiteral("ポイント取得");
const QString kQuery = QStringLiteral("SELECT * FROM SWPNT WHERE FLDA = ?;");

// FLDB for place 1 to FLDU for place 20.
QString placeField(int place)
{
    return QStringLiteral("FLD") + QChar(char16_t(u'A' + place));
}

} // namespace

bool FNC_PointGet(short number, PointTexts& points)
{
    points.fill(QString());
    bool found = false;
    const QString line = settingsdb::dataLine("ポイントデータ");
    settingsdb::readerBody(
        [&] {
            const dao::Recordset rs = swgene::gDB->openRecordset(kQuery, dao::RecordsetType::Snapshot, 0, {number});
            if (rs.recordCount() == 0)
                return;
            points[0] = FNC_FieldConv(rs.field(QStringLiteral("FLDV")), kFieldFixedText, 20).toString();
            for (int place = 1; place <= 20; ++place) {
                const QVariant value = rs.field(placeField(place));
                if (value.isNull())
                    settingsdb::failInvalidNull();
                points[size_t(place)] = value.toString();
            }
            found = true;
        },
        kTitle, [line] { return line; });
    return found;
}

bool pointRowSave(dao::Recordset& rs, short number, const PointTexts& points)
{
    const QString line = settingsdb::dataLine("登録ポイントデータ");
    const bool prepared = settingsdb::editorStep(
        [&] {
            if (rs.recordCount() != 0) {
                rs.moveFirst();
                rs.edit();
            } else {
                rs.addNew();
            }
            rs.setField(QStringLiteral("FLDA"), number);
            rs.setField(QStringLiteral("FLDV"), points[0]);
            for (int place = 1; place <= 20; ++place)
                rs.setField(placeField(place), points[size_t(place)]);
        },
        kTitle, line, &rs);
    return prepared && settingsdb::editorStep([&] { rs.update(); }, kTitle, line, &rs);
}

bool FNC_PointPut(short number, const PointTexts& points)
{
    if (number < 1 || number > 99)
        return false;
    std::optional<dao::Recordset> rs;
    const bool opened = settingsdb::editorStep(
        [&] {
            rs = swgene::gDB->openRecordset(kQuery, dao::RecordsetType::Dynaset, 0, {number});
            rs->setLockEdits(false);
        },
        kTitle, settingsdb::dataLine("登録ポイントデータ"));
    return opened && pointRowSave(*rs, number, points);
}
