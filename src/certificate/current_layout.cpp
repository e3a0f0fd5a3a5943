/*
 * Moves one layout between the database and a CurrentLayout. Column names are built from the
 * layoutItems() table plus a suffix, so array index, item and column stay in step through that
 * table. SUB_LayoutLoad fills positions and fonts and SUB_ShowOrNotLoad fills the print flags, so
 * a complete layout needs both calls. SUB_LayoutHozon writes all three groups back, while
 * storeShowFlags writes the flags alone.
 */
#include "certificate/current_layout.h"

#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/platform_error.h"

namespace crs {

namespace {

QString col(const char* name) { return QString::fromUtf8(name); }

// Item 18 has no entry in layoutItems(), which ends at 17, so it must be caught before the array
// is indexed.
QString positionName(int item)
{
    return item == kHonorificItem ? QStringLiteral("殿") : col(layoutItems()[size_t(item)].name);
}

QVariant notNull(const dao::Recordset& rs, const QString& name)
{
    const QVariant value = rs.field(name);
    if (value.isNull())
        throw platform::Error(94, QStringLiteral("Null の使い方が不正です。"));
    return value;
}

short number(const dao::Recordset& rs, const QString& name) { return short(notNull(rs, name).toInt()); }

QString byNumber(const char* table, short layout)
{
    return QStringLiteral("select * from ") + col(table) + QStringLiteral(" where SaveNumber=") + QString::number(layout);
}

// The layout's row of one table, opened for editing; 3021 when it has none.
dao::Recordset editRow(dao::Database& db, const char* table, short layout)
{
    // The recordset is handed back already in edit mode: the caller sets its fields and must call
    // update() to store them.
    dao::Recordset rs = db.openRecordset(byNumber(table, layout));
    if (rs.eof())
        throw platform::Error(3021, QStringLiteral("カレント レコードがありません。"));
    rs.edit();
    return rs;
}

// Needs a recordset already in edit or add mode and leaves update() to the caller, so it serves
// new and existing rows alike.
void writeFlags(dao::Recordset& rs, const CurrentLayout& layout)
{
    for (int i = 0; i < kLayoutItemCount; ++i)
        rs.setField(col(layoutItems()[size_t(i)].flagColumn), layout.showOrNot[size_t(i)]);
}

} // namespace

void SUB_LayoutLoad(dao::Database& db, short layoutNo, CurrentLayout& layout)
{
    // The join yields a row only if the number is present in all three tables, so one eof() test
    // covers a gap in each of them.
    const dao::Recordset rs = db.openRecordset(
        QStringLiteral("select y.*, z.* from 保存名 x, 座標 y, フォント z where x.SaveNumber=?"
                       " and x.SaveNumber=y.SaveNumber and x.SaveNumber=z.SaveNumber"),
        dao::RecordsetType::Snapshot, 0, {layoutNo});
    if (rs.eof())
        throw platform::Error(3021, QStringLiteral("カレント レコードがありません。"));
    // Index 0 reads タイトルX and index 18 reads 殿X. Values go straight into the layout, so those read
    // before a null keep their new values when error 94 is thrown.
    for (int i = 0; i < kPositionCount; ++i)
        layout.x[size_t(i)] = number(rs, positionName(i) + u'X');
    for (int i = 0; i < kPositionCount; ++i)
        layout.y[size_t(i)] = number(rs, positionName(i) + u'Y');
    const auto& items = layoutItems();
    // Font columns use fontPrefix, not name: item 17 has its position in 授与者X but its font in
    // 授与者名F.
    for (int i = 0; i < kLayoutItemCount; ++i)
        layout.fontName[size_t(i)] = notNull(rs, col(items[size_t(i)].fontPrefix) + u'F').toString();
    for (int i = 0; i < kLayoutItemCount; ++i)
        layout.fontSize[size_t(i)] = number(rs, col(items[size_t(i)].fontPrefix) + u'S');
    for (int i = 0; i < kLayoutItemCount; ++i)
        layout.bold[size_t(i)] = FNC_FlagOn(number(rs, col(items[size_t(i)].fontPrefix) + u'B'));
    for (int i = 0; i < kLayoutItemCount; ++i)
        layout.italic[size_t(i)] = FNC_FlagOn(number(rs, col(items[size_t(i)].fontPrefix) + u'i'));
}

void SUB_ShowOrNotLoad(dao::Database& db, short layoutNo, CurrentLayout& layout)
{
    const dao::Recordset rs = db.openRecordset(byNumber("showornot", layoutNo), dao::RecordsetType::Snapshot);
    // A null flag converts to 0 and so counts as printed, unlike the nulls in SUB_LayoutLoad,
    // which throw.
    for (int i = 0; i < kLayoutItemCount; ++i)
        layout.showOrNot[size_t(i)] =
            rs.eof() ? short(0) : short(rs.field(col(layoutItems()[size_t(i)].flagColumn)).toInt());
}

void storeShowFlags(dao::Database& db, short layoutNo, const CurrentLayout& layout)
{
    dao::Recordset rs = db.openRecordset(byNumber("showornot", layoutNo));
    if (rs.eof()) {
        rs.addNew();
        // The key is set on a new row alone; an existing row was found by it.
        rs.setField(QStringLiteral("SaveNumber"), layoutNo);
    } else {
        rs.edit();
    }
    writeFlags(rs, layout);
    rs.update();
}

void SUB_LayoutHozon(dao::Database& db, short layoutNo, const CurrentLayout& layout)
{
    // The three updates belong together: an editRow that throws leaves before commit(), so fonts
    // already updated are not kept without their positions and flags.
    dao::Transaction transaction(db);
    dao::Recordset fonts = editRow(db, "フォント", layoutNo);
    for (int i = 0; i < kLayoutItemCount; ++i) {
        const QString prefix = col(layoutItems()[size_t(i)].fontPrefix);
        fonts.setField(prefix + u'F', layout.fontName[size_t(i)]);
        fonts.setField(prefix + u'S', layout.fontSize[size_t(i)]);
        // Off is stored as 2, not 0. FNC_FlagOn turns 1 back into true and 2 into false on
        // loading.
        fonts.setField(prefix + u'B', layout.bold[size_t(i)] ? 1 : kMarkOff);
        fonts.setField(prefix + u'i', layout.italic[size_t(i)] ? 1 : kMarkOff);
    }
    fonts.update();
    dao::Recordset positions = editRow(db, "座標", layoutNo);
    for (int i = 0; i < kPositionCount; ++i) {
        positions.setField(positionName(i) + u'X', layout.x[size_t(i)]);
        positions.setField(positionName(i) + u'Y', layout.y[size_t(i)]);
    }
    positions.update();
    dao::Recordset flags = editRow(db, "ShowOrNot", layoutNo);
    writeFlags(flags, layout);
    flags.update();
    transaction.commit();
}

} // namespace crs
