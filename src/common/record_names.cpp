/*
 * Lays out the names, kana and target codes of the twenty record kinds in the swgene arrays. The
 * matching rows are first copied into a map, which is then spread over the slots: category 0 goes
 * to slots 1-10, and the class number, used as category, to 11-20. The read ends before the first
 * slot is written, so a failed read leaves the slots as they stood.
 */
#include "common/record_names.h"

#include "common/conversion.h"
#include "common/swgene.h"
#include "common/vocabulary.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"

#include <map>
#include <utility>

namespace {

using Key = std::pair<int, int>; // category, name number

struct NameRow {
    QVariant name, kana, target;
};

// The rows of the general category and of the class, by category and name number; the
// first row of each pair counts.
std::map<Key, NameRow> readNames(short classNo)
{
    // A class of 0 or less is bound as 0, so the list becomes IN (0, 0) and yields the general
    // rows alone.
    dao::Recordset rs = swgene::gDB->openRecordset(
        QStringLiteral("SELECT * FROM 新記録名称 WHERE 記録区分番号 IN (0, ?)"), dao::RecordsetType::Snapshot, 0,
        {classNo > 0 ? int(classNo) : 0});
    std::map<Key, NameRow> rows;
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant category = FNC_FieldConv(rs.field(QStringLiteral("記録区分番号")), kFieldNullableInt, 0);
        const QVariant number = FNC_FieldConv(rs.field(QStringLiteral("記録名称番号")), kFieldNullableInt, 0);
        if (category.isNull() || number.isNull())
            continue;
        // try_emplace ignores a key already present, which is what keeps the first row of a
        // repeated pair.
        rows.try_emplace(Key{category.toInt(), number.toInt()},
                         NameRow{rs.field(QStringLiteral("記録名称")), rs.field(QStringLiteral("カナ")),
                                 rs.field(QStringLiteral("対象"))});
    }
    return rows;
}

// Fills slot `slot` from the row of (category, number), or blanks without one; a blank
// name becomes `stand-in` followed by two digits.
void fillSlot(int slot, const std::map<Key, NameRow>& rows, Key key, const QString& standIn, int digits)
{
    const auto found = rows.find(key);
    const QString blank4(4, QLatin1Char(' '));
    QString name = blank4;
    if (found != rows.end()) {
        name = FNC_FieldConv(found->second.name, kFieldFixedText, 4).toString();
        swgene::gKirokuKana[size_t(slot)] = FNC_FieldConv(found->second.kana, kFieldFixedText, 2).toString();
        swgene::gKirokuTaisho[size_t(slot)] =
            FNC_TextCode(5, FNC_FieldConv(found->second.target, kFieldFixedText, 4).toString());
    } else {
        swgene::gKirokuKana[size_t(slot)] = QStringLiteral("  ");
        swgene::gKirokuTaisho[size_t(slot)] = 0;
    }
    // Adding 100 and keeping two digits pads the number: 1 gives 101 and "01", 10 gives 110 and
    // "10".
    if (name == blank4 && !standIn.isEmpty())
        name = standIn + QString::number(100 + digits).right(2);
    swgene::gKirokuMeisho[size_t(slot)] = name;
}

} // namespace

int FNC_KirokuMeishoLoad(short classNo)
{
    try {
        const std::map<Key, NameRow> rows = readNames(classNo);
        for (int n = 1; n <= 10; ++n)
            fillSlot(n, rows, Key{0, n}, QStringLiteral("優"), n);
        for (int n = 1; n <= 10; ++n) {
            if (classNo > 0)
                fillSlot(10 + n, rows, Key{classNo, n}, QStringLiteral("ク"), n);
            else
                fillSlot(10 + n, {}, Key{0, 0}, QString(), n);
        }
        return 0;
    } catch (const dao::DaoError& error) {
        return error.number();
    }
}
